/*
 * Collects one step's contacts in `gathering`, compares them with `current`, the pairs of the step
 * before, queues calls for what began or ended, swaps the two maps and sends the queue. forget
 * ends the pairs of a single leaving collider in the same manner. Pairs are keyed by registration
 * serials, lower first, so a re-registered collider starts new pairs. The calls run component code
 * that may change the world, so the maps are brought up to date first and sendOne checks its
 * targets again.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SceneOrder.h"

#include <algorithm>
#include <tuple>

namespace hari {

namespace {

// Solid contacts begin a little before the shapes meet: resting bodies hover about there, and
// demanding a true overlap would leave some landings unreported.
constexpr float solidSlop = 0.005f;

bool registered(const ColliderProxy* proxy, std::uint64_t serial) { return proxy && proxy->serial == serial; }

} // namespace

ContactTracker::ContactTracker(ObjectHost& world) : world(world) {}

void ContactTracker::touch(const ColliderProxy& a, const ColliderProxy& b, float depth, const math::Vec3& point,
                           const math::Vec3& normal) {
    const bool trigger = a.trigger || b.trigger;
    // A pair may arrive in either order; sorting by serial gives it one key.
    const bool swapped = b.serial < a.serial;
    const ColliderProxy& low = swapped ? b : a;
    const ColliderProxy& high = swapped ? a : b;
    const Key key{low.serial, high.serial};
    const float enterDepth = trigger ? 0.0f : solidSlop;
    // The threshold applies to beginnings only: a solid pair first seen at 0.008 is dropped, but
    // one already in `current` goes on at that depth, so a small wobble does not end and restart
    // it.
    if (depth > enterDepth && !current.contains(key))
        return;
    // The first report of a pair in a step wins; later ones are ignored.
    auto [it, fresh] = gathering.try_emplace(key);
    if (!fresh)
        return;
    Contact& contact = it->second;
    contact.a = low.collider;
    contact.b = high.collider;
    contact.trigger = trigger;
    contact.point = point;
    // Stored pointing toward the low side, as addCalls expects.
    contact.normal = swapped ? -normal : normal;
    contact.velocityA = low.velocity;
    contact.velocityB = high.velocity;
}

void ContactTracker::deliver() {
    std::vector<Call> calls;
    for (auto& [key, contact] : gathering) {
        auto previous = current.find(key);
        if (previous != current.end() && previous->second.trigger == contact.trigger) {
            contact.enteredA = previous->second.enteredA;
            contact.enteredB = previous->second.enteredB;
            continue;
        }
        // A pair that changed from trigger to solid ends as one and begins as the other. Solid
        // pairs have no exit call, so the reverse change sends just the entry.
        if (previous != current.end() && previous->second.trigger)
            addCalls(Kind::Exit, key, previous->second, calls);
        addCalls(contact.trigger ? Kind::Enter : Kind::Collide, key, contact, calls);
    }
    for (const auto& [key, contact] : current)
        if (contact.trigger && !gathering.contains(key))
            addCalls(Kind::Exit, key, contact, calls);
    // Swapped before sending, because sendOne marks the entered flags in `current` and a handler
    // may reach forget, which erases from it.
    current.swap(gathering);
    gathering.clear();
    send(calls);
}

void ContactTracker::forget(const ColliderProxy& leaving) {
    std::vector<Call> calls;
    for (auto it = current.begin(); it != current.end();) {
        if (it->first.low != leaving.serial && it->first.high != leaving.serial) {
            ++it;
            continue;
        }
        if (it->second.trigger)
            addCalls(Kind::Exit, it->first, it->second, calls);
        // Erased before the calls go out, so a handler that leads back into forget cannot report
        // this exit twice.
        it = current.erase(it);
    }
    send(calls);
}

// An exit goes only to a side that heard of the entry.
void ContactTracker::addCalls(Kind kind, const Key& key, const Contact& contact, std::vector<Call>& calls) {
    // Relative velocity is the other side's minus the receiver's: with a at rest and b at (0, -3,
    // 0), a hears (0, -3, 0) and b hears (0, 3, 0).
    if (kind != Kind::Exit || contact.enteredA)
        calls.push_back({kind, key, contact.a, contact.b, key.low, key.high, contact.point, contact.normal,
                         contact.velocityB - contact.velocityA});
    if (kind != Kind::Exit || contact.enteredB)
        calls.push_back({kind, key, contact.b, contact.a, key.high, key.low, contact.point, -contact.normal,
                         contact.velocityA - contact.velocityB});
}

// Calls go out by the scene order of the receiving object, then of the other one, so a run
// repeats exactly whatever order Bullet found the pairs in.
void ContactTracker::order(std::vector<Call>& calls) const {
    std::vector<const GameObject*> objects;
    for (const Call& call : calls)
        for (const Collider* side : {call.receiver.get(), call.other.get()})
            if (side)
                objects.push_back(&side->gameObject());
    const SceneOrder scene(world, objects);
    using SortKey = std::tuple<std::pair<std::size_t, std::size_t>, int, std::pair<std::size_t, std::size_t>>;
    std::vector<std::pair<SortKey, std::size_t>> keys;
    keys.reserve(calls.size());
    // For one receiver the kinds sort as Exit, Enter, Collide; the index breaks remaining ties by
    // queue order.
    for (std::size_t i = 0; i < calls.size(); ++i)
        keys.push_back(
            {{scene.of(calls[i].receiver.get()), static_cast<int>(calls[i].kind), scene.of(calls[i].other.get())}, i});
    std::sort(keys.begin(), keys.end());
    std::vector<Call> sorted;
    sorted.reserve(calls.size());
    for (const auto& entry : keys)
        sorted.push_back(calls[entry.second]);
    calls.swap(sorted);
}

void ContactTracker::send(std::vector<Call>& calls) {
    if (calls.empty())
        return;
    order(calls);
    for (const Call& call : calls)
        sendOne(call);
}

void ContactTracker::sendOne(const Call& call) {
    Collider* receiver = call.receiver.get();
    Collider* other = call.other.get();
    if (!receiver || !other)
        return;
    // An exit goes out even when a side has just left the world; a beginning needs both in it.
    if (call.kind != Kind::Exit &&
        (!registered(receiver->proxy, call.receiverSerial) || !registered(other->proxy, call.otherSerial)))
        return;
    // Marked before the handlers run, so an exit caused by one of them still reaches this side.
    if (call.kind == Kind::Enter)
        if (auto it = current.find(call.key); it != current.end())
            (call.receiverSerial == call.key.low ? it->second.enteredA : it->second.enteredB) = true;
    GameObject& target = receiver->gameObject();
    if (!target.activeInHierarchy())
        return;
    // Copied as Refs, since a handler may add or remove components of the target.
    std::vector<Ref<Component>> parts;
    for (const auto& part : target.components())
        parts.emplace_back(part.get());
    Collision collision{other, &other->gameObject(), call.point, call.normal, call.relativeVelocity};
    for (const Ref<Component>& ref : parts) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        if (call.kind == Kind::Enter)
            c->onTriggerEnter(*other);
        else if (call.kind == Kind::Exit)
            c->onTriggerExit(*other);
        else
            c->onCollisionEnter(collision);
    }
}

} // namespace hari
