/*
 * Feeds hand-built SDL events to SdlInputDevices and checks what the game would read from Input
 * under its own bindings. The small builders at the top fill in just the event fields a test
 * needs, and the fixture's frame() passes them on in the order the window uses. Since devices and
 * input are members of the fixture, what one frame presses is still held in the next one until an
 * event releases it. The last test swaps the hand-built events for SDL's own queue and a virtual
 * controller, so opening and closing a device are covered too.
 */
#include "engine/platform/SdlInputDevices.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hari {
namespace {

// A held key makes SDL send further SDL_KEYDOWN events with repeat set to 1, so a repeat is built
// as a down event with that flag.
SDL_Event keyEvent(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event mouseButtonEvent(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

SDL_Event motionEvent(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// SDL gives the wheel both as whole notches and as a precise float. The cast cuts towards zero, so
// 0.5 notches would give y 0 and preciseY 0.5; the tests here pass whole notches, where both
// agree.
SDL_Event wheelEvent(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// The pad is SDL's joystick instance id. The tests that use this builder open no controller, so
// the devices have to accept button events from an id they have not seen connected.
SDL_Event padButtonEvent(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event padAxisEvent(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

SDL_Event padRemovedEvent(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// The game's own bindings, so the names the devices feed are checked against them.
class SdlInputDevicesTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is cleared here for the tests that assert on
    // its contents. If the bindings fail to load, the fatal assertion keeps the test body from
    // running.
    void SetUp() override {
        log::setEcho(false);
        log::clear();
        ASSERT_TRUE(input.loadBindings(std::filesystem::path(HARI_SOURCE_DIR) / "assets/input.json"));
    }
    // Echo is switched back on for whatever tests run later in the same process.
    void TearDown() override { log::setEcho(true); }

    // One frame as the window runs it: devices first, then the frame's events, then input.
    void frame(std::initializer_list<SDL_Event> events = {}) {
        // Called with no events, frame() still runs both beginFrame calls, and that is how a test
        // sees motion fall back to zero while held keys stay down.
        devices.beginFrame();
        for (const SDL_Event& e : events)
            devices.handle(e);
        input.beginFrame(1.0f / 60.0f);
    }

    // Declared before devices, which is built from it and writes into it; members are constructed
    // in this order and destroyed in reverse.
    Input input;
    SdlInputDevices devices{input};
};

TEST_F(SdlInputDevicesTest, KeysAndMouseButtonsFeedTheirNames) {
    struct Case {
        SDL_Event down;
        SDL_Event up;
        const char* key;
        // The bound button expected to follow the key, or null where the row checks the key name
        // alone.
        const char* button;
    };
    // Some rows pin a mapping that is easy to break. Android's back key must arrive as escape,
    // letters are asked for in lower case in some rows and as a capital R in another, and the
    // right mouse button is mouse 1 with the middle one mouse 2, although SDL numbers the middle
    // button before the right.
    const Case cases[] = {
        {keyEvent(SDLK_SPACE, true), keyEvent(SDLK_SPACE, false), "space", "Jump"},
        {keyEvent(SDLK_LCTRL, true), keyEvent(SDLK_LCTRL, false), "left ctrl", "Fire1"},
        {keyEvent(SDLK_LALT, true), keyEvent(SDLK_LALT, false), "left alt", "Fire2"},
        {keyEvent(SDLK_g, true), keyEvent(SDLK_g, false), "g", "Ghost"},
        {keyEvent(SDLK_e, true), keyEvent(SDLK_e, false), "e", "e"},
        {keyEvent(SDLK_RETURN, true), keyEvent(SDLK_RETURN, false), "return", "Submit"},
        {keyEvent(SDLK_ESCAPE, true), keyEvent(SDLK_ESCAPE, false), "escape", "Cancel"},
        {keyEvent(SDLK_AC_BACK, true), keyEvent(SDLK_AC_BACK, false), "escape", "Cancel"},
        {keyEvent(SDLK_r, true), keyEvent(SDLK_r, false), "R", nullptr},
        {keyEvent(SDLK_7, true), keyEvent(SDLK_7, false), "7", nullptr},
        {keyEvent(SDLK_F5, true), keyEvent(SDLK_F5, false), "f5", nullptr},
        {keyEvent(SDLK_PAGEDOWN, true), keyEvent(SDLK_PAGEDOWN, false), "page down", nullptr},
        {mouseButtonEvent(SDL_BUTTON_LEFT, true), mouseButtonEvent(SDL_BUTTON_LEFT, false), "mouse 0", "Fire1"},
        {mouseButtonEvent(SDL_BUTTON_RIGHT, true), mouseButtonEvent(SDL_BUTTON_RIGHT, false), "mouse 1", "Fire2"},
        {mouseButtonEvent(SDL_BUTTON_MIDDLE, true), mouseButtonEvent(SDL_BUTTON_MIDDLE, false), "mouse 2", nullptr},
    };
    // Each row takes three frames: press, nothing, release. The release also clears the way for
    // later rows, since several of them share Fire1, Fire2 or Cancel and getButtonDown reports
    // only a fresh press.
    for (const Case& c : cases) {
        frame({c.down});
        EXPECT_TRUE(input.getKeyDown(c.key)) << c.key;
        if (c.button) {
            EXPECT_TRUE(input.getButtonDown(c.button)) << c.button;
        }
        frame();
        EXPECT_TRUE(input.getKey(c.key)) << c.key << " is held until let go";
        frame({c.up});
        EXPECT_TRUE(input.getKeyUp(c.key)) << c.key;
        if (c.button) {
            EXPECT_TRUE(input.getButtonUp(c.button)) << c.button;
        }
    }
    EXPECT_FALSE(log::contains(log::Level::Error, "Input")) << "every name fed is known";
}

TEST_F(SdlInputDevicesTest, ArrowsDriveTheMoveAxesAndRepeatsAndUnknownKeysAreIgnored) {
    // Left goes down once and then repeats in the same frame, next to a key the devices have no
    // name for. The axis must still read exactly -1, and the empty log below shows that the
    // unknown key is dropped without a message.
    frame({keyEvent(SDLK_LEFT, true), keyEvent(SDLK_LEFT, true, true), keyEvent(SDLK_PRINTSCREEN, true)});
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -1.0f);
    frame({keyEvent(SDLK_UP, true)});
    EXPECT_FLOAT_EQ(input.getAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(log::entries().empty());
}

TEST_F(SdlInputDevicesTest, LosingTheFocusLetsGoOfHeldKeys) {
    frame({keyEvent(SDLK_d, true), mouseButtonEvent(SDL_BUTTON_LEFT, true)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up event is sent here. The focus event alone has to produce the
    // releases, in the same frame, or a key let go while another window has the focus would stay
    // held.
    frame({focus});
    EXPECT_TRUE(input.getKeyUp("d"));
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(SdlInputDevicesTest, MouseMotionAndWheelCountPerFrame) {
    // Motion adds up within a frame at 0.1 per pixel and 0.1 per notch: 10 + 5 pixels read 1.5,
    // and 1 + 2 notches read 0.3. SDL counts y downwards, so -20 reads +2.
    frame({motionEvent(10, -20), motionEvent(5, 0), wheelEvent(1.0f), wheelEvent(2.0f)});
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 2.0f) << "moving up reads positive";
    EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.3f);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f) << "a frame without motion reads zero";
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
    frame({wheelEvent(-1.0f)});
    EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), -0.1f);
}

TEST_F(SdlInputDevicesTest, PadButtonsFeedTheGameBindings) {
    struct Case {
        SDL_GameControllerButton pad;
        // One pad button can feed several bindings at once, and each of them must see the press
        // and the release.
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {"Fire1", "A", "Submit"}},
        {SDL_CONTROLLER_BUTTON_B, {"Fire2", "Cancel"}},
        {SDL_CONTROLLER_BUTTON_X, {"Ghost"}},
        {SDL_CONTROLLER_BUTTON_Y, {"Jump"}},
    };
    for (const Case& c : cases) {
        frame({padButtonEvent(7, c.pad, true)});
        for (const char* button : c.buttons)
            EXPECT_TRUE(input.getButtonDown(button)) << button;
        frame({padButtonEvent(7, c.pad, false)});
        for (const char* button : c.buttons)
            EXPECT_TRUE(input.getButtonUp(button)) << button;
    }
    frame({padButtonEvent(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1.0f) << "the d-pad moves too";
}

TEST_F(SdlInputDevicesTest, SticksDriveMoveAndLookAxesPastTheDeadZone) {
    struct Case {
        float x, y;             // SDL's stick, y down
        float expectX, expectY; // the axes, y up
    };
    // Travel beyond the dead zone is stretched back over the full range, so the axis starts from 0
    // at the edge and still reaches 1. With the 0.2 that the pad removal test below writes out,
    // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    const float past = (0.6f - SdlInputDevices::stickDeadZone) / (1.0f - SdlInputDevices::stickDeadZone);
    const Case cases[] = {
        {0.1f, -0.1f, 0.0f, 0.0f},
        {0.6f, 0.0f, past, 0.0f},
        {0.0f, -1.0f, 0.0f, 1.0f},
        {0.0f, 0.6f, 0.0f, -past},
    };
    for (const Case& c : cases) {
        // All four axes are sent every time, so a row overwrites the one before it and needs no
        // reset. Both sticks get the same position because the left one drives the move axes and
        // the right one the look axes.
        frame({padAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, c.x), padAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, c.y),
               padAxisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, c.x), padAxisEvent(1, SDL_CONTROLLER_AXIS_RIGHTY, c.y)});
        EXPECT_NEAR(input.getAxisRaw("Horizontal"), c.expectX, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(input.getAxisRaw("Vertical"), c.expectY, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(input.getAxis("Mouse X"), c.expectX, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(input.getAxis("Mouse Y"), c.expectY, 1e-3f) << c.x << "," << c.y;
    }
    // Mouse Y is fed by mouse motion, which lasts one frame, and by the stick, which sends no
    // event while it rests in one place. Clearing the axis each frame must therefore not wipe the
    // stick's part.
    frame();
    EXPECT_NEAR(input.getAxis("Mouse Y"), -past, 1e-3f) << "a stick held still keeps its value";
}

TEST_F(SdlInputDevicesTest, ARemovedPadLetsGoOfWhatItHeldButNotOfAnotherPad) {
    frame({padButtonEvent(1, SDL_CONTROLLER_BUTTON_A, true), padButtonEvent(2, SDL_CONTROLLER_BUTTON_A, true),
           padAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, 1.0f), padAxisEvent(2, SDL_CONTROLLER_AXIS_LEFTX, -0.5f)});
    // The larger deflection wins and the two are not added: pad 2 reads -0.375 past its dead zone,
    // so a sum would give 0.625.
    EXPECT_NEAR(input.getAxisRaw("Horizontal"), 1.0f, 1e-3f) << "the pad pushed furthest";
    frame({padButtonEvent(1, SDL_CONTROLLER_BUTTON_A, false), padRemovedEvent(1)});
    EXPECT_TRUE(input.getButton("Fire1")) << "the other pad still holds A";
    EXPECT_NEAR(input.getAxisRaw("Horizontal"), -(0.5f - 0.2f) / 0.8f, 1e-3f);
    // Pad 2 never sends a release for A or a centred stick, so the removal itself has to let go of
    // both.
    frame({padRemovedEvent(2)});
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
}

// SDL's virtual controller goes through the real open, mapping and event path.
TEST_F(SdlInputDevicesTest, AConnectedControllerIsOpenedReadAndClosedOnRemoval) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Does the same as frame(), but drains SDL's real queue, which also carries the events for a
    // controller that is connected or removed.
    const auto pump = [this] {
        devices.beginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            devices.handle(e);
        input.beginFrame(1.0f / 60.0f);
    };
    pump();
    EXPECT_TRUE(log::contains(log::Level::Info, "Game controller connected"));
    // SDL finds a joystick by instance id only once it has been opened, so a non-null result shows
    // that the first pump opened the device.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, 1);
    // The lowest 16-bit value, one beyond what padAxisEvent can produce. It must still read as
    // exactly -1, not slightly past it.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // A virtual joystick's new state turns into events only when SDL updates its joysticks, so
    // this comes before the pump that reads them.
    SDL_JoystickUpdate();
    pump();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -1.0f);

    // Y and the stick are still held when the controller goes, so the next pump has to release
    // both.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_TRUE(input.getButtonUp("Jump"));
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
} // namespace hari
