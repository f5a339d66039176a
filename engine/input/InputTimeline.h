#pragma once

#include "engine/core/Message.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hari {

class ObjectHost;

/// A scripted list of input and calls for headless runs: presses and releases of buttons and
/// keys, axis values, operation calls on scene objects and button clicks, each at a time in
/// seconds ("t") or before a frame number ("frame", counted from 1). A click at a position
/// ("click": [x, y], in screen pixels from the top-left corner: the left mouse button) and a
/// tap ("tap": [x, y]: a finger) go to whoever routes pointers: the window, or a headless
/// runner's stand-in for it. A press or release marked `"key": true` feeds the key of that
/// name as a keyboard does, where a button of the same name would otherwise take it.
class InputTimeline {
public:
    struct Entry {
        enum class Kind { Press, Release, Axis, Call, Click, ClickAt, Tap };
        Kind kind = Kind::Press;
        std::optional<double> at;
        std::optional<std::int64_t> frame;
        /// Control, axis, "#id/Type.Operation" or "#id", by kind.
        std::string target;
        float value = 0.0f;
        /// A press or release of the key of that name, even where a button has the name.
        bool key = false;
        /// Where a click at a position or a tap lands.
        float x = 0.0f, y = 0.0f;
        Args args;
        /// The arguments as written, for a recording of the call.
        nlohmann::json writtenArgs;
        /// Position in the file, for error lines.
        std::size_t index = 0;
    };

    /// Reads a timeline file; on failure returns nothing and sets `error` to one line naming
    /// the file and the entry.
    static std::optional<InputTimeline> fromFile(const std::filesystem::path& file, std::string& error);
    static std::optional<InputTimeline> fromJson(const nlohmann::json& entries, const std::string& source,
                                                 std::string& error);

    /// Runs, in file order, every entry due before frame number `frame` (from 1), whose
    /// frame starts `time` seconds into the run.
    void runDue(ObjectHost& world, std::int64_t frame, double time);
    /// The device of a click at a position or a tap.
    enum class Pointer { Mouse, Finger };
    /// Sends clicks at positions and taps to `route`; without one they are logged and dropped.
    void routePointers(std::function<void(Pointer pointer, float x, float y)> route) { pointerRoute = std::move(route); }
    /// True when every entry has run.
    bool done() const { return pendingCount() == 0; }

private:
    std::size_t pendingCount() const;
    void run(ObjectHost& world, const Entry& entry);
    void call(ObjectHost& world, const Entry& entry);
    void click(ObjectHost& world, const Entry& entry);

    std::string source;
    std::vector<Entry> entries;
    std::vector<bool> ran;
    std::function<void(Pointer, float, float)> pointerRoute;
};

} // namespace hari
