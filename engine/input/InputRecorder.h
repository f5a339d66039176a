#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hari {

/// Writes down what a person does to a running game as an input timeline that `--input`
/// replays: presses and releases (a key shadowed by a button of the same name is marked
/// `"key": true`), axis values when they change, clicks of buttons and the operation calls
/// of a timeline the run itself follows, each before the frame it reached. A call or click
/// is written as itself; what it feeds into the input while it runs is not, since the replay
/// runs the same call.
class InputRecorder {
public:
    /// Silences the recorder while a recorded call runs.
    class Mute {
    public:
        explicit Mute(InputRecorder* recorder) : recorder(recorder) {
            if (recorder)
                ++recorder->muted;
        }
        ~Mute() {
            if (recorder)
                --recorder->muted;
        }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        InputRecorder* recorder;
    };

    /// What is recorded from now on runs before frame `frame` (from 1) in the replay.
    void setFrame(std::int64_t frame) { current = frame; }

    /// A control went down: a button or key by name, or (`asKey`) a key whose name a button
    /// also has.
    void press(std::string_view control, bool asKey);
    /// A control fed by press let go.
    void release(std::string_view control, bool asKey);
    /// An axis (`bySource` false) or a device source was set to `value`.
    void axis(std::string_view axis, float value, bool bySource);
    /// Text was typed.
    void type(std::string_view text);
    /// A button was pressed, by the id of its object.
    void click(std::string_view id);
    /// A finger tapped a widget that no id names, at screen pixels.
    void tap(float x, float y);
    /// The mouse clicked a widget that no id names, at screen pixels.
    void clickAt(float x, float y);
    /// An operation call written "#id/Type.Operation", with its arguments as written.
    void call(std::string_view target, const nlohmann::json& args);

    /// The timeline so far, in the order things happened.
    const nlohmann::json& entries() const { return timeline; }
    /// True while a recorded call runs.
    bool isMuted() const { return muted > 0; }

private:
    void add(nlohmann::json entry);
    void feed(const char* kind, std::string_view control, bool asKey);

    nlohmann::json timeline = nlohmann::json::array();
    std::int64_t current = 1;
    int muted = 0;
    // The last value written for each axis and source, so an unchanged one is not written
    // again every frame.
    struct Written {
        std::map<std::string, float, std::less<>> values;
        // Input starts with every axis at zero; once forgotten, an unwritten one is unknown.
        bool unwrittenAreZero = true;
        bool unchanged(std::string_view axis, float value) const;
        void forget();
    };
    Written axisValues;
    Written sourceValues;
    // Where the frame's latest row of axis entries of one kind (sources, or axes by name)
    // begins: within such a row, entries of different names do not touch each other, so a
    // later value of the same name replaces the earlier one.
    std::size_t rowStart = 0;
    bool rowBySource = false;
};

} // namespace hari
