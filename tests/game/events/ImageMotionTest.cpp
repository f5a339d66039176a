/*
 * Runs image movement, resizing, fading and camera shaking in a test world and checks the state
 * after a counted number of frames. A test switches an effect on through its public flags, or by
 * calling Shake, and then advances the world, since the effects progress frame by frame. The image
 * tests pass a fixed coarse step so that positions, sizes and greys can be compared with worked
 * values; the shake tests keep the world's default step and check only bounds, counts and the
 * running flag.
 */
#include "support/TestWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/FadeImage.h"
#include "game/events/MoveImage.h"
#include "game/events/ShakeScreen.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace hari::test {
namespace {

/// Quarter-second frames keep the expected values exact.
constexpr float imageFrameStep = 0.25f;

// Members are built in the order they are declared: the world, the object made in it, then that
// object's image. Reordering them would use a member before it exists.
struct ImageScene {
    TestWorld t;
    GameObject& picture = t.world.createObject("Picture");
    Image& image = picture.addComponent<Image>();
};

TEST(MoveImage, SlidesAndResizesAtItsSpeedsAndStaysAtTheTarget) {
    ImageScene s;
    auto& move = s.picture.addComponent<events::MoveImage>();
    move.onMoving = true;
    move.destinationPosition = {100.0f, 0.0f, 0.0f};
    move.speed = 50.0f;
    move.onScaling = true;
    move.size = {100.0f, 150.0f};
    move.scalingSpeed = 20.0f;
    // Two frames are half a second: 50 * 0.5 moves it 25 along x, and 20 * 0.5 grows the height
    // from 100 to 110.
    s.t.frames(2, imageFrameStep);
    EXPECT_EQ(layoutOf(s.picture).anchoredPosition, math::Vec2(25.0f, 0.0f));
    EXPECT_EQ(layoutOf(s.picture).size, math::Vec2(100.0f, 110.0f));
    // After eight frames, two seconds, the move lands exactly on 100 while the height is still
    // growing, so neither waits for the other.
    s.t.frames(6, imageFrameStep);
    EXPECT_EQ(layoutOf(s.picture).anchoredPosition, math::Vec2(100.0f, 0.0f));
    EXPECT_EQ(layoutOf(s.picture).size, math::Vec2(100.0f, 140.0f));
    // At three seconds unlimited motion would give 150 and 160, so these values show both stopping
    // at their targets.
    s.t.frames(4, imageFrameStep);
    EXPECT_EQ(layoutOf(s.picture).anchoredPosition, math::Vec2(100.0f, 0.0f));
    EXPECT_EQ(layoutOf(s.picture).size, math::Vec2(100.0f, 150.0f));
    EXPECT_TRUE(move.onMoving) << "the flags stay set at the target";
    EXPECT_TRUE(move.onScaling);
}

TEST(MoveImage, ADepthInTheTargetCountsInTheDistance) {
    ImageScene s;
    auto& move = s.picture.addComponent<events::MoveImage>();
    move.onMoving = true;
    move.destinationPosition = {30.0f, 0.0f, 40.0f};
    move.speed = 20.0f;
    s.t.frames(1, imageFrameStep);
    // 5 pixels along (30, 0, 40) / 50.
    EXPECT_NEAR(layoutOf(s.picture).anchoredPosition.x, 3.0f, 1e-4f);
    EXPECT_EQ(layoutOf(s.picture).size, math::Vec2(100.0f, 100.0f)) << "resizing is off";
}

TEST(FadeImage, FadesOverLerpSpeedSecondsAndStopsAtTheEndColor) {
    struct Case {
        float lerpSpeed;
        int framesToEnd;
        float greyOfSecondFrame;
    };
    // The start colour takes a frame of its own, so a timed fade needs lerpSpeed / 0.25 + 1
    // frames: 5 for one second, 9 for two. A zero duration still shows the start colour once and
    // ends on the second frame.
    for (const Case& c : {Case{1.0f, 5, 0.75f}, Case{2.0f, 9, 0.875f}, Case{0.0f, 2, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "lerpSpeed " << c.lerpSpeed);
        ImageScene s;
        // Red is neither end of the fade, so the white seen after the first frame must come from
        // the fade.
        s.image.color = {1.0f, 0.0f, 0.0f, 1.0f};
        auto& fade = s.picture.addComponent<events::FadeImage>();
        fade.lerpSpeed = c.lerpSpeed;
        fade.fading = true;
        std::vector<math::Color> colors;
        std::vector<bool> fading;
        for (int i = 0; i < c.framesToEnd; ++i) {
            s.t.frames(1, imageFrameStep);
            colors.push_back(s.image.color);
            fading.push_back(fade.fading);
        }
        EXPECT_EQ(colors[0], math::Color(1.0f)) << "the first frame shows the start colour";
        const float g = c.greyOfSecondFrame;
        EXPECT_EQ(colors[1], math::Color(g, g, g, 1.0f));
        EXPECT_TRUE(fading[c.framesToEnd - 2]);
        EXPECT_EQ(colors.back(), math::Color(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_FALSE(fading.back());
    }
}

TEST(FadeImage, SetFirstColorShowsTheColourAtOnceAndRestartsTheFade) {
    ImageScene s;
    auto& fade = s.picture.addComponent<events::FadeImage>();
    fade.fading = true;
    s.t.frames(3, imageFrameStep);
    fade.SetFirstColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(s.image.color, math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // The first of these frames shows startColor again and the second is a quarter of the way to
    // black, hence 0.75. The blue lasts only until the fade's next frame.
    s.t.frames(2, imageFrameStep);
    EXPECT_EQ(s.image.color, math::Color(0.75f, 0.75f, 0.75f, 1.0f)) << "the fade starts over from startColor";
}

TEST(FadeImage, WithoutAnImageTheFadeStopsWithAnError) {
    TestWorld t;
    auto& fade = t.world.createObject("Bare").addComponent<events::FadeImage>();
    fade.fading = true;
    t.frames(3, imageFrameStep);
    EXPECT_FALSE(fade.fading);
    EXPECT_TRUE(logged(log::Level::Error, "FadeImage on 'Bare' has no Image"));
}

class ShakeScreenTest : public ::testing::Test {
protected:
    /// The camera's height change in each of `n` frames.
    std::vector<float> offsets(int n) {
        std::vector<float> changes;
        for (int i = 0; i < n; ++i) {
            // Measured from frame to frame, not from the starting height, because the shake's
            // offsets stay in the position and add up.
            const float before = camera.position().y;
            t.frames(1);
            changes.push_back(camera.position().y - before);
        }
        return changes;
    }

    TestWorld t;
    GameObject& camera = t.world.createObject("Camera");
    events::ShakeScreen& shake = camera.addComponent<events::ShakeScreen>();
};

TEST_F(ShakeScreenTest, JittersByAFifthOfTheMagnitudeForTheDurationAndIgnoresANewShake) {
    camera.setPosition({0.0f, 5.0f, 0.0f});
    shake.Shake(1.0f, 0.5f);
    // Had this call replaced the running shake, changes could reach a fifth of 10, which is 2, and
    // the flag would still be set after the 31 frames below.
    shake.Shake(10.0f, 5.0f);
    const std::vector<float> during = offsets(29);
    int moved = 0;
    for (float change : during) {
        EXPECT_LE(std::abs(change), 0.2f + 1e-5f);
        moved += change != 0.0f ? 1 : 0;
    }
    EXPECT_GT(moved, 20);
    t.frames(2);
    EXPECT_FALSE(shake.onShaking);
    for (float change : offsets(10))
        EXPECT_EQ(change, 0.0f) << "the shake is over and its offsets stay";
}

TEST_F(ShakeScreenTest, AShakeCutShortBySwitchingOffLeavesTheNextOneFree) {
    shake.Shake(1.0f, 5.0f);
    t.frames(5);
    camera.setActive(false);
    camera.setActive(true);
    EXPECT_FALSE(shake.onShaking);
    // Half a second against the 5 of the shake that was cut short: if the old duration were still
    // counting, the flag would outlast the 0.6 seconds run below.
    shake.Shake(2.0f, 0.5f);
    EXPECT_TRUE(shake.onShaking);
    t.run(0.6f);
    EXPECT_FALSE(shake.onShaking) << "the new shake ends after its own duration";
}

} // namespace
} // namespace hari::test
