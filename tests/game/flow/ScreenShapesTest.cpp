#include "support/SceneFolderWorld.h"

#include "engine/ui/DrawnList.h"
#include "kits/menu/PauseController.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace hari::test {
namespace {

/// A device's screen: its size in pixels and the edges its notch, corners and bars cover.
struct ScreenShape {
    const char* name;
    int width, height;
    SafeArea safe;
};

const std::vector<ScreenShape> screenShapes{
    {"phone, landscape", 2400, 1080, {132, 0, 132, 63}},
    {"phone, portrait", 1080, 2400, {0, 132, 0, 63}},
    {"tablet", 2048, 1536, {0, 48, 0, 40}},
    {"desktop", 1280, 720, {}},
    {"small phone", 800, 480, {0, 24, 0, 0}},
};

/// Letters smaller than this many pixels are not read on a phone held at arm's length.
constexpr float smallestReadableLetters = 11.0f;
/// Rounding of the layout to screen pixels.
constexpr float pixelSlack = 0.5f;

bool inside(const ScreenRect& r, const ScreenRect& area) {
    return r.x >= area.x - pixelSlack && r.y >= area.y - pixelSlack &&
           r.x + r.width <= area.x + area.width + pixelSlack && r.y + r.height <= area.y + area.height + pixelSlack;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1.0f && h > 1.0f;
}

bool controls(const DrawnItem& item) {
    using Kind = DrawnItem::Kind;
    return item.kind == Kind::Button || item.kind == Kind::TouchButton || item.kind == Kind::Joystick;
}

std::string named(const DrawnItem& item) { return item.id.empty() ? "\"" + item.text + "\"" : item.id; }

std::string where(const ScreenRect& r) { return fmt::format("[{}, {}, {} x {}]", r.x, r.y, r.width, r.height); }

/// Every fault of what the last frame drew: a control or a text reaching out of the safe area,
/// controls lying on one another, letters too small to read.
std::vector<std::string> layoutFaults(const World& world) {
    const ScreenRect safe = world.gui.safeRect();
    std::vector<std::string> faults;
    const std::vector<DrawnItem>& drawn = world.drawn.items();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnItem& item = drawn[i];
        const bool text = item.kind == DrawnItem::Kind::Text;
        if ((controls(item) || text) && !inside(item.rect, safe))
            faults.push_back(named(item) + " reaches out of the safe area: " + where(item.rect));
        if (text && item.fontSize < smallestReadableLetters)
            faults.push_back(fmt::format("{} has letters {} pixels high", named(item), item.fontSize));
        if (!controls(item) || !item.takesInput)
            continue;
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (controls(drawn[j]) && drawn[j].takesInput && overlap(item.rect, drawn[j].rect))
                faults.push_back(named(item) + " and " + named(drawn[j]) + " lie on one another");
    }
    return faults;
}

/// Lays the interface the world shows now out again at each screen shape, and adds what is
/// wrong to `faults`, naming `state`.
void checkEveryShape(SceneFolderWorld& game, const std::string& state, std::vector<std::string>& faults) {
    for (const ScreenShape& shape : screenShapes) {
        game.world.gui.screenWidth = shape.width;
        game.world.gui.screenHeight = shape.height;
        game.world.gui.safeArea = shape.safe;
        game.frames(1);
        for (const std::string& fault : layoutFaults(game.world))
            faults.push_back(fmt::format("{} at {}x{} ({}): {}", state, shape.width, shape.height, shape.name, fault));
    }
}

// Every scene of the build list as it opens, and with its pause menu open where it has one,
// at the shapes of a phone held either way, a tablet, a desktop window and a small phone.
TEST(ScreenShapes, EverySceneKeepsItsControlsAndTextsInsideTheSafeAreaApartAndReadable) {
    SceneFolderWorld game(bundledScenes());
    std::vector<std::string> faults;
    const std::vector<std::string> scenes = game.world.scenes().buildList();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        ASSERT_TRUE(game.world.scenes().loadNow(scene)) << scene;
        // Long enough for what slides or fades in as a scene opens to come to rest.
        game.run(3.0f);
        checkEveryShape(game, scene, faults);
        if (auto* pause = game.world.findObjectOfType<kits::PauseController>()) {
            pause->Pause();
            checkEveryShape(game, scene + " paused", faults);
            pause->Resume();
        }
    }
    std::string report;
    for (const std::string& fault : faults)
        report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << report;
}

} // namespace
} // namespace hari::test
