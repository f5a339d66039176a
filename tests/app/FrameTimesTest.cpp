/*
 * Checks that FrameTimes gives zeros without frames and sorted statistics whatever order the
 * frames arrive in.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

namespace hari::app {
namespace {

TEST(FrameTimes, MedianAndPercentileOfTheFrames) {
    FrameTimes none;
    EXPECT_EQ(none.median(), 0.0);
    EXPECT_EQ(none.percentile95(), 0.0);

    FrameTimes odd;
    for (double ms : {9.0, 1.0, 5.0})
        odd.add(ms);
    EXPECT_EQ(odd.median(), 5.0);
    EXPECT_EQ(odd.percentile95(), 9.0);

    FrameTimes many;
    for (int i = 100; i >= 1; --i)
        many.add(i);
    // With an even count the median averages the two middle values: (50 + 51) / 2 = 50.5.
    EXPECT_EQ(many.median(), 50.5);
    EXPECT_EQ(many.percentile95(), 95.0);
    EXPECT_EQ(many.summary(), "frame time: median 50.50 ms, 95th percentile 95.00 ms, 100 frames");
}

} // namespace
} // namespace hari::app
