#include "engine/input/InputRecorder.h"

namespace hari {

using nlohmann::json;

bool InputRecorder::Written::unchanged(std::string_view axis, float value) const {
    const auto known = values.find(axis);
    return known != values.end() ? known->second == value : unwrittenAreZero && value == 0.0f;
}

void InputRecorder::Written::forget() {
    values.clear();
    unwrittenAreZero = false;
}

void InputRecorder::add(json entry) {
    if (muted)
        return;
    timeline.push_back(std::move(entry));
    rowStart = timeline.size();
}

void InputRecorder::feed(const char* kind, std::string_view control, bool asKey) {
    json entry = {{"frame", current}, {kind, std::string(control)}};
    if (asKey)
        entry["key"] = true;
    add(std::move(entry));
}

void InputRecorder::press(std::string_view control, bool asKey) { feed("press", control, asKey); }

void InputRecorder::release(std::string_view control, bool asKey) { feed("release", control, asKey); }

void InputRecorder::axis(std::string_view axis, float value, bool bySource) {
    if (muted) {
        // The replayed call sets this value itself; whatever comes next must be written.
        axisValues.forget();
        sourceValues.forget();
        return;
    }
    Written& written = bySource ? sourceValues : axisValues;
    if (written.unchanged(axis, value))
        return;
    // Setting a source zeroes what was fed by name to the axes reading it, and feeding such an
    // axis by name hides its sources: after either, the other kind's next value must be written.
    (bySource ? axisValues : sourceValues).forget();
    written.values.insert_or_assign(std::string(axis), value);
    // A mouse sends many motions a frame; only the last value of a row counts.
    if (rowBySource != bySource || (rowStart < timeline.size() && timeline[rowStart]["frame"] != current))
        rowStart = timeline.size();
    rowBySource = bySource;
    for (std::size_t i = rowStart; i < timeline.size(); ++i)
        if (timeline[i]["axis"].get<std::string>() == axis) {
            timeline[i]["value"] = value;
            return;
        }
    timeline.push_back({{"frame", current}, {"axis", std::string(axis)}, {"value", value}});
}

void InputRecorder::click(std::string_view id) { add({{"frame", current}, {"click", "#" + std::string(id)}}); }

void InputRecorder::type(std::string_view text) {
    if (muted)
        return;
    // Typed text joins the entry of its frame, as one "type" entry replays it the same.
    if (!timeline.empty() && timeline.back().contains("type") && timeline.back()["frame"] == current) {
        timeline.back()["type"] = timeline.back()["type"].get<std::string>() + std::string(text);
        return;
    }
    add({{"frame", current}, {"type", std::string(text)}});
}

void InputRecorder::tap(float x, float y) { add({{"frame", current}, {"tap", {x, y}}}); }

void InputRecorder::clickAt(float x, float y) { add({{"frame", current}, {"click", {x, y}}}); }

void InputRecorder::call(std::string_view target, const json& args) {
    json entry = {{"frame", current}, {"call", std::string(target)}};
    if (!args.is_null())
        entry["args"] = args;
    add(std::move(entry));
}

} // namespace hari
