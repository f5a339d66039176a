/*
 * Checks how the slot screen saves, loads, deletes and shows games, reading the results from the
 * preference store, the slot texts, the log and the scene that is pending. A slot is a group of
 * keys ending in its number, such as "slot_1" and "slot_sceneName_1", which some tests write by
 * hand to get a slot no normal save would make. Saving fills the keys and refreshes the text;
 * loading tests them first and asks for a scene only if they hold up.
 */
#include "kits/menu/SaveSlotScreen.h"

#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "engine/scene/SceneLoader.h"

namespace hari::test {
namespace {

TEST(SaveSlotScreen, ASavedSlotLoadsThroughTheLoadingSceneAndMarksItselfLoaded) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    w.world.prefs().setInt("Day", 3);
    // Adds the screen to the running scene. The "#one" and "#two" entries refer to objects by id,
    // and their order sets the slot: the first text shows slot 1.
    w.load(
        {{"objects",
          {{{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}},
           {{"id", "one"}, {"parent", "canvas"}, {"components", {{{"type", "Text"}}}}},
           {{"id", "two"}, {"parent", "canvas"}, {"components", {{{"type", "Text"}}}}},
           {{"id", "slots"},
            {"components", {{{"type", "SaveSlotScreen"}, {"slotTexts", {"#one", "#two"}}, {"loader", "Loading"}}}}}}}});
    auto& slots = *w.object("slots").getComponent<kits::SaveSlotScreen>();
    EXPECT_EQ(w.object("two").getComponent<Text>()->text, "2. Empty");
    slots.SaveSlot(2);
    EXPECT_EQ(w.object("two").getComponent<Text>()->text, "2. Yard, day 3");
    EXPECT_EQ(w.world.prefs().getInt("slot_2"), 2);
    // An empty slot gives a warning and leaves no scene pending, so the game stays where it is.
    slots.LoadSlot(1);
    EXPECT_TRUE(logged(log::Level::Warning, "slot 1 is empty"));
    EXPECT_EQ(w.world.scenes().pendingScene(), std::nullopt);
    slots.LoadSlot(2);
    EXPECT_EQ(w.world.prefs().getInt("slotLoaded_"), 2);
    // What is pending is the `loader` scene, not the saved one, which follows from it.
    EXPECT_EQ(w.world.scenes().pendingScene(), "Loading");
    EXPECT_TRUE(w.runUntil("Yard", 30.0f)) << "the loading scene takes the slot's scene";
}

TEST(SaveSlotScreen, ASlotWhoseSceneIsNotInTheBuildListIsRefused) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    w.world.prefs().setInt("slot_1", 1);
    // A stored scene name can be any text, so it is held against the build list. The refusal comes
    // before "slotLoaded_" or "sceneToLoad" is written and leaves no half-made load behind.
    w.world.prefs().setString("slot_sceneName_1", "../../etc/passwd");
    GameObject& holder = w.world.createObject("Slots");
    auto& slots = holder.addComponent<kits::SaveSlotScreen>();
    slots.LoadSlot(1);
    EXPECT_TRUE(logged(log::Level::Error, "The stored \"slot_sceneName_1\" is '../../etc/passwd'"));
    EXPECT_FALSE(w.world.prefs().hasKey("slotLoaded_"));
    EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad"));
    // A slot that can't be loaded can still be deleted, and without any slot texts set.
    slots.DeleteSlot(1);
    EXPECT_FALSE(w.world.prefs().hasKey("slot_1"));
    // Slots count from 1, so 0 is an error and not the first slot.
    slots.LoadSlot(0);
    EXPECT_TRUE(logged(log::Level::Error, "there is no slot 0"));
}

TEST(SaveSlotScreen, ASlotNameStoredAsAnotherKindIsNamedAndTheSlotShowsItsScene) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    w.world.prefs().setInt("slot_1", 1);
    // An integer where the name should be a string is logged, and the text falls back to the
    // scene: "1. Yard".
    w.world.prefs().setInt("slot_saveName_1", 7);
    w.world.prefs().setString("slot_sceneName_1", "Yard");
    w.load({{"objects",
             {{{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}},
              {{"id", "one"}, {"parent", "canvas"}, {"components", {{{"type", "Text"}}}}},
              {{"id", "slots"}, {"components", {{{"type", "SaveSlotScreen"}, {"slotTexts", {"#one"}}}}}}}}});
    EXPECT_EQ(w.object("one").getComponent<Text>()->text, "1. Yard");
    EXPECT_TRUE(logged(log::Level::Error, "\"slot_saveName_1\" holds an integer, not the slot's name"));
}

} // namespace
TEST(SaveSlotScreen, ASaveMeasuresItsProgressByItsMilestonesAndTheSlotShowsIt) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    PreferenceStore& prefs = w.world.prefs();
    prefs.setInt("Day", 3);
    prefs.setInt("Clue", 5);
    prefs.setInt("Bravery", 1);
    // Each milestone is worth the same share, value over target and at most 1. "Ghost" is never
    // stored and so counts as 0.
    const nlohmann::json milestones{{{"key", "Day"}, {"target", 3}},
                                    {{"key", "Clue"}, {"target", 3}},
                                    {{"key", "Bravery"}, {"target", 2}},
                                    {{"key", "Ghost"}, {"target", 1}}};
    w.load({{"objects",
             {{{"id", "canvas"}, {"components", {{{"type", "Canvas"}}}}},
              {{"id", "one"}, {"parent", "canvas"}, {"components", {{{"type", "Text"}}}}},
              {{"id", "two"}, {"parent", "canvas"}, {"components", {{{"type", "Text"}}}}},
              {{"id", "slots"},
               {"components",
                {{{"type", "SaveSlotScreen"}, {"slotTexts", {"#one", "#two"}}, {"milestones", milestones}}}}}}}});
    auto& slots = *w.object("slots").getComponent<kits::SaveSlotScreen>();
    // Day and pages whole (the pages past their target count no more), one ghost of two, no
    // ghost form: (1 + 1 + 0.5 + 0) / 4.
    slots.SaveSlot(1);
    EXPECT_FLOAT_EQ(prefs.getFloat("slot_savePercentage_1"), 62.5f);
    // The store keeps the exact 62.5 and only the text rounds it, upwards to 63.
    EXPECT_EQ(w.object("one").getComponent<Text>()->text, "1. Yard, day 3, 63 %");
    // A slot saved before any milestone shows no percentage rather than "0 %".
    prefs.setInt("Day", 0);
    // All values go back to 0, since one milestone begun would already give a percentage.
    prefs.setInt("Clue", 0);
    prefs.setInt("Bravery", 0);
    slots.SaveSlot(2);
    EXPECT_EQ(w.object("two").getComponent<Text>()->text, "2. Yard, day 0");
}

// Progress is a value divided by its target, so 0 is turned down when the scene is loaded, before
// any save could divide by it.
TEST(SaveSlotScreen, AMilestoneWithoutAPositiveTargetIsRefused) {
    TestWorld t;
    DataErrors errors;
    SceneLoader loader(t.world, {});
    const nlohmann::json scene{
        {"objects",
         {{{"id", "slots"},
           {"components", {{{"type", "SaveSlotScreen"}, {"milestones", {{{"key", "Day"}, {"target", 0}}}}}}}}}}};
    EXPECT_FALSE(loader.loadJson(scene, "slots scene", errors));
    // An ASSERT, because the next check reads the first line and needs it to exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.lines()[0],
              "slots scene: object 'slots', field 'SaveSlotScreen.milestones': element 0: target: must be 1 or more");
}

} // namespace hari::test
