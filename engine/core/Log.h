#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hari::log {

/// Severity of a log line.
enum class Level { Info, Warning, Error };

/// One captured log line.
struct Entry {
    Level level;
    std::string text;
};

/// Name of a level as it appears on stderr and in the state dump ("info", "warning", "error").
const char* levelName(Level level);

/// How often the same line is written before its repeats collapse.
inline constexpr int shownRepeats = 3;
/// The fewest lines the capture buffer keeps: the newest, however long the run.
inline constexpr std::size_t keptLines = 4096;

/// Appends a line to the capture buffer and, when echo is on, to stderr. A line written
/// shownRepeats times already is held back from then on, and at its 10th, 100th, 1000th, ...
/// time one line "… repeated N times: <line>" stands for the repeats, so a fault that recurs
/// every frame cannot grow the log without bound.
void write(Level level, std::string text);

/// Writes "… repeated N times in all: <line>" for every line held back since its count last
/// showed, so the end of a run tells how often each repeating fault occurred (by text).
void summariseRepeats();

/// Lines written since the last clear, oldest first; at most the newest 2 × keptLines.
const std::vector<Entry>& entries();

/// How many lines the capture buffer has let go of, oldest first, since the last clear.
std::size_t droppedLines();

/// Forgets the captured lines and the counts of repeats.
void clear();

/// Turns the stderr copy of each line on or off (on by default).
void setEcho(bool echo);

/// True when some captured line at `level` contains `needle`.
bool contains(Level level, std::string_view needle);

template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace hari::log
