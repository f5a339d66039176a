#include "kits/menu/SaveSlotScreen.h"

#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

TEST(SaveSlotScreen, ASavedSlotLoadsThroughTheLoadingSceneAndMarksItselfLoaded) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    w.world.prefs().setInt("Day", 3);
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
    slots.LoadSlot(1);
    EXPECT_TRUE(logged(log::Level::Warning, "slot 1 is empty"));
    EXPECT_EQ(w.world.scenes().pendingScene(), std::nullopt);
    slots.LoadSlot(2);
    EXPECT_EQ(w.world.prefs().getInt("slotLoaded_"), 2);
    EXPECT_EQ(w.world.scenes().pendingScene(), "Loading");
    EXPECT_TRUE(w.runUntil("Yard", 30.0f)) << "the loading scene takes the slot's scene";
}

TEST(SaveSlotScreen, ASlotWhoseSceneIsNotInTheBuildListIsRefused) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    w.world.prefs().setInt("slot_1", 1);
    w.world.prefs().setString("slot_sceneName_1", "../../etc/passwd");
    GameObject& holder = w.world.createObject("Slots");
    auto& slots = holder.addComponent<kits::SaveSlotScreen>();
    slots.LoadSlot(1);
    EXPECT_TRUE(logged(log::Level::Error, "The stored \"slot_sceneName_1\" is '../../etc/passwd'"));
    EXPECT_FALSE(w.world.prefs().hasKey("slotLoaded_"));
    EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad"));
    slots.DeleteSlot(1);
    EXPECT_FALSE(w.world.prefs().hasKey("slot_1"));
    slots.LoadSlot(0);
    EXPECT_TRUE(logged(log::Level::Error, "there is no slot 0"));
}

TEST(SaveSlotScreen, ASlotNameStoredAsAnotherKindIsNamedAndTheSlotShowsItsScene) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    w.world.prefs().setInt("slot_1", 1);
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
} // namespace hari::test
