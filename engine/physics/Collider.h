#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/ColliderShape.h"

#include <string>

namespace hari {

struct ColliderProxy;

/// Base of the collider shapes. A collider belongs to the physics world while it is enabled on
/// an active object. A trigger collider reports objects entering and leaving its volume instead
/// of blocking them.
class Collider : public Component {
public:
    /// Centre of the shape in the object's own space.
    math::Vec3 center{0.0f};
    /// Reports what enters and leaves instead of blocking it.
    bool isTrigger = false;

    /// Joins the physics world.
    void onEnable() override;
    /// Leaves the physics world; objects inside a trigger volume report their exit.
    void onDisable() override;

    /// The shape in world units, the object's scale applied.
    virtual ColliderShape worldShape() const = 0;
    /// World position of the shape's centre.
    math::Vec3 worldCenter() const;
    /// True while the physics world holds this collider.
    bool isInWorld() const { return proxy != nullptr; }

protected:
    template <typename T>
    static void describeCollider(TypeBuilder<T>& t) {
        t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
    }
    /// Load check of a length that must be above zero.
    static std::string positive(float value);
    /// Load check of a size whose every component must be above zero.
    static std::string positive(const math::Vec3& size);

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    ColliderProxy* proxy = nullptr;
};

/// A box of `size` around `center`.
class BoxCollider final : public Collider {
public:
    /// Full size along the object's axes, before its scale.
    math::Vec3 size{1.0f};

    /// The box scaled by the object's scale.
    ColliderShape worldShape() const override;

    static void describe(TypeBuilder<BoxCollider>& t) {
        describeCollider(t);
        t.field("size", &BoxCollider::size).check("size", [](const BoxCollider& c) { return positive(c.size); });
    }
};

/// A sphere of `radius` around `center`.
class SphereCollider final : public Collider {
public:
    /// Radius before the object's largest scale.
    float radius = 0.5f;

    /// The sphere scaled by the object's largest scale.
    ColliderShape worldShape() const override;

    static void describe(TypeBuilder<SphereCollider>& t) {
        describeCollider(t);
        t.field("radius", &SphereCollider::radius).check("radius", [](const SphereCollider& c) {
            return positive(c.radius);
        });
    }
};

/// A capsule along its object's up axis, of `radius` and total `height`, around `center`.
class CapsuleCollider final : public Collider {
public:
    /// Radius before the object's larger sideways scale.
    float radius = 0.5f;
    /// Total height, caps included, before the object's up scale.
    float height = 2.0f;

    /// The capsule scaled by the object's scale.
    ColliderShape worldShape() const override;

    static void describe(TypeBuilder<CapsuleCollider>& t) {
        describeCollider(t);
        t.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .check("radius", [](const CapsuleCollider& c) { return positive(c.radius); })
            .check("height", [](const CapsuleCollider& c) { return positive(c.height); });
    }
};

} // namespace hari
