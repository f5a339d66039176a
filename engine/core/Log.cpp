/*
 * Keeps every log entry in memory until clear is called, and also prints each one to stderr while
 * echo is on.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace hari::log {

namespace {

struct Sink {
    std::vector<Entry> entries;
    bool echo = true;
};

// Built on first use, so logging works even while other static objects are being constructed.
Sink& sink() {
    static Sink instance;
    return instance;
}

} // namespace

const char* levelName(Level level) {
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "info";
}

void write(Level level, std::string text) {
    Sink& s = sink();
    if (s.echo)
        std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    // Moves the text away, so it must follow the print.
    s.entries.push_back({level, std::move(text)});
}

const std::vector<Entry>& entries() { return sink().entries; }

void clear() { sink().entries.clear(); }

void setEcho(bool echo) { sink().echo = echo; }

// Matches case-sensitively; an empty needle finds any entry of that level.
bool contains(Level level, std::string_view needle) {
    for (const Entry& e : sink().entries)
        if (e.level == level && e.text.find(needle) != std::string::npos)
            return true;
    return false;
}

} // namespace hari::log
