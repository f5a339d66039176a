/*
 * Checks how a frame rate is picked from an optional command-line value and a stored preference,
 * using a fresh store for each row so no choice carries over.
 */
#include "app/FrameRate.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

namespace hari::app {
namespace {

TEST(FrameRate, TheCommandLineWinsThenTheStoredChoiceThenSixty) {
    struct Case {
        std::optional<int> fps;
        std::optional<int> stored;
        int rate;
    };
    // Stored values other than 30 and 60 still give one of those two: 45 reads as 60, 24 and 0 as
    // 30.
    for (const Case& c : {Case{{}, {}, 60}, Case{{}, 30, 30}, Case{{}, 60, 60}, Case{30, 60, 30}, Case{60, 30, 60},
                          Case{{}, 45, 60}, Case{{}, 24, 30}, Case{{}, 0, 30}}) {
        PreferenceStore prefs;
        if (c.stored)
            prefs.setInt(targetFrameRateKey, *c.stored);
        EXPECT_EQ(targetFrameRate(c.fps, prefs), c.rate) << c.fps.value_or(-1) << " " << c.stored.value_or(-1);
    }
    PreferenceStore wrongKind;
    wrongKind.setString(targetFrameRateKey, "30");
    EXPECT_EQ(targetFrameRate({}, wrongKind), 60) << "a value of another kind reads as unset";
}

} // namespace
} // namespace hari::app
