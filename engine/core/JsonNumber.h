#pragma once

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace hari {

/// The integer `v` holds when it is a JSON integer from `lo` to `hi`; nothing otherwise. The
/// JSON reader keeps integers above the int64 range as unsigned, so both forms are compared
/// as what they are rather than cast (18446744073709551615 is not -1).
inline std::optional<std::int64_t> integerWithin(const nlohmann::json& v, std::int64_t lo, std::int64_t hi) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (hi < 0 || n > static_cast<std::uint64_t>(hi) || static_cast<std::int64_t>(n) < lo)
            return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (!v.is_number_integer())
        return std::nullopt;
    const auto n = v.get<std::int64_t>();
    if (n < lo || n > hi)
        return std::nullopt;
    return n;
}

/// "from `lo` to `hi`", for errors about integers outside a field's range.
inline std::string integerRange(std::int64_t lo, std::int64_t hi) {
    return "from " + std::to_string(lo) + " to " + std::to_string(hi);
}

/// The number `v` holds as a float when it is a JSON number a float can carry; a larger one
/// would otherwise become infinity without a word.
inline std::optional<float> floatWithin(const nlohmann::json& v) {
    if (!v.is_number())
        return std::nullopt;
    const auto d = v.get<double>();
    if (std::fabs(d) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(d);
}

} // namespace hari
