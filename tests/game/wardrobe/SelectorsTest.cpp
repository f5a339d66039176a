/*
 * Checks how wardrobe selectors turn stored integers into visible slots, and how their operations
 * change both. Most tests are tables whose loop builds a new Wardrobe per row, so no state carries
 * over between rows. The rows separate values that show a slot, known values that show nothing,
 * and values outside the table, which leave the scene's own visibility in place. The last tests
 * change the store directly or build their own scenes, for cases the tables do not express.
 */
#include "game/wardrobe/SelectorFixture.h"

#include "game/progress/SwitchFixture.h"

namespace hari::test {
namespace {

using Keys = std::map<std::string, int>;
using Ids = std::vector<std::string>;

// Pairs a component type with its slot fields. Their order matters, because shown() reports in
// that order and the expected lists are compared element by element.
struct Selector {
    std::string type;
    Ids slots;
};

const Selector costume{"Costume", costumeSlots};
const Selector costumes{"Costumes", costumesSlots};
const Selector gf{"CostumeGF", gfSlots};
const Selector getCostume{"GetCostume", {"outfitsatu", "outfitdua"}};
const Selector hair{"Hair", hairSlots};
const Selector shoes{"Shoes", {"shoe", "shoe1"}};
const Selector accessories{"Accessories", accSlots};
const Selector accs{"Accs", {"acc"}};

// Every slot is authored active here, so the expected lists also prove that the remaining slots
// were hidden, for instance all four of the accessories.
TEST(WardrobeSelectors, AFreshStoreDressesTheFirstSlotsAndWritesNothing) {
    const std::vector<std::pair<Selector, Ids>> cases{
        {costume, {"costume", "top1", "bottom1"}},
        {costumes, {"costume"}},
        {gf, {"costume"}},
        {hair, {"rambut"}},
        {shoes, {"shoe"}},
        {accessories, {}},
        {accs, {}},
        {getCostume, {"outfitsatu"}},
    };
    for (const auto& [selector, shown] : cases) {
        Wardrobe w(selector.type, selector.slots);
        EXPECT_EQ(w.shown(), shown) << selector.type;
        // Asks hasKey because a stored default of 0 would look the same as an absent key to a read
        // that falls back to 0.
        for (const char* key : {"Costumes", "Tops", "Bottoms", "Outfit", "Outfit2", "Hair", "Shoes", "Acc", "Acc1"})
            EXPECT_FALSE(w.t.world.prefs().hasKey(key)) << selector.type << " wrote " << key;
    }
}

TEST(WardrobeSelectors, EveryKnownValueShowsItsSlot) {
    struct Case {
        Selector selector;
        Keys keys;
        Ids shown;
    };
    // Stored numbers do not always follow slot names: Tops 1 shows top2, yet 2 shows top4 and 3
    // shows top3. Costumes 4 and 5 show no top or bottom even with Tops and Bottoms stored. Outfit
    // 8 to 10 and Hair 4 are known values without a slot, so they hide the whole set.
    const std::vector<Case> cases{
        {costume, {{"Costumes", 4}, {"Tops", 0}, {"Bottoms", 1}}, {"costume4"}},
        {costume, {{"Costumes", 5}, {"Tops", 3}, {"Bottoms", 3}}, {"costume5"}},
        {costume, {{"Tops", 2}}, {"costume", "top4", "bottom1"}},
        {costume, {{"Tops", 3}}, {"costume", "top3", "bottom1"}},
        {costume, {{"Costumes", 3}, {"Tops", 1}, {"Bottoms", 3}}, {"costume3", "top2", "bottom4"}},
        {costumes, {{"Outfit", 7}}, {"costume7"}},
        {costumes, {{"Outfit", 8}}, {}},
        {costumes, {{"Outfit", 9}}, {}},
        {costumes, {{"Outfit", 10}}, {}},
        {gf, {{"Outfit", 3}}, {"costume3"}},
        {getCostume, {{"Outfit2", 1}}, {"outfitdua"}},
        {getCostume, {{"Outfit2", 250}}, {"outfitdua"}},
        {hair, {{"Hair", 3}}, {"rambut3"}},
        {hair, {{"Hair", 4}}, {}},
        {shoes, {{"Shoes", 1}}, {"shoe1"}},
        {accessories, {{"Acc2", 1}, {"Acc4", 1}}, {"acc2", "acc4"}},
        {accs, {{"Acc", 1}}, {"acc"}},
    };
    for (const Case& c : cases) {
        Wardrobe w(c.selector.type, c.selector.slots, c.keys);
        EXPECT_EQ(w.shown(), c.shown) << c.selector.type << " with " << nlohmann::json(c.keys).dump();
    }
}

TEST(WardrobeSelectors, AValueOutsideTheTableLeavesTheSlotsAsTheSceneSetThem) {
    struct Case {
        Selector selector;
        Keys keys;
        // Slots authored inactive. Mixing them with active ones shows that both kinds were left
        // alone; with all slots active, a selector that showed everything would pass too.
        Ids hidden;
        Ids shown;
    };
    // Costume judges each group by its own key. With Costumes 1, Tops 4 and Bottoms -1, the
    // outfits narrow to costume1, while top2 stays hidden as authored and the other tops and all
    // bottoms stay visible.
    const std::vector<Case> cases{
        {costumes,
         {{"Outfit", 11}},
         {"costume1"},
         {"costume", "costume2", "costume3", "costume4", "costume5", "costume6", "costume7"}},
        {costumes,
         {{"Outfit", -1}},
         {"costume", "costume7"},
         {"costume1", "costume2", "costume3", "costume4", "costume5", "costume6"}},
        {gf, {{"Outfit", 9}}, {"costume"}, {"costume1", "costume2", "costume3"}},
        // An unknown outfit leaves the outfits alone while the tops and bottoms follow their keys.
        {costume,
         {{"Costumes", 6}, {"Tops", 1}, {"Bottoms", 2}},
         {"costume", "costume3"},
         {"costume1", "costume2", "costume4", "costume5", "top2", "bottom3"}},
        {costume,
         {{"Costumes", 1}, {"Tops", 4}, {"Bottoms", -1}},
         {"top2"},
         {"costume1", "top1", "top3", "top4", "bottom1", "bottom2", "bottom3", "bottom4"}},
        {getCostume, {{"Outfit2", -3}}, {}, {"outfitsatu", "outfitdua"}},
        {hair, {{"Hair", 5}}, {"rambut"}, {"rambut1", "rambut2", "rambut3"}},
        {shoes, {{"Shoes", 3}}, {}, {"shoe", "shoe1"}},
        // An absent key reads 0, which hides acc4.
        {accessories, {{"Acc1", 2}, {"Acc2", 1}, {"Acc3", -1}}, {"acc3"}, {"acc1", "acc2"}},
        {accs, {{"Acc", 7}}, {}, {"acc"}},
    };
    for (const Case& c : cases) {
        Wardrobe w(c.selector.type, c.selector.slots, c.keys, c.hidden);
        EXPECT_EQ(w.shown(), c.shown) << c.selector.type << " with " << nlohmann::json(c.keys).dump();
        for (const auto& [key, value] : c.keys)
            EXPECT_EQ(w.key(key), value) << "applying wrote " << key;
    }
}

TEST(WardrobeSelectors, OperationsShowTheirSlotAndStoreTheirValue) {
    struct Case {
        Selector selector;
        Keys before;
        Ids operations;
        Ids shown;
        // Only the keys listed are compared. A value of -99 is what key() returns for an absent
        // key, so it asserts that the operations did not write that key.
        Keys after;
    };
    // SetShoes and the SetAcc operations switch between 0 and 1: from an empty store SetShoes
    // stores 1, and a second call stores 0. Other values are not switched, so Shoes 3 and Acc2 5
    // stay stored and the slots stay as they were.
    const std::vector<Case> cases{
        {costume, {}, {"SetTop3"}, {"costume", "top4", "bottom1"}, {{"Tops", 2}}},
        {costume, {}, {"SetTop4"}, {"costume", "top3", "bottom1"}, {{"Tops", 3}}},
        {costume, {}, {"SetTop2", "SetBottom4"}, {"costume", "top2", "bottom4"}, {{"Tops", 1}, {"Bottoms", 3}}},
        {costume, {{"Tops", 1}}, {"SetCostume5"}, {"costume5"}, {{"Costumes", 5}, {"Tops", 1}, {"Bottoms", -99}}},
        // Leaving outfit 4 does not bring the top and bottom back until one is chosen.
        {costume, {{"Costumes", 4}}, {"SetCostume2"}, {"costume2"}, {{"Costumes", 2}}},
        {costume, {{"Costumes", 4}}, {"SetCostume2", "SetBottom1"}, {"costume2", "bottom1"}, {{"Bottoms", 0}}},
        {costume, {{"Costumes", 3}}, {"SetCostume"}, {"costume", "top1", "bottom1"}, {{"Costumes", 0}}},
        {costumes, {}, {"SetCostume6"}, {"costume6"}, {{"Outfit", 6}}},
        {hair, {}, {"SetHair2"}, {"rambut2"}, {{"Hair", 2}}},
        {hair, {}, {"SetHair4"}, {}, {{"Hair", 4}}},
        {hair, {{"Hair", 4}}, {"SetHair0"}, {"rambut"}, {{"Hair", 0}}},
        {shoes, {}, {"SetShoes"}, {"shoe1"}, {{"Shoes", 1}}},
        {shoes, {}, {"SetShoes", "SetShoes"}, {"shoe"}, {{"Shoes", 0}}},
        {shoes, {{"Shoes", 1}}, {"SetShoesOff"}, {"shoe"}, {{"Shoes", 0}}},
        {shoes, {{"Shoes", 3}}, {"SetShoes"}, {"shoe", "shoe1"}, {{"Shoes", 3}}},
        {accessories, {}, {"SetAcc4"}, {"acc4"}, {{"Acc4", 1}, {"Acc1", -99}, {"Acc2", -99}, {"Acc3", -99}}},
        {accessories, {}, {"SetAcc4", "SetAcc4"}, {}, {{"Acc4", 0}, {"Acc1", -99}, {"Acc2", -99}, {"Acc3", -99}}},
        {accessories, {{"Acc2", 5}}, {"SetAcc2"}, {"acc2"}, {{"Acc2", 5}}},
        {accs, {}, {"SetAcc"}, {"acc"}, {{"Acc", 1}}},
        {accs, {{"Acc", 1}}, {"SetAccOff"}, {}, {{"Acc", 0}}},
    };
    for (const Case& c : cases) {
        Wardrobe w(c.selector.type, c.selector.slots, c.before);
        std::string steps;
        for (const std::string& op : c.operations) {
            w.call(op);
            // A frame follows each operation, so the expected slots must still hold after the
            // selector has updated.
            w.t.frames(1);
            steps += op + " ";
        }
        EXPECT_EQ(w.shown(), c.shown) << c.selector.type << ": " << steps;
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(w.key(key), value) << c.selector.type << ": " << steps << key;
    }
}

// The constructor has already run a frame with Outfit 1 and no operation is called afterwards, so
// costume2 can appear only if the component reads the key again.
TEST(WardrobeSelectors, CostumeGFFollowsTheKeyOnTheNextFrame) {
    Wardrobe w("CostumeGF", gfSlots, {{"Outfit", 1}});
    w.t.world.prefs().setInt("Outfit", 2);
    w.t.frames(1);
    EXPECT_EQ(w.shown(), Ids{"costume2"});
}

TEST(WardrobeSelectors, KeyOnlyButtonsChangeTheStoreAndNoObject) {
    TestWorld t;
    for (const char* key : {"Acc1", "Acc2", "Acc3", "Acc4", "Acc", "Shoes"})
        t.world.prefs().setInt(key, 1);
    t.load({{"objects",
             {{{"id", "acc"}, {"active", false}},
              {{"id", "buttons"},
               {"name", "Buttons"},
               {"components",
                {{{"type", "Accs"}, {"acc", "#acc"}}, {{"type", "SetActiveAcc"}}, {{"type", "SetNotActiveAcc"}}}}}}}});
    t.frames(1);
    ASSERT_TRUE(t.object("acc").activeSelf());
    GameObject& buttons = t.object("buttons");
    t.world.sendMessage(buttons, "SetNotAcc");
    t.world.sendMessage(buttons, "SetActAcc");
    t.frames(1);
    std::map<std::string, int> keys;
    for (const char* key : {"Acc1", "Acc2", "Acc3", "Acc4", "Acc", "Shoes"})
        keys[key] = t.world.prefs().getInt(key);
    EXPECT_EQ(keys, (Keys{{"Acc1", 0}, {"Acc2", 0}, {"Acc3", 0}, {"Acc4", 1}, {"Acc", 0}, {"Shoes", 0}}));
    EXPECT_TRUE(t.object("acc").activeSelf()) << "Accs shows what it applied when it started";
    // A 7 shows that SetActAcc leaves Acc alone; the 0 already there could not tell that from
    // writing 0.
    t.world.prefs().setInt("Acc", 7);
    t.world.sendMessage(buttons, "SetActAcc");
    EXPECT_EQ(t.world.prefs().getInt("Acc"), 7);
}

TEST(WardrobeSelectors, AnUnsetSlotIsLoggedAndStopsTheOperationBeforeItsWrite) {
    TestWorld t;
    // Wires only the first two slots, so costume2 is the first unset one when they are handled in
    // order.
    t.load({{"objects",
             {{{"id", "costume"}},
              {{"id", "costume1"}},
              {{"id", "wardrobe"},
               {"name", "Wardrobe"},
               {"components", {{{"type", "Costumes"}, {"costume", "#costume"}, {"costume1", "#costume1"}}}}}}}});
    t.frames(1);
    EXPECT_TRUE(logged(log::Level::Error, "Costumes on 'Wardrobe': costume2 is not set"));
    // Starting the scene already logged this error, so the log is emptied to count the operation's
    // own.
    log::clear();
    t.world.sendMessage(t.object("wardrobe"), "SetCostume1");
    EXPECT_EQ(loggedExactly(log::Level::Error, "Costumes on 'Wardrobe': costume2 is not set"), 1);
    // The slots before the unset one were already switched when the operation stopped, but the
    // store write had not been reached.
    EXPECT_TRUE(t.object("costume1").activeSelf());
    EXPECT_FALSE(t.object("costume").activeSelf());
    EXPECT_FALSE(t.world.prefs().hasKey("Outfit"));
}

} // namespace
} // namespace hari::test
