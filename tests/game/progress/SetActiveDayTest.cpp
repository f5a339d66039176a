/*
 * Checks that SetActiveDay swaps a usual object for a special one when the stored day equals its
 * hari setting, using one fresh world per day.
 */
#include "support/TestWorld.h"

namespace hari::test {
namespace {

nlohmann::json dayScene(int hari) {
    return {
        {"objects",
         {{{"id", "usual"}},
          {{"id", "special"}, {"active", false}},
          {{"id", "switch"},
           {"components", {{{"type", "SetActiveDay"}, {"pref0", "#usual"}, {"pref1", "#special"}, {"hari", hari}}}}}}}};
}

TEST(SetActiveDay, ShowsTheSecondObjectOnlyOnItsDay) {
    struct Case {
        int day;
        bool usual;
        bool special;
    };
    // The scene's hari is 2, so day 2 shows only the special object; days 1 and 0 show only the
    // usual one.
    for (const Case& c : {Case{2, false, true}, Case{1, true, false}, Case{0, true, false}}) {
        TestWorld t;
        t.world.prefs().setInt("Day", c.day);
        t.load(dayScene(2));
        t.frames(1);
        EXPECT_EQ(t.object("usual").activeSelf(), c.usual) << "day " << c.day;
        EXPECT_EQ(t.object("special").activeSelf(), c.special) << "day " << c.day;
    }
}

} // namespace
} // namespace hari::test
