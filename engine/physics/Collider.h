#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/TypeBuilder.h"

namespace hari {

/// Base of the collider shapes. A trigger collider reports objects entering and leaving its
/// volume instead of blocking them.
class Collider : public Component {
public:
    math::Vec3 center{0.0f};
    bool isTrigger = false;

protected:
    template <typename T>
    static void describeCollider(TypeBuilder<T>& t) {
        t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
    }
};

/// A box of `size` around `center`.
class BoxCollider final : public Collider {
public:
    math::Vec3 size{1.0f};

    static void describe(TypeBuilder<BoxCollider>& t) {
        describeCollider(t);
        t.field("size", &BoxCollider::size);
    }
};

/// A sphere of `radius` around `center`.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    static void describe(TypeBuilder<SphereCollider>& t) {
        describeCollider(t);
        t.field("radius", &SphereCollider::radius);
    }
};

/// An upright capsule of `radius` and total `height` around `center`.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    static void describe(TypeBuilder<CapsuleCollider>& t) {
        describeCollider(t);
        t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    }
};

} // namespace hari
