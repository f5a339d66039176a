#pragma once

#include <fmt/format.h>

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

/// Appends a line to the capture buffer and, when echo is on, to stderr.
void write(Level level, std::string text);

/// Lines written since the last clear, oldest first.
const std::vector<Entry>& entries();

/// Forgets the captured lines.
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
