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
/// runner's stand-in for it. So do a finger put down ("touch": [x, y]), slid ("drag") and
/// lifted ("lift"), which hold an on-screen stick or button for as long as the finger stays;
/// `"finger"` (1 to 9, default 1) tells several fingers apart. A press or release marked `"key": true` feeds the key of
/// that name as a keyboard does, where a button of the same name would otherwise take it. Typed text ("type": "Budi")
/// reaches a text field being edited, as a keyboard's text input does.
class InputTimeline {
public:
    struct Entry {
        enum class Kind { Press, Release, Axis, Call, Click, ClickAt, Tap, Touch, Drag, Lift, Type };
        Kind kind = Kind::Press;
        std::optional<double> at;
        std::optional<std::int64_t> frame;
        /// Control, axis, "#id/Type.Operation", "#id" or the typed text, by kind.
        std::string target;
        float value = 0.0f;
        /// A press or release of the key of that name, even where a button has the name.
        bool key = false;
        /// Where a click at a position, a tap or a finger lands.
        float x = 0.0f, y = 0.0f;
        /// Which finger touches, drags or lifts.
        int finger = 1;
        Args args;
        /// The arguments as written, for a recording of the call.
        nlohmann::json writtenArgs;
        /// Position in the file, for error lines.
        std::size_t index = 0;
    };

    /// Reads a timeline file; on failure returns nothing and sets `error` to one line naming
    /// the file and the entry. A call is refused here when it names a component class or
    /// operation that does not exist or gives arguments of kinds the operation does not take.
    static std::optional<InputTimeline> fromFile(const std::filesystem::path& file, std::string& error);
    static std::optional<InputTimeline> fromJson(const nlohmann::json& entries, const std::string& source,
                                                 std::string& error);

    /// Runs, in file order, every entry due before frame number `frame` (from 1), whose
    /// frame starts `time` seconds into the run.
    void runDue(ObjectHost& world, std::int64_t frame, double time);
    /// What a pointer entry does: a mouse click, a finger's tap, or one step of a finger held.
    enum class PointerAction { Click, Tap, Touch, Drag, Lift };
    using PointerRoute = std::function<void(PointerAction action, int finger, float x, float y)>;
    /// Sends the pointer entries to `route`; without one they fail.
    void routePointers(PointerRoute route) { pointerRoute = std::move(route); }
    /// Runs `reload` for a press of "F5", which reads the scene in play again from its file, as
    /// the window's F5 does; without one such a press fails.
    void routeReload(std::function<void()> reload) { reloadRoute = std::move(reload); }
    /// True when every entry has run.
    bool done() const { return pendingCount() == 0; }
    /// How many entries that ran could not do what they say (an object, component or button
    /// missing from the scene in play); each is logged as it runs.
    std::size_t failures() const { return failed; }

private:
    std::size_t pendingCount() const;
    void run(ObjectHost& world, const Entry& entry);
    void call(ObjectHost& world, const Entry& entry);
    void click(ObjectHost& world, const Entry& entry);
    void point(PointerAction action, const Entry& entry);
    void reload(const Entry& entry);
    void fail(const Entry& entry, const std::string& fault);

    std::string source;
    std::vector<Entry> entries;
    std::vector<bool> ran;
    std::size_t failed = 0;
    PointerRoute pointerRoute;
    std::function<void()> reloadRoute;
};

} // namespace hari
