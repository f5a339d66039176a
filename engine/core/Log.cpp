#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace hari::log {

namespace {

// Beyond this many different lines the counts start afresh, so a run of ever new lines
// (each with a changing number in it) cannot grow them either.
constexpr std::size_t countedTexts = 16384;

// How often a line was written, and at which count it last showed.
struct Repeats {
    Level level;
    std::uint64_t times = 0;
    std::uint64_t shown = 0;
};

struct Sink {
    std::vector<Entry> entries;
    std::size_t dropped = 0;
    std::unordered_map<std::string, Repeats> times;
    bool echo = true;

    void keep(Level level, std::string text) {
        if (echo)
            std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
        // The oldest half goes in one move, so keeping the tail costs nothing per line.
        if (entries.size() >= 2 * keptLines) {
            entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(keptLines));
            dropped += keptLines;
        }
        entries.push_back({level, std::move(text)});
    }
};

bool isPowerOfTen(std::uint64_t n) {
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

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
    if (s.times.size() >= countedTexts && !s.times.contains(text))
        s.times.clear();
    Repeats& repeats = s.times.try_emplace(text, Repeats{level}).first->second;
    const std::uint64_t time = ++repeats.times;
    if (time <= shownRepeats) {
        repeats.shown = time;
        s.keep(level, std::move(text));
    } else if (isPowerOfTen(time)) {
        repeats.shown = time;
        s.keep(level, "\u2026 repeated " + std::to_string(time) + " times: " + text);
    }
}

void summariseRepeats() {
    Sink& s = sink();
    std::vector<std::pair<const std::string*, Repeats*>> held;
    for (auto& [text, repeats] : s.times)
        if (repeats.times > repeats.shown)
            held.emplace_back(&text, &repeats);
    // By text, so two runs of the same play end in the same lines.
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    for (auto& [text, repeats] : held) {
        repeats->shown = repeats->times;
        s.keep(repeats->level, "\u2026 repeated " + std::to_string(repeats->times) + " times in all: " + *text);
    }
}

const std::vector<Entry>& entries() { return sink().entries; }

std::size_t droppedLines() { return sink().dropped; }

void clear() {
    Sink& s = sink();
    s.entries.clear();
    s.times.clear();
    s.dropped = 0;
}

void setEcho(bool echo) { sink().echo = echo; }

// Matches case-sensitively; an empty needle finds any entry of that level.
bool contains(Level level, std::string_view needle) {
    for (const Entry& e : sink().entries)
        if (e.level == level && e.text.find(needle) != std::string::npos)
            return true;
    return false;
}

} // namespace hari::log
