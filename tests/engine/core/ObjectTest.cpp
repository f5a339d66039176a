/*
 * Checks that handles and the references built on them stop finding an object once it is gone. A
 * handle is tested on bare objects whose lifetime the test controls directly, while references are
 * tested in a world, where destruction takes effect only when a frame has run.
 */
#include "engine/core/Object.h"
#include "engine/World.h"
#include "engine/core/Ref.h"

#include "support/Probe.h"
#include "support/TestWorld.h"

#include <memory>

namespace hari::test {
namespace {

class Plain final : public Object {};

TEST(Object, HandlesResolveWhileTheObjectLivesAndNeverAfter) {
    EXPECT_EQ(Object::resolve(Handle{}), nullptr);
    // An index far beyond the few slots in use has to be turned down, not looked up.
    EXPECT_EQ(Object::resolve(Handle{0xFFFFFFu, 1}), nullptr);

    auto first = std::make_unique<Plain>();
    const Handle old = first->handle();
    EXPECT_NE(old.index, 0u);
    EXPECT_EQ(Object::resolve(old), first.get());
    first.reset();
    EXPECT_EQ(Object::resolve(old), nullptr);

    // The freed slot is used again, but the old handle must not see the newcomer.
    auto second = std::make_unique<Plain>();
    // Both handles carry the same index, so only the rest of the handle can tell the old object
    // from the new one.
    EXPECT_EQ(second->handle().index, old.index);
    EXPECT_EQ(Object::resolve(old), nullptr);
    EXPECT_EQ(Object::resolve(second->handle()), second.get());
}

TEST(Ref, ReadsAsEmptyOnceTheTargetIsDestroyed) {
    TestWorld t;
    GameObject& object = t.world.createObject("Target");
    Probe& probe = addProbe(object, "p");
    Ref<GameObject> toObject = object;
    Ref<Probe> toProbe = probe;
    // A reference to a derived type converts to one of its base type and still finds the same
    // object.
    Ref<Component> toComponent = toProbe;
    EXPECT_TRUE(toObject && toProbe && toComponent);
    EXPECT_EQ(toComponent.get(), &probe);
    EXPECT_EQ(&toObject->root(), &object);

    t.world.destroy(object);
    EXPECT_TRUE(toObject) << "destroy waits for the end of the frame";
    t.frames(1);
    // Destroying the object takes its component along, so the references to the probe become empty
    // too.
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toProbe);
    EXPECT_FALSE(toComponent);
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_TRUE(toObject == Ref<GameObject>()) << "empty references compare equal";
    EXPECT_TRUE(toObject == nullptr);
}

TEST(Ref, EmptyReferencesAndDistinctTargets) {
    TestWorld t;
    GameObject& a = t.world.createObject("A");
    GameObject& b = t.world.createObject("B");
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<GameObject>(nullptr));
    EXPECT_FALSE(Ref<GameObject>(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(Ref<GameObject>(a) == Ref<GameObject>(b));
    EXPECT_TRUE(Ref<GameObject>(a) == &a);
}

} // namespace
} // namespace hari::test
