#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace hari {

class Input;

/// Turns SDL's keyboard, mouse and game-controller events into the named controls of an
/// Input: keys by their key names ("a", "space", "left ctrl", "f1"), mouse buttons as
/// "mouse 0" (left), "mouse 1" (right), "mouse 2" (middle), motion and the wheel as the
/// "mouse x"/"mouse y"/"mouse scrollwheel" sources, and controllers through SDL's
/// game-controller mapping: buttons as "joystick button N" (A 0, B 1, X 2, Y 3, left
/// shoulder 4, right shoulder 5, back 6, start 7, left stick 8, right stick 9, d-pad up 10,
/// down 11, left 12, right 13, guide 14), the left stick as "joystick x"/"joystick y", the
/// right stick as "joystick 3rd axis"/"joystick 4th axis" (+1 right and up) and the
/// triggers as "joystick 5th axis"/"joystick 6th axis" (0 … 1). With several controllers a
/// button is held while any holds it and a stick reads the one pushed furthest. Needs no
/// window: events can be built by hand.
class SdlInputDevices {
public:
    /// Feeds `input`, which must outlive this object.
    explicit SdlInputDevices(Input& input);
    /// Closes every controller still open.
    ~SdlInputDevices();
    SdlInputDevices(const SdlInputDevices&) = delete;
    SdlInputDevices& operator=(const SdlInputDevices&) = delete;

    /// Translates one event; events of no interest are ignored.
    void handle(const SDL_Event& event);
    /// Call once per frame before that frame's events are handled: mouse motion and the
    /// wheel are amounts per frame, so they start each frame at zero.
    void beginFrame();

    /// Mouse axis units per pixel of motion.
    static constexpr float unitsPerPixel = 0.1f;
    /// Mouse scroll wheel units per notch.
    static constexpr float unitsPerNotch = 0.1f;
    /// Stick deflection (0 … 1) below which a stick reads zero; past it the reading rises
    /// from 0 again, so it does not jump.
    static constexpr float stickDeadZone = 0.2f;

private:
    static constexpr int padButtonCount = 15;
    struct Pad {
        SDL_GameController* handle = nullptr;
        std::array<bool, padButtonCount> buttons{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    void key(const SDL_KeyboardEvent& event, bool held);
    void mouseButton(const SDL_MouseButtonEvent& event, bool held);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void wheel(const SDL_MouseWheelEvent& event);
    void padButton(const SDL_ControllerButtonEvent& event, bool held);
    void padAxis(const SDL_ControllerAxisEvent& event);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID instance);
    void releaseKeys();
    void feedKey(const std::string& name, bool held);
    void feedPadButton(int button);
    void feedSticks();

    Input& input;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float scroll = 0.0f;
    std::set<std::string> heldKeys;
    std::map<SDL_JoystickID, Pad> pads;
};

} // namespace hari
