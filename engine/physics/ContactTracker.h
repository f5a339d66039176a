#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

namespace hari {

class Collider;
class ObjectHost;
struct ColliderProxy;

/// Turns the contacts found after each physics step into trigger enter/exit and collision-enter
/// calls on the components of both objects, in scene order. A pair is announced once when it
/// begins; a trigger pair reports its exit when it ends or when either collider leaves the world,
/// to each side that was told of the entry.
class ContactTracker {
public:
    explicit ContactTracker(ObjectHost& world);

    /// A pair touching after this step, `depth` its deepest signed distance (negative inside),
    /// `normal` pointing from b toward a.
    void touch(const ColliderProxy& a, const ColliderProxy& b, float depth, const math::Vec3& point,
               const math::Vec3& normal);
    /// Compares this step's pairs with the last step's and makes the calls.
    void deliver();
    /// Ends the pairs of a collider leaving the world; trigger pairs report their exit at once,
    /// while the collider still exists.
    void forget(const ColliderProxy& leaving);

private:
    enum class Kind { Exit, Enter, Collide };

    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        auto operator<=>(const Key&) const = default;
    };

    // Side a has the lower serial.
    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
        bool enteredA = false;
        bool enteredB = false;
        math::Vec3 point{0.0f};
        math::Vec3 normal{0.0f};
        math::Vec3 velocityA{0.0f}, velocityB{0.0f};
    };

    struct Call {
        Kind kind = Kind::Enter;
        Key key;
        Ref<Collider> receiver, other;
        std::uint64_t receiverSerial = 0, otherSerial = 0;
        math::Vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
    };

    static void addCalls(Kind kind, const Key& key, const Contact& contact, std::vector<Call>& calls);
    void order(std::vector<Call>& calls) const;
    void send(std::vector<Call>& calls);
    void sendOne(const Call& call);

    ObjectHost& world;
    std::map<Key, Contact> current;
    std::map<Key, Contact> gathering;
};

} // namespace hari
