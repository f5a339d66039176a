#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hari::test {
namespace {

std::map<std::string, int> countLines() {
    std::map<std::string, int> times;
    for (const log::Entry& e : log::entries())
        ++times[e.text];
    return times;
}

TEST(Log, ALineRepeatedEveryFrameCollapsesIntoCountsOfItsRepeats) {
    log::setEcho(false);
    log::clear();
    for (int frame = 0; frame < 12345; ++frame) {
        log::error("RotateWithCharacter on 'Camera': cameraTransform is not set");
        if (frame % 1000 == 0)
            log::info("Scene 'City' loaded");
    }
    const std::map<std::string, int> times = countLines();
    EXPECT_EQ(times.at("RotateWithCharacter on 'Camera': cameraTransform is not set"), log::shownRepeats);
    EXPECT_EQ(times.at("Scene 'City' loaded"), log::shownRepeats) << "lines in between are counted on their own";
    for (const char* n : {"10", "100", "1000", "10000"})
        EXPECT_EQ(times.count(std::string("\u2026 repeated ") + n +
                              " times: RotateWithCharacter on 'Camera': cameraTransform is not set"),
                  1u)
            << n;
    EXPECT_LE(log::entries().size(), 20u);
    log::clear();
    log::info("Scene 'City' loaded");
    EXPECT_EQ(log::entries().size(), 1u) << "a clear starts the counts afresh";
    log::setEcho(true);
}

TEST(Log, TheBufferKeepsABoundedTailOfEverDifferentLines) {
    log::setEcho(false);
    log::clear();
    constexpr int written = 50000;
    for (int k = 0; k < written; ++k)
        log::info("Player position {}", k);
    EXPECT_LE(log::entries().size(), 2 * log::keptLines);
    EXPECT_GE(log::entries().size(), log::keptLines);
    EXPECT_EQ(log::entries().back().text, "Player position " + std::to_string(written - 1)) << "the newest line stays";
    EXPECT_EQ(log::droppedLines() + log::entries().size(), static_cast<std::size_t>(written));
    log::clear();
    log::setEcho(true);
}

} // namespace
} // namespace hari::test
