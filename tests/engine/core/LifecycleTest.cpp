/*
 * Pins down when component hooks run as objects are created, switched, moved, copied and
 * destroyed. Probes write a line per hook to one shared journal, and each test compares it with
 * the exact sequence it expects. Create and enable happen inside the call that makes a component
 * active, start waits for a frame, and destruction waits for the end of one. Several tests change
 * the scene from within a hook, where the order of objects and the moment of the change decide
 * what is heard. Others cover lookups, delayed destruction and the copying of references.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/render/Camera.h"

#include <functional>
#include <utility>

namespace hari::test {
namespace {

using Lines = std::vector<std::string>;

// One physics step per frame keeps the journal of a frame predictable.
constexpr float step = Time::fixedDeltaTime;

// The journal is shared between tests. The constructor body runs after the world has been made, so
// a test begins with an empty journal whatever was written before.
struct Fresh {
    Fresh() { journal().clear(); }
    TestWorld t;
};

TEST(Lifecycle, HooksOfAComponentAddedToAnActiveObject) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    addProbe(object, "a");
    EXPECT_EQ(journal(), (Lines{"a:create", "a:enable"})) << "create and enable run inside addComponent";
    // Two frames are run to show that start comes once, ahead of the first physics step, and does
    // not return in the second frame.
    f.t.frames(2, step);
    EXPECT_EQ(journal(), (Lines{"a:create", "a:enable", "a:start", "a:physics", "a:update", "a:after", "a:physics",
                                "a:update", "a:after"}));
}

TEST(Lifecycle, GetOrAddComponentAddsOnlyToAnObjectWithoutOne) {
    Fresh f;
    GameObject& bare = f.t.world.createObject("Bare");
    // The component is made inside getOrAddComponent and its create hook runs before the call
    // returns, so its label has to be set beforehand.
    nextProbeLabel() = "added";
    Probe& added = bare.getOrAddComponent<Probe>();
    EXPECT_EQ(&bare.getOrAddComponent<Probe>(), &added);
    EXPECT_EQ(journal(), (Lines{"added:create", "added:enable"})) << "added once, hooks run as for addComponent";

    GameObject& holder = f.t.world.createObject("Holder");
    SceneProbe& derived = addProbe<SceneProbe>(holder, "derived");
    EXPECT_EQ(&holder.getOrAddComponent<Probe>(), &derived) << "a derived component counts";
    EXPECT_EQ(holder.components().size(), 1u);
}

TEST(Lifecycle, AnInactiveObjectsComponentsAreCreatedOnFirstActivation) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    // Switched off before the probe is added, the object holds the component without running a
    // hook; even a whole frame leaves the journal empty.
    object.setActive(false);
    addProbe(object, "a");
    f.t.frames(1, step);
    EXPECT_TRUE(journal().empty());

    object.setActive(true);
    EXPECT_EQ(journal(), (Lines{"a:create", "a:enable"}));
    // Switching off and on before the first frame adds a disable and an enable, while the start
    // that is still due is neither lost nor doubled.
    object.setActive(false);
    object.setActive(true);
    f.t.frames(1, step);
    EXPECT_EQ(journal(),
              (Lines{"a:create", "a:enable", "a:disable", "a:enable", "a:start", "a:physics", "a:update", "a:after"}))
        << "create and start happen once however often the object is switched";
}

TEST(Lifecycle, ADisabledComponentIsCreatedButNotStartedUntilEnabled) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    object.setActive(false);
    Probe& probe = addProbe(object, "a");
    // The component's own flag is cleared while its object is inactive, which writes nothing.
    // Activating the object then creates the component but does not enable it, and without enable
    // there is no start.
    probe.setEnabled(false);
    object.setActive(true);
    f.t.frames(2, step);
    EXPECT_EQ(journal(), (Lines{"a:create"}));
    EXPECT_FALSE(probe.isActiveAndEnabled());

    probe.setEnabled(true);
    EXPECT_TRUE(probe.isActiveAndEnabled());
    f.t.frames(1, step);
    EXPECT_EQ(journal(), (Lines{"a:create", "a:enable", "a:start", "a:physics", "a:update", "a:after"}));
    journal().clear();
    probe.setEnabled(false);
    // Repeating the same state is no change, so the journal holds a single disable.
    probe.setEnabled(false);
    f.t.frames(1, step);
    EXPECT_EQ(journal(), (Lines{"a:disable"}));
}

TEST(Lifecycle, ParentActivationReachesEveryDescendantButKeepsTheirOwnFlags) {
    Fresh f;
    GameObject& parent = f.t.world.createObject("Parent");
    GameObject& child = f.t.world.createObject("Child", &parent);
    GameObject& off = f.t.world.createObject("Off", &parent);
    GameObject& grandchild = f.t.world.createObject("Grandchild", &child);
    // This object is switched off before its probe is added, so no line of "o" can appear unless
    // the parent's activation wrongly overrides the object's own flag.
    off.setActive(false);
    addProbe(grandchild, "g");
    addProbe(off, "o");
    // Drops the create and enable of "g", leaving only the effects of switching the parent.
    journal().clear();

    parent.setActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeSelf());
    EXPECT_EQ(journal(), (Lines{"g:disable"}));
    parent.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy());
    EXPECT_EQ(journal(), (Lines{"g:disable", "g:enable"})) << "an object switched off itself stays off";

    // Moving under an inactive parent switches an object off; moving out switches it on.
    journal().clear();
    parent.setActive(false);
    // Clears the disable caused by switching the parent off, so that the lines below come from the
    // moves alone.
    journal().clear();
    // The grandchild's own flag is still on, so leaving the inactive parent enables it at once.
    // Going under "Off", which is switched off itself, disables it again.
    grandchild.setParent(nullptr);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    grandchild.setParent(&off);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_EQ(journal(), (Lines{"g:enable", "g:disable"}));
}

// Adds a probe to another object from within a hook. Each flag is cleared by the exchange before
// the probe is added, so one request gives one probe, even with several physics steps in a frame.
class Spawner final : public Probe {
public:
    Ref<GameObject> where;
    bool spawnInUpdate = false;
    bool spawnInPhysics = false;

    void onUpdate() override {
        Probe::onUpdate();
        if (std::exchange(spawnInUpdate, false))
            addProbe(*where, "late");
    }
    void onPhysicsStep() override {
        Probe::onPhysicsStep();
        if (std::exchange(spawnInPhysics, false))
            addProbe(*where, "late");
    }
};

TEST(Lifecycle, AComponentCreatedDuringUpdateStartsNextFrame) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    Spawner& spawner = addProbe<Spawner>(object, "s");
    // The target is created after the spawner's object and so comes later in scene order. The new
    // probe still gets no update in the pass that made it, because it has not started.
    spawner.where = f.t.world.createObject("Target");
    f.t.frames(1, step);
    journal().clear();
    spawner.spawnInUpdate = true;
    f.t.frames(2, step);
    EXPECT_EQ(journal(), (Lines{"s:physics", "s:update", "late:create", "late:enable", "s:after", "late:start",
                                "s:physics", "late:physics", "s:update", "late:update", "s:after", "late:after"}));
}

TEST(Lifecycle, AComponentCreatedInAPhysicsStepStartsBeforeTheNextStepOfTheFrame) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    Spawner& spawner = addProbe<Spawner>(object, "s");
    spawner.where = f.t.world.createObject("Target");
    f.t.frames(1, step);
    journal().clear();
    spawner.spawnInPhysics = true;
    // A frame of two step lengths runs two physics steps. The probe made in the first is started
    // between them and takes part in the second, then in the update of the same frame.
    f.t.frames(1, 2 * step);
    EXPECT_EQ(journal(), (Lines{"s:physics", "late:create", "late:enable", "late:start", "s:physics", "late:physics",
                                "s:update", "late:update", "s:after", "late:after"}));
}

// Acts once, from its next update, on the objects after it in scene order.
class Meddler final : public Probe {
public:
    std::function<void()> act;

    void onUpdate() override {
        Probe::onUpdate();
        // The exchange empties the function before calling it, so the next frame's update finds
        // nothing left to do.
        if (act)
            std::exchange(act, nullptr)();
    }
};

// The journal of a frame without its physics steps and after-updates.
Lines updatesAndChanges() {
    Lines kept;
    for (const std::string& line : journal())
        if (!line.ends_with(":physics") && !line.ends_with(":after"))
            kept.push_back(line);
    return kept;
}

// The meddler updates first and changes what comes after it. Switching takes effect within the
// pass, so a component turned off is skipped and one turned on that has already started is
// updated. Destroyed components still update and leave at the end of the frame, and added ones
// start in the next frame, ahead of its updates.
TEST(Lifecycle, WhatAnUpdateDoesToLaterComponentsShowsInTheSamePass) {
    struct Case {
        const char* what;
        std::function<void(World&, Probe& b, Probe& c)> before;
        std::function<void(World&, Probe& b, Probe& c)> act;
        Lines frame;
        Lines next;
    };
    const Lines all{"m:update", "b:update", "c:update"};
    const std::vector<Case> cases{
        {"a later object switched off",
         {},
         [](World&, Probe& b, Probe&) { b.gameObject().setActive(false); },
         {"m:update", "b:disable", "c:update"},
         {"m:update", "c:update"}},
        {"a later component disabled",
         {},
         [](World&, Probe& b, Probe&) { b.setEnabled(false); },
         {"m:update", "b:disable", "c:update"},
         {"m:update", "c:update"}},
        {"a later object switched off and on again",
         {},
         [](World&, Probe& b, Probe&) {
             b.gameObject().setActive(false);
             b.gameObject().setActive(true);
         },
         {"m:update", "b:disable", "b:enable", "b:update", "c:update"},
         all},
        {"a later object that was off switched on",
         [](World&, Probe& b, Probe&) { b.gameObject().setActive(false); },
         [](World&, Probe& b, Probe&) { b.gameObject().setActive(true); },
         {"m:update", "b:enable", "b:update", "c:update"},
         all},
        {"a later object destroyed",
         {},
         [](World& w, Probe& b, Probe&) { w.destroy(b.gameObject()); },
         {"m:update", "b:update", "c:update", "b:disable", "b:destroy"},
         {"m:update", "c:update"}},
        {"a component added to a later object",
         {},
         [](World&, Probe& b, Probe&) { addProbe(b.gameObject(), "late"); },
         {"m:update", "late:create", "late:enable", "b:update", "c:update"},
         {"late:start", "m:update", "b:update", "c:update", "late:update"}},
        {"one later component destroyed and another added",
         {},
         [](World& w, Probe& b, Probe& c) {
             w.destroy(b);
             addProbe(c.gameObject(), "late");
         },
         {"m:update", "late:create", "late:enable", "b:update", "c:update", "b:disable", "b:destroy"},
         {"late:start", "m:update", "c:update", "late:update"}},
    };
    for (const Case& c : cases) {
        Fresh f;
        World& world = f.t.world;
        Meddler& meddler = addProbe<Meddler>(world.createObject("M"), "m");
        Probe& b = addProbe(world.createObject("B"), "b");
        Probe& later = addProbe(world.createObject("C"), "c");
        // One frame lets all three probes start, so that start lines in the expected lists belong
        // to added components alone.
        f.t.frames(1, step);
        // Preparation runs before the journal is cleared, so its own disable line does not count
        // towards the expected frame.
        if (c.before)
            c.before(world, b, later);
        // The function refers to locals of this loop pass. It is used up in the next frame, while
        // they are still alive.
        meddler.act = [&] { c.act(world, b, later); };
        journal().clear();
        f.t.frames(1, step);
        EXPECT_EQ(updatesAndChanges(), c.frame) << c.what;
        journal().clear();
        f.t.frames(1, step);
        EXPECT_EQ(updatesAndChanges(), c.next) << c.what;
    }
}

// A pass calls a class's own hooks directly along a stretch of components of that class.
class Louder final : public Probe {
public:
    // The base hook is not called, so a pass that used the hook of a neighbouring plain probe
    // would write "update" here instead.
    void onUpdate() override { note("louder"); }
    void onAfterUpdate() override { note("louder after"); }
};
// Overrides nothing, so its hooks must be the inherited ones although its class differs from that
// of its neighbours.
class Inheritor final : public Probe {};

// The classes change along the scene: one plain probe, two louder ones across two objects, then
// plain, inheriting and plain again. Grouping by class must neither reorder them nor carry one
// class's hooks into the next stretch.
TEST(Lifecycle, EveryComponentRunsItsOwnClasssHooksInSceneOrder) {
    Fresh f;
    World& world = f.t.world;
    GameObject& first = world.createObject("First");
    addProbe(first, "a");
    addProbe<Louder>(first, "l");
    addProbe<Louder>(world.createObject("Second"), "m");
    addProbe(world.createObject("Third"), "b");
    addProbe<Inheritor>(world.createObject("Fourth"), "i");
    addProbe(world.createObject("Fifth"), "c");
    f.t.frames(1, step);
    journal().clear();
    f.t.frames(1, step);
    EXPECT_EQ(journal(), (Lines{"a:physics", "l:physics", "m:physics", "b:physics", "i:physics", "c:physics",
                                "a:update", "l:louder", "m:louder", "b:update", "i:update", "c:update", "a:after",
                                "l:louder after", "m:louder after", "b:after", "i:after", "c:after"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    Fresh f;
    GameObject& parent = f.t.world.createObject("Parent");
    GameObject& child = f.t.world.createObject("Child", &parent);
    addProbe(parent, "p");
    addProbe(child, "c");
    f.t.frames(1, step);
    journal().clear();

    Ref<GameObject> childRef = child;
    f.t.world.destroy(parent);
    // A second request for the same object is harmless: the journal below shows one disable and
    // one destroy for each probe.
    f.t.world.destroy(parent);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(f.t.world.find("Child"), &child) << "still there for the rest of the frame";
    f.t.frames(1, step);
    // The parent takes its child with it. Both are disabled before either is destroyed, with the
    // parent first in each round.
    EXPECT_EQ(journal(), (Lines{"p:physics", "c:physics", "p:update", "c:update", "p:after", "c:after", "p:disable",
                                "c:disable", "p:destroy", "c:destroy"}));
    // A reference does not keep its object alive; it tests false once the object is gone.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(f.t.world.find("Child"), nullptr);
    EXPECT_TRUE(f.t.world.objects().empty());
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    Probe& a = addProbe(object, "a");
    addProbe(object, "b");
    f.t.frames(1, step);
    journal().clear();
    Ref<Probe> ref = a;
    // The component is passed rather than its object, so its neighbour "b" and the object itself
    // must remain.
    f.t.world.destroy(a);
    f.t.frames(1, step);
    EXPECT_FALSE(ref);
    ASSERT_EQ(object.components().size(), 1u);
    EXPECT_EQ(journalOf("destroy"), (Lines{"a"}));
    f.t.frames(1, step);
    // The journal covers two frames here: "a" and "b" update in the first, "b" alone in the
    // second.
    EXPECT_EQ(journalOf("update"), (Lines{"a", "b", "b"})) << "it updates to the end of its last frame";
}

// Each case marks the same probe for destruction by two routes in one frame. The probe must be
// disabled and destroyed once, and its object must go even when only the component and the parent
// were named.
TEST(Lifecycle, EveryComponentHearsOnDestroyOnceWhateverDestroysIt) {
    struct Case {
        const char* what;
        bool component;
        bool object;
        bool parent;
    };
    for (const Case& c :
         {Case{"component and object", true, true, false}, Case{"component and parent", true, false, true},
          Case{"object and parent", false, true, true}}) {
        Fresh f;
        GameObject& parent = f.t.world.createObject("Parent");
        GameObject& object = f.t.world.createObject("Object", &parent);
        Probe& probe = addProbe(object, "a");
        const Ref<GameObject> objectRef = object;
        f.t.frames(1, step);
        if (c.component)
            f.t.world.destroy(probe);
        if (c.object)
            f.t.world.destroy(object);
        if (c.parent)
            f.t.world.destroy(parent);
        f.t.frames(1, step);
        EXPECT_EQ(journalOf("destroy"), (Lines{"a"})) << c.what;
        EXPECT_EQ(journalOf("disable"), (Lines{"a"})) << c.what;
        EXPECT_FALSE(objectRef) << c.what;
    }
}

class Chain final : public Probe {
public:
    void onDestroy() override {
        Probe::onDestroy();
        // This asks for the object's destruction while one of its components is already being
        // destroyed. The request must not send the hook to this component a second time.
        world().destroy(gameObject());
    }
};

TEST(Lifecycle, AComponentThatDestroysItsObjectFromOnDestroyHearsItOnce) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    Chain& chain = addProbe<Chain>(object, "a");
    f.t.frames(1, step);
    f.t.world.destroy(chain);
    // A single frame is enough: the object requested from within the hook is removed in the same
    // frame as the component.
    f.t.frames(1, step);
    EXPECT_EQ(journalOf("destroy"), (Lines{"a"}));
    EXPECT_TRUE(f.t.world.objects().empty());
}

TEST(Lifecycle, TheApplicationsEndReachesTheListenersStillAliveOnce) {
    Fresh f;
    GameObject& kept = f.t.world.createObject("Kept");
    GameObject& gone = f.t.world.createObject("Gone");
    Lines heard;
    // Each listener is registered with the handle of a component, which ties it to that
    // component's life.
    f.t.world.onApplicationQuit(addProbe(kept, "kept").handle(), [&heard] { heard.push_back("kept"); });
    f.t.world.onApplicationQuit(addProbe(gone, "gone").handle(), [&heard] { heard.push_back("gone"); });
    // This object is gone after the next frame, so its listener stays silent. The second quit call
    // below finds nobody left to tell.
    f.t.world.destroy(gone);
    f.t.frames(1);
    f.t.world.applicationQuit();
    f.t.world.applicationQuit();
    EXPECT_EQ(heard, Lines{"kept"});
}

TEST(Lifecycle, DelayedDestroyCountsGameTime) {
    Fresh f;
    GameObject& object = f.t.world.createObject("Object");
    Probe& probe = addProbe(object, "a");
    GameObject& other = f.t.world.createObject("Other");
    Ref<GameObject> objectRef = object;
    Ref<Probe> probeRef = probe;
    Ref<GameObject> otherRef = other;
    // The delays are 0.5 s and 0.1 s of game time. Thirty frames with the clock stopped add
    // nothing to either.
    f.t.world.destroy(object, 0.5f);
    f.t.world.destroy(other, 0.1f);
    f.t.world.time.timeScale = 0.0f;
    f.t.frames(30, 0.1f);
    EXPECT_TRUE(objectRef && otherRef) << "a stopped clock never reaches the delay";
    f.t.world.time.timeScale = 1.0f;
    // The first running frame brings game time to 0.1 s and removes the other object. Three more
    // make 0.4 s, too early for the first one, and the fifth reaches 0.5 s and removes it with its
    // probe.
    f.t.frames(1, 0.1f);
    EXPECT_FALSE(otherRef);
    f.t.frames(3, 0.1f);
    EXPECT_TRUE(objectRef);
    f.t.frames(1, 0.1f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);

    GameObject& holder = f.t.world.createObject("Holder");
    Probe& part = addProbe(holder, "b");
    Ref<Probe> partRef = part;
    // The same delay works for a component alone: it survives 0.1 s and goes at 0.2 s, while its
    // object stays.
    f.t.world.destroy(part, 0.2f);
    f.t.frames(1, 0.1f);
    EXPECT_TRUE(partRef);
    f.t.frames(1, 0.1f);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(f.t.world.objects().size(), 1u);
}

TEST(Lifecycle, LookupsSeeActiveObjectsOnlyExceptById) {
    TestWorld t;
    // The order is chosen to mislead a lookup that takes the first match: the inactive hero stands
    // before the active one with the same name and tag, and the other cameras stand before the one
    // that should be found.
    t.load({{"objects",
             {{{"id", "hidden"}, {"name", "Hero"}, {"tag", "Player"}, {"active", false}},
              {{"id", "hero"}, {"name", "Hero"}, {"tag", "Player"}},
              {{"id", "cams"}, {"name", "Cameras"}},
              {{"id", "off"}, {"parent", "cams"}, {"components", {{{"type", "Camera"}, {"main", true}}}}},
              {{"id", "side"}, {"parent", "cams"}, {"components", {{{"type", "Camera"}}}}},
              {{"id", "main"}, {"parent", "cams"}, {"components", {{{"type", "Camera"}, {"main", true}}}}}}}});
    // This camera is marked as main but disabled, so the search for the main camera has to pass
    // over it and also over the enabled one without the mark.
    t.object("off").getComponent<Camera>()->setEnabled(false);
    GameObject& hero = t.object("hero");
    EXPECT_EQ(t.world.findWithTag("Player"), &hero);
    EXPECT_EQ(t.world.findAllWithTag("Player"), (std::vector<GameObject*>{&hero}));
    EXPECT_EQ(t.world.find("Hero"), &hero);
    EXPECT_EQ(t.world.findById("hidden"), &t.object("hidden"));
    EXPECT_EQ(t.world.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(t.world.mainCamera(), t.object("main").getComponent<Camera>());
    // Switching off the common parent hides every camera at once, although their own flags are
    // unchanged.
    t.object("cams").setActive(false);
    EXPECT_EQ(t.world.mainCamera(), nullptr);
    EXPECT_EQ(t.world.findObjectOfType<Camera>(), nullptr);
}

// Reads what it can see while it is created, as a component that looks around in onCreate.
class Looker final : public Component {
public:
    bool sawPlayer = false;
    bool sawChildCamera = false;
    bool sawAnyCamera = false;

    void onCreate() override {
        sawPlayer = world().findWithTag("Player") != nullptr;
        sawChildCamera = gameObject().getComponentInChildren<Camera>() != nullptr;
        sawAnyCamera = world().findObjectOfType<Camera>() != nullptr;
    }
    static void describe(TypeBuilder<Looker>&) {}
};

// Makes the type known under the name that the scene data below uses for it.
const bool lookerRegistered = [] {
    types().add<Looker>("LifecycleLooker");
    return true;
}();

TEST(Lifecycle, OnCreateSeesTheWholeSceneAndItsOwnChildren) {
    TestWorld t;
    // The looker comes first in the data, ahead of its child and the player. Its create hook can
    // see them only if the objects are in place before hooks begin to run.
    t.load({{"objects",
             {{{"id", "looker"}, {"components", {{{"type", "LifecycleLooker"}}}}},
              {{"id", "eye"}, {"parent", "looker"}, {"components", {{{"type", "Camera"}}}}},
              {{"id", "player"}, {"tag", "Player"}}}}});
    const Looker& looker = *t.object("looker").getComponent<Looker>();
    EXPECT_TRUE(looker.sawPlayer) << "an object later in the file";
    EXPECT_TRUE(looker.sawChildCamera) << "a child of the object";
    EXPECT_TRUE(looker.sawAnyCamera);

    GameObject& made = t.world.createObject("Made");
    t.world.createObject("Eye", &made).addComponent<Camera>();
    // With the object off, adding the looker does not run its create hook. It runs on activation,
    // when the child has to be active already for its camera to be found.
    made.setActive(false);
    Looker& late = made.addComponent<Looker>();
    made.setActive(true);
    EXPECT_TRUE(late.sawChildCamera) << "children are active when the parent's hooks run";
}

class Switcher final : public Probe {
public:
    std::function<void(Switcher&)> whenEnabled;
    bool acted = false;

    void onEnable() override {
        Probe::onEnable();
        // The flag is set before the function is called, because switching the object off and on
        // inside it leads back into this hook. Without the flag that case would recurse without
        // end.
        if (whenEnabled && !std::exchange(acted, true))
            whenEnabled(*this);
    }
};

// Activation goes through the parent's probes "s" and "p" and then the child's "c", and "s"
// interferes from its enable hook. Components not yet reached follow the state they are in when
// their turn comes: they hear nothing if switched off, and a single create and enable if switched
// off and on again.
TEST(Lifecycle, AnObjectSwitchedByAHookDuringActivationHearsOnlyItsFinalState) {
    struct Case {
        const char* what;
        std::function<void(Switcher&)> act;
        Lines expected;
    };
    const std::vector<Case> cases{
        {"child switched off",
         [](Switcher& s) { s.gameObject().children()[0]->setActive(false); },
         {"s:create", "s:enable", "p:create", "p:enable"}},
        {"own object switched off",
         [](Switcher& s) { s.gameObject().setActive(false); },
         {"s:create", "s:enable", "s:disable"}},
        {"off and on again",
         [](Switcher& s) {
             s.gameObject().setActive(false);
             s.gameObject().setActive(true);
         },
         {"s:create", "s:enable", "s:disable", "s:enable", "p:create", "p:enable", "c:create", "c:enable"}},
    };
    for (const Case& c : cases) {
        Fresh f;
        GameObject& parent = f.t.world.createObject("Parent");
        // The parent stays off while the probes are added, so the enable hook waits until the
        // function has been assigned and the hierarchy is complete.
        parent.setActive(false);
        GameObject& child = f.t.world.createObject("Child", &parent);
        addProbe<Switcher>(parent, "s").whenEnabled = c.act;
        addProbe(parent, "p");
        addProbe(child, "c");
        parent.setActive(true);
        EXPECT_EQ(journal(), c.expected) << c.what;
    }
}

class Holder final : public Probe {
public:
    Ref<GameObject> inside;
    Ref<Probe> insideProbe;
    Ref<GameObject> outside;
    int count = 0;

    // The label is listed with the references and the count, so a copy writes to the journal under
    // the same name as its source.
    static void describe(TypeBuilder<Holder>& t) {
        t.field("label", &Holder::label)
            .field("inside", &Holder::inside)
            .field("insideProbe", &Holder::insideProbe)
            .field("outside", &Holder::outside)
            .field("count", &Holder::count);
    }
};

// References to something inside the copied hierarchy must point to the matching part of the copy,
// while a reference to an object outside it keeps its target.
TEST(Lifecycle, InstantiateCopiesTheHierarchyAndRedirectsInnerReferences) {
    Fresh f;
    GameObject& outside = f.t.world.createObject("Outside");
    GameObject& source = f.t.world.createObject("Source");
    source.tag = "Crate";
    source.localPosition = {1, 2, 3};
    GameObject& inner = f.t.world.createObject("Inner", &source);
    inner.localPosition = {0, 1, 0};
    GameObject& hidden = f.t.world.createObject("Hidden", &source);
    hidden.setActive(false);
    Holder& holder = addProbe<Holder>(source, "src");
    Probe& innerProbe = addProbe(inner, "in");
    // The disabled state is copied too: the inner probe's copy is created but not enabled, which
    // is why the journal has no "in:enable".
    innerProbe.setEnabled(false);
    holder.inside = inner;
    holder.insideProbe = innerProbe;
    holder.outside = outside;
    holder.count = 7;
    // The source's start passes in this frame, so a start seen later can only belong to the copy.
    f.t.frames(1, step);
    journal().clear();

    // The given position replaces the source's (1, 2, 3). The copied inner object, offset by (0,
    // 1, 0), therefore ends up at height 0 + 1 = 1 and not at 3.
    GameObject& copy = f.t.world.instantiate(source, math::Vec3{5, 0, 0});
    EXPECT_EQ(journal(), (Lines{"src:create", "src:enable", "in:create"}))
        << "the copy's hooks run inside the call (labels are copied fields)";
    EXPECT_EQ(copy.name, "Source(Clone)");
    EXPECT_EQ(copy.tag, "Crate");
    EXPECT_NE(copy.id, source.id);
    EXPECT_FLOAT_EQ(copy.position().x, 5.0f);
    ASSERT_EQ(copy.children().size(), 2u);
    // Children keep their order in the copy, so index 0 is the copy of "Inner" and index 1 that of
    // "Hidden", which stays switched off.
    GameObject& copiedInner = *copy.children()[0];
    EXPECT_FLOAT_EQ(copiedInner.position().y, 1.0f);
    EXPECT_FALSE(copy.children()[1]->activeSelf());

    const Holder& copied = *copy.getComponent<Holder>();
    EXPECT_EQ(copied.inside.get(), &copiedInner);
    EXPECT_EQ(copied.insideProbe.get(), copiedInner.getComponent<Probe>());
    EXPECT_FALSE(copiedInner.getComponent<Probe>()->isEnabled());
    EXPECT_EQ(copied.outside.get(), &outside);
    EXPECT_EQ(copied.count, 7);
    EXPECT_EQ(holder.inside.get(), &inner) << "the original is untouched";

    journal().clear();
    f.t.frames(1, step);
    EXPECT_EQ(journalOf("start"), (Lines{"src"})) << "only the copy had not started";
}

} // namespace
} // namespace hari::test
