#pragma once

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace hari {

/// Reads the members of a plain record (a JSON object inside a field) one key at a time.
/// The first fault wins and names its key, so a scene author sees "length: expected a number"
/// rather than a bare type error; keys nobody asked for are faults too.
class RecordReader {
public:
    RecordReader(const nlohmann::json& value, LoadContext& context) : value(value), context(context) {
        if (!value.is_object())
            error = "expected an object";
    }

    /// Reads `key` into `out` when present; leaves the default otherwise.
    template <typename T>
    RecordReader& optional(const char* key, T& out) {
        seen.insert(key);
        if (error.empty() && value.contains(key))
            fail(key, FieldCodec<T>::read(value[key], out, context));
        return *this;
    }

    /// Reads `key` into `out`; a missing key is a fault.
    template <typename T>
    RecordReader& required(const char* key, T& out) {
        if (error.empty() && !value.contains(key))
            error = std::string("missing \"") + key + "\"";
        return optional(key, out);
    }

    /// True when `key` is in the record (it then counts as known).
    bool has(const char* key) {
        seen.insert(key);
        return value.is_object() && value.contains(key);
    }

    /// True while no fault has been found.
    bool ok() const { return error.empty(); }

    /// Records a fault of `key` found by the caller; empty `message` is no fault.
    void fail(const std::string& key, const std::string& message) {
        if (error.empty() && !message.empty())
            error = key + ": " + message;
    }

    /// The first fault, or an unknown key; empty when the record read cleanly.
    std::string finish() {
        if (error.empty())
            for (const auto& [key, member] : value.items())
                if (!seen.contains(key))
                    return "unknown field '" + key + "'";
        return error;
    }

private:
    const nlohmann::json& value;
    LoadContext& context;
    std::set<std::string, std::less<>> seen;
    std::string error;
};

} // namespace hari
