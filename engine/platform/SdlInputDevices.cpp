/*
 * Routes each SDL event to a translator for its device and passes the result to Input as named
 * keys and axes. Keys and mouse buttons share one set of held names, so losing the focus can
 * release them all. Mouse motion and wheel amounts add up over a frame, which is why beginFrame()
 * has to run before that frame's events. Controllers keep their raw state per device, and each
 * change works out the merged reading of all of them again.
 */
#include "engine/platform/SdlInputDevices.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace hari {

namespace {

std::string keyName(SDL_Keycode code) {
    // SDL gives letters and digits their ASCII code, so the code itself is the name.
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
        return std::string(1, static_cast<char>(code));
    // F1 to F12 have consecutive codes, so SDLK_F5 gives 4 + 1, "f5".
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return fmt::format("f{}", code - SDLK_F1 + 1);
    static constexpr std::pair<SDL_Keycode, std::string_view> named[] = {
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_TAB, "tab"},
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_DELETE, "delete"},
        {SDLK_INSERT, "insert"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "page up"},
        {SDLK_PAGEDOWN, "page down"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RSHIFT, "right shift"},
        {SDLK_LCTRL, "left ctrl"},
        {SDLK_RCTRL, "right ctrl"},
        {SDLK_LALT, "left alt"},
        {SDLK_RALT, "right alt"},
        // A phone's back button does what Escape does: it opens the pause menu and goes back.
        {SDLK_AC_BACK, "escape"},
    };
    for (const auto& [known, name] : named)
        if (known == code)
            return std::string(name);
    // An empty name makes key() drop the event.
    return {};
}

int mouseButtonNumber(Uint8 button) {
    // SDL counts the middle button before the right one; here right is 1 and middle is 2.
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

// The usual numbering of an Xbox-style pad, so bindings written for it ("joystick button 0"
// is A) work with any controller SDL knows.
int padButtonNumber(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 13;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 14;
    // The numbers index Pad::buttons unchecked, so each must stay below padButtonCount; -1 makes
    // padButton() drop the event.
    default: return -1;
    }
}

// Compares by size but keeps the sign: 0.3 and -0.8 give -0.8. A tie keeps `a`.
float larger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// A radial dead zone keeps diagonals true; rescaling past it starts the reading from zero.
std::pair<float, float> deadZoned(float x, float y) {
    constexpr float dead = SdlInputDevices::stickDeadZone;
    const float length = std::hypot(x, y);
    // Also keeps a centred stick, whose length is 0, from reaching the division below.
    if (length <= dead)
        return {0.0f, 0.0f};
    // With a dead zone of 0.2, a push of 0.6 reads (0.6 - 0.2) / 0.8 = 0.5. A corner push of (1,
    // 1) has length 1.41, is capped at 1 and reads about 0.71 on each axis.
    const float scaled = std::min((length - dead) / (1.0f - dead), 1.0f);
    return {x / length * scaled, y / length * scaled};
}

} // namespace

SdlInputDevices::SdlInputDevices(Input& input) : input(input) {}

SdlInputDevices::~SdlInputDevices() {
    // An entry made by a button or axis event alone has no handle to close.
    for (auto& [instance, pad] : pads)
        if (pad.handle)
            SDL_GameControllerClose(pad.handle);
}

void SdlInputDevices::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: key(event.key, true); break;
    case SDL_KEYUP: key(event.key, false); break;
    case SDL_TEXTINPUT: input.typeText(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN: mouseButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: mouseButton(event.button, false); break;
    case SDL_MOUSEMOTION: mouseMotion(event.motion); break;
    case SDL_MOUSEWHEEL: wheel(event.wheel); break;
    case SDL_CONTROLLERBUTTONDOWN: padButton(event.cbutton, true); break;
    case SDL_CONTROLLERBUTTONUP: padButton(event.cbutton, false); break;
    case SDL_CONTROLLERAXISMOTION: padAxis(event.caxis); break;
    // Here `which` is a device index, while in the removal event it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: padAdded(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(event.cdevice.which); break;
    case SDL_WINDOWEVENT:
        // Keys let go while another window has the focus never send their key-up here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            releaseKeys();
        break;
    default: break;
    }
}

void SdlInputDevices::beginFrame() {
    // Text input only while a field is typed into: a phone shows its keyboard for it, and
    // an input method does not catch the game's keys the rest of the time.
    const bool typing = input.textEntry();
    // Compares with SDL's own state, so text input is started or stopped only when the wish
    // changes.
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE))
        typing ? SDL_StartTextInput() : SDL_StopTextInput();
    mouseX = mouseY = scroll = 0.0f;
    // A frame without mouse events sets these axes nowhere else, so the last frame's motion would
    // otherwise linger.
    input.setAxis("mouse x", 0.0f);
    input.setAxis("mouse y", 0.0f);
    input.setAxis("mouse scrollwheel", 0.0f);
}

void SdlInputDevices::key(const SDL_KeyboardEvent& event, bool held) {
    // SDL repeats key-down while a key is held; only the first one counts as a press.
    if (event.repeat)
        return;
    if (const std::string name = keyName(event.keysym.sym); !name.empty())
        feedKey(name, held);
}

void SdlInputDevices::mouseButton(const SDL_MouseButtonEvent& event, bool held) {
    if (const int number = mouseButtonNumber(event.button); number >= 0)
        feedKey(fmt::format("mouse {}", number), held);
}

void SdlInputDevices::mouseMotion(const SDL_MouseMotionEvent& event) {
    // Screen y grows downward; the axis grows upward.
    mouseX += static_cast<float>(event.xrel) * unitsPerPixel;
    mouseY -= static_cast<float>(event.yrel) * unitsPerPixel;
    // Sends the frame's total, not this event's share: moves of 4 and then 6 pixels right set 0.4
    // and then 1.0.
    input.setAxis("mouse x", mouseX);
    input.setAxis("mouse y", mouseY);
}

void SdlInputDevices::wheel(const SDL_MouseWheelEvent& event) {
    // A flipped wheel reports its amounts negated, so the sign turns them back.
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // preciseY can be a fraction of a notch: half a notch adds 0.05.
    scroll += sign * event.preciseY * unitsPerNotch;
    input.setAxis("mouse scrollwheel", scroll);
}

void SdlInputDevices::padButton(const SDL_ControllerButtonEvent& event, bool held) {
    const int number = padButtonNumber(event.button);
    if (number < 0)
        return;
    // Creates the entry if the instance is new, so events built by hand work without an opened
    // controller.
    pads[event.which].buttons[number] = held;
    feedPadButton(number);
}

void SdlInputDevices::padAxis(const SDL_ControllerAxisEvent& event) {
    // The axis number indexes a fixed array below.
    if (event.axis >= SDL_CONTROLLER_AXIS_MAX)
        return;
    // SDL's range is -32768 to 32767, so the lowest value would fall just under -1 without the
    // clamp.
    pads[event.which].axes[event.axis] = std::clamp(static_cast<float>(event.value) / 32767.0f, -1.0f, 1.0f);
    feedSticks();
}

void SdlInputDevices::padAdded(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Opening a controller again would raise SDL's reference count, and the single close would
    // then not release it. An entry without a handle goes on and gets one, keeping its state.
    if (auto found = pads.find(instance); found != pads.end() && found->second.handle)
        return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        log::warning("Game controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle))].handle = handle;
    const char* name = SDL_GameControllerName(handle);
    log::info("Game controller connected: {}", name ? name : "unnamed");
}

void SdlInputDevices::padRemoved(SDL_JoystickID instance) {
    auto found = pads.find(instance);
    if (found == pads.end())
        return;
    if (found->second.handle)
        SDL_GameControllerClose(found->second.handle);
    // The entry has to go before the feeds below, so that they merge only the remaining pads.
    // Buttons held on this pad alone are then released and its sticks stop counting; nothing else
    // would let them go.
    pads.erase(found);
    for (int number = 0; number < padButtonCount; ++number)
        feedPadButton(number);
    feedSticks();
}

void SdlInputDevices::releaseKeys() {
    // Walks a copy, because feedKey() erases each name from heldKeys during the loop.
    for (const std::string& name : std::set<std::string>(heldKeys))
        feedKey(name, false);
}

void SdlInputDevices::feedKey(const std::string& name, bool held) {
    // A release is passed on only for a name still in heldKeys, so a key-up that arrives after
    // releaseKeys() has no effect.
    if (held) {
        heldKeys.insert(name);
        input.pressKey(name);
    } else if (heldKeys.erase(name)) {
        input.releaseKey(name);
    }
}

void SdlInputDevices::feedPadButton(int button) {
    // A button held on two pads stays held when one lets go; the release goes out once no pad
    // holds it.
    const bool held =
        std::any_of(pads.begin(), pads.end(), [button](const auto& pad) { return pad.second.buttons[button]; });
    const std::string name = fmt::format("joystick button {}", button);
    if (held)
        input.pressKey(name);
    else
        input.releaseKey(name);
}

void SdlInputDevices::feedSticks() {
    // Starting from zero means that with no pads left each axis is set back to rest.
    float leftX = 0.0f, leftY = 0.0f, rightX = 0.0f, rightY = 0.0f, leftTrigger = 0.0f, rightTrigger = 0.0f;
    for (const auto& [instance, pad] : pads) {
        const auto& a = pad.axes;
        // SDL's stick y grows downward, so it is negated to make up positive.
        const auto [lx, ly] = deadZoned(a[SDL_CONTROLLER_AXIS_LEFTX], -a[SDL_CONTROLLER_AXIS_LEFTY]);
        const auto [rx, ry] = deadZoned(a[SDL_CONTROLLER_AXIS_RIGHTX], -a[SDL_CONTROLLER_AXIS_RIGHTY]);
        // Each axis is merged on its own: sticks at (0.5, 0.3) and (-0.8, 0.1) give (-0.8, 0.3).
        leftX = larger(leftX, lx);
        leftY = larger(leftY, ly);
        rightX = larger(rightX, rx);
        rightY = larger(rightY, ry);
        // Triggers rest at 0 and only rise, so the plain maximum will do, and they get no dead
        // zone.
        leftTrigger = std::max(leftTrigger, a[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
        rightTrigger = std::max(rightTrigger, a[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    }
    input.setAxis("joystick x", leftX);
    input.setAxis("joystick y", leftY);
    input.setAxis("joystick 3rd axis", rightX);
    input.setAxis("joystick 4th axis", rightY);
    input.setAxis("joystick 5th axis", leftTrigger);
    input.setAxis("joystick 6th axis", rightTrigger);
}

} // namespace hari
