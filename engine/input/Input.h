#pragma once

#include "engine/core/DataErrors.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace hari {

class InputRecorder;

/// Named buttons, keys and axes, read once per frame by components. Bindings come from
/// assets/input.json; devices (and the headless timeline) feed controls by name through
/// press/release/setAxis, and beginFrame turns what was fed into this frame's state.
class Input {
public:
    /// Reads bindings from a file; errors name the file and the entry, and leave the
    /// bindings read so far in place. Returns false on any error.
    bool loadBindings(const std::filesystem::path& file);
    /// Reads bindings from JSON; `source` names where they came from in error lines.
    bool loadBindings(const nlohmann::json& bindings, const std::string& source);

    /// Starts a frame: presses and releases fed since the last frame become this frame's
    /// down/up edges, and smoothed axes move toward their raw values over `unscaledDelta`.
    void beginFrame(float unscaledDelta);

    /// Feeds a control: a button name ("Fire1"), a key name ("Return", "space", "R") or a
    /// mouse button ("mouse 0"). A button name wins over a key of the same name.
    void press(std::string_view control);
    /// Lets go of a control fed by press.
    void release(std::string_view control);
    /// Feeds a key by its key name only, as a device does: a button of the same name
    /// ("e") is not pressed by name, and reads held through its key binding instead.
    void pressKey(std::string_view key);
    /// Lets go of a key fed by pressKey.
    void releaseKey(std::string_view key);
    /// Feeds an axis directly ("Horizontal", "Mouse X"), or a device source ("mouse x",
    /// "joystick x") that every axis bound to it reads; the value holds until changed. An
    /// axis reads the larger in magnitude of its keys (or, while none is held, the value fed
    /// by name) and its sources. On an axis with no keys a source's feed replaces the value
    /// fed by name, as both stand for the same device.
    void setAxis(std::string_view axis, float value);
    /// Feeds typed text (UTF-8), as a keyboard's text input or the timeline's "type" does; it
    /// is this frame's typed text from the next beginFrame on.
    void typeText(std::string_view text);
    /// What was typed since the frame before, in order; the keys pressed for it are fed apart.
    const std::string& typed() const { return typedNow; }
    /// Says a text field edits this frame. The next frame reads as text entry: the screen's
    /// button navigation stands aside, so typing "w" or "s" does not move its focus.
    void holdTextEntry() { textEntryHeld = true; }
    /// True when a text field edited in the frame before.
    bool textEntry() const { return textEntryNow; }
    /// Releases every control and zeroes every axis.
    void reset();
    /// Takes a button or an axis from whoever reads after this, until the next frame begins:
    /// a taken axis reads 0 (and its smoothing starts again from 0); a taken button reads
    /// released, and so do its keys, also where another button or a key read shares them. The
    /// screen's button navigation takes what it reads, so the game does not act on it too.
    void take(std::string_view name);
    /// Writes every feed that changes a control or an axis to `recorder` (none: stops).
    void record(InputRecorder* recorder) { listener = recorder; }
    /// The recorder fed, if any.
    InputRecorder* recorder() const { return listener; }

    /// True for a name the bindings declare as a button or an axis, or a known key.
    bool isButton(std::string_view name) const;
    /// True for an axis the bindings declare.
    bool isAxis(std::string_view name) const;
    /// True for a key name the input map knows, in any letter case.
    bool isKey(std::string_view name) const;

    /// Held this frame; an unknown name logs an error once and reads false.
    bool getButton(std::string_view button) const;
    /// Went down this frame.
    bool getButtonDown(std::string_view button) const;
    /// Went up this frame.
    bool getButtonUp(std::string_view button) const;
    /// Key held this frame; key names ignore letter case.
    bool getKey(std::string_view key) const;
    /// Key went down this frame.
    bool getKeyDown(std::string_view key) const;
    /// Key went up this frame.
    bool getKeyUp(std::string_view key) const;
    /// Smoothed axis value in -1..1; an axis with only sources (the mouse) is not smoothed.
    float getAxis(std::string_view axis) const;
    /// Unsmoothed axis value.
    float getAxisRaw(std::string_view axis) const;

private:
    /// A key, or a button pressed by name: what was fed since the last frame and this
    /// frame's state.
    struct Control {
        bool fed = false;
        bool pressedSinceFrame = false;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Button {
        Control byName;
        std::vector<int> keys;
        Control state;
        bool taken = false;
    };
    struct Axis {
        std::vector<int> negative;
        std::vector<int> positive;
        std::vector<int> sources;
        float gravity = 3.0f;
        float sensitivity = 3.0f;
        float dead = 0.001f;
        bool snap = false;
        float fed = 0.0f;
        float raw = 0.0f;
        float value = 0.0f;
        bool taken = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    template <typename T>
    using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    static std::size_t keyCount();
    static std::size_t sourceCount();
    static bool firstReport(NameSet& reported, std::string_view name);
    static void settle(Control& control, bool held);
    void releaseTaken();
    static void advance(Control& control);
    void advance(Axis& axis, float delta) const;
    float keyValue(const Axis& axis) const;
    float sourceValue(const Axis& axis) const;

    bool loadButtons(const nlohmann::json& entries, const std::string& source, DataErrors& errors);
    bool loadButton(const std::string& name, const nlohmann::json& entry, const std::string& source,
                    DataErrors& errors);
    bool loadAxes(const nlohmann::json& entries, const std::string& source, DataErrors& errors);
    bool loadAxis(const std::string& name, const nlohmann::json& entry, const std::string& source, DataErrors& errors);
    void feed(std::string_view control, bool held);
    void feedKey(std::string_view key, bool held);
    /// False when the control already was in that state.
    static bool feed(Control& control, bool held);

    /// The button as read now: released when taken, held only through keys not taken.
    Control visible(const Button& button) const;
    bool keyTaken(int key) const { return anyTaken && takenKeys[static_cast<std::size_t>(key)]; }

    const Button* findButton(std::string_view name) const;
    const Axis* findAxis(std::string_view name) const;
    const Control* findKey(std::string_view name) const;

    NameMap<Button> buttons;
    NameMap<Axis> axes;
    std::vector<Control> keys = std::vector<Control>(keyCount());
    std::vector<float> sourceValues = std::vector<float>(sourceCount());
    std::vector<bool> takenKeys = std::vector<bool>(keyCount());
    bool anyTaken = false;
    mutable NameSet unknownButtons;
    mutable NameSet unknownAxes;
    mutable NameSet unknownKeys;
    mutable NameSet unknownControls;
    InputRecorder* listener = nullptr;
    std::string typedFed;
    std::string typedNow;
    bool textEntryHeld = false;
    bool textEntryNow = false;
};

} // namespace hari
