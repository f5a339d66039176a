#include "support/TestWorld.h"

#include "engine/ui/SafeArea.h"

namespace hari::test {
namespace {

using nlohmann::json;

TEST(SafeArea, ReadsFourEdgesAndRefusesAnythingElse) {
    EXPECT_EQ(SafeArea::parse("0,0,0,0"), SafeArea{});
    EXPECT_EQ(SafeArea::parse("132,0,132.5,63"), (SafeArea{132, 0, 132.5f, 63}));
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "1,2,3,-4", "1;2;3;4", "1,2,3,4 ", "a,b,c,d", "1,,3,4", "1,2,3,1e9"})
        EXPECT_FALSE(SafeArea::parse(bad)) << bad;
}

TEST(SafeArea, LeavesTheScreenInsideItsEdgesAndNeverLessThanNothing) {
    EXPECT_EQ((SafeArea{}.inside(800, 480)), (ScreenRect{0, 0, 800, 480}));
    EXPECT_EQ((SafeArea{100, 20, 50, 10}.inside(800, 480)), (ScreenRect{100, 20, 650, 450}));
    EXPECT_EQ((SafeArea{600, 0, 600, 0}.inside(800, 480)), (ScreenRect{400, 0, 0, 480}));
}

// The canvas fits its reference into the safe part of the screen, and corners hang from the
// safe area's corners, so nothing lies under a notch.
TEST(SafeArea, CanvasesLayTheirWidgetsOutInsideIt) {
    TestWorld t;
    t.load(json::parse(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
        {"id": "corner", "parent": "canvas", "anchor": "LowerLeft", "anchoredPosition": [50, 50], "size": [100, 100],
         "components": [{"type": "TouchButton", "button": "Fire1"}]}]})"));
    t.world.gui.safeArea = {128, 0, 0, 72};
    t.frames(1);
    const DrawnItem* corner = t.world.drawn.find("corner");
    ASSERT_NE(corner, nullptr);
    // The safe area is 1152 x 648, nine tenths of the reference both ways.
    EXPECT_EQ(corner->rect, (ScreenRect{128, 648 - 90, 90, 90}));
}

} // namespace
} // namespace hari::test
