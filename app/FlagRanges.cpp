/*
 * Builds the checks that the command line attaches to its flags, and the parsers behind them. Each
 * check returns an empty string to accept the text or an error that quotes it. The range text is
 * built once and copied into the check, so it outlives the call that made it and serves both the
 * error and the help. The frame budget is separate because it depends on two flags at once.
 */
#include "app/FlagRanges.h"

#include <fmt/format.h>

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace hari::app {

CLI::Validator numberIn(double lo, double hi, bool fromLo) {
    const std::string range = fmt::format("{} {:.10g} to {:.10g}", fromLo ? "from" : "above", lo, hi);
    return CLI::Validator(
        [lo, hi, fromLo, range](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const double v = std::strtod(text.c_str(), &end);
            // Empty text needs its own test, since strtod would stop at the terminator and look
            // finished. Text such as 10s stops at the s and fails, and 1e999 sets ERANGE.
            const bool parsed = !text.empty() && end && *end == '\0' && errno != ERANGE;
            // strtod also reads inf and nan, which isfinite turns away.
            const bool inside = std::isfinite(v) && (fromLo ? v >= lo : v > lo) && v <= hi;
            if (parsed && inside)
                return {};
            return "'" + text + "' is not a number " + range;
        },
        "NUMBER " + range);
}

CLI::Validator countUpTo(std::int64_t hi) {
    const std::string range = fmt::format("from 0 to {}", hi);
    return CLI::Validator(
        [hi, range](std::string& text) -> std::string {
            char* end = nullptr;
            // strtoll reports overflow only through errno, so an old value has to be cleared
            // first.
            errno = 0;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (!text.empty() && end && *end == '\0' && errno != ERANGE && v >= 0 && v <= hi)
                return {};
            return "'" + text + "' is not a whole number " + range;
        },
        "COUNT " + range);
}

namespace {

constexpr int smallestScreen = 64;
constexpr int largestScreen = 16384;

std::optional<ScreenSize> readScreenSize(const std::string& text) {
    ScreenSize size;
    const char* const end = text.data() + text.size();
    const auto [mid, first] = std::from_chars(text.data(), end, size.width);
    // For 1280x720 the first number stops at the x. The end is tested before that character is
    // read, so 1280 alone is refused without reading past the text.
    if (first != std::errc() || mid == end || (*mid != 'x' && *mid != 'X'))
        return std::nullopt;
    const auto [last, second] = std::from_chars(mid + 1, end, size.height);
    // The second number must use up the rest, so 1280x720p is refused.
    if (second != std::errc() || last != end)
        return std::nullopt;
    for (const int side : {size.width, size.height})
        if (side < smallestScreen || side > largestScreen)
            return std::nullopt;
    return size;
}

} // namespace

CLI::Validator screenSizeCheck() {
    const std::string form = fmt::format("WIDTHxHEIGHT, each from {} to {} pixels", smallestScreen, largestScreen);
    return CLI::Validator(
        [form](std::string& text) -> std::string {
            return readScreenSize(text) ? std::string() : "'" + text + "' is not a screen size " + form;
        },
        form);
}

ScreenSize screenSizeNamed(const std::string& text) {
    const std::optional<ScreenSize> size = readScreenSize(text);
    // The check and this function share readScreenSize, so a text that passed there cannot fail
    // here.
    assert(size && "the command line lets only checked sizes through");
    return *size;
}

CLI::Validator safeAreaCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return SafeArea::parse(text) ? std::string()
                                         : "'" + text + "' is not a safe area: four pixel counts of 0 or more, L,T,R,B";
        },
        "L,T,R,B");
}

std::string frameBudgetError(const RunOptions& options) {
    // countUpTo has already bounded an explicit count.
    if (options.frames)
        return {};
    // Compared before frameCount casts, so an enormous quotient never reaches the cast.
    const double frames = options.seconds.value_or(10.0) / options.dt;
    // 10,000,000 seconds at 1/60 make 600 million frames and pass; at 0.001 they make 10 billion
    // and are refused.
    if (frames <= static_cast<double>(maxRunFrames))
        return {};
    return fmt::format("--seconds {:.10g} over --dt {:.10g} makes {:.4g} frames, more than the {} a run may have",
                       options.seconds.value_or(10.0), options.dt, frames, maxRunFrames);
}

} // namespace hari::app
