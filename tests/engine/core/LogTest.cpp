/*
 * Checks how the process-wide log holds back repeated lines, totals them at the end of a run and
 * keeps its buffer bounded. The entries and repeat counts outlast a single test, so both tests
 * switch the echo off and clear before writing, and switch the echo on again when done.
 */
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
    // The scene line is written at frames 0, 1000 and so on up to 12000, which makes the 13 that
    // its total reports further down.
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

    // The end of a run gives the totals the powers of ten left unsaid, once.
    log::summariseRepeats();
    // Taken before the second summary, so it shows whether that one adds anything and, less one,
    // is the index of the last total the first one wrote.
    const std::size_t summarised = log::entries().size();
    log::summariseRepeats();
    EXPECT_EQ(log::entries().size(), summarised) << "a second summary finds nothing new";
    const std::map<std::string, int> ended = countLines();
    EXPECT_EQ(
        ended.count("\u2026 repeated 12345 times in all: RotateWithCharacter on 'Camera': cameraTransform is not set"),
        1u);
    EXPECT_EQ(ended.count("\u2026 repeated 13 times in all: Scene 'City' loaded"), 1u);
    EXPECT_EQ(log::entries()[summarised - 1].level, log::Level::Info) << "each total keeps its line's level";
    log::error("Shown {} times", 3);
    log::error("Shown {} times", 3);
    log::summariseRepeats();
    EXPECT_EQ(log::entries().back().text, "Shown 3 times") << "a line never held back needs no total";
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
    // No two texts are equal, so none is held back as a repeat: each of the 50000 lines is either
    // still in the buffer or counted as dropped.
    EXPECT_EQ(log::droppedLines() + log::entries().size(), static_cast<std::size_t>(written));
    log::clear();
    log::setEcho(true);
}

} // namespace
} // namespace hari::test
