#include "app/WindowRunner.h"

#include "app/FrameTimes.h"
#include "app/Session.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlInputDevices.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowPointer.h"
#include "engine/platform/WindowUi.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewBuilder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlScreenshot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace hari::app {

namespace {

using Clock = std::chrono::steady_clock;

/// The parts of a windowed run that live while the window is open.
struct Screen {
    Screen(Window& window, World& world)
        : window(window), world(world), devices(world.input), pointer(world), ui(window, world), views(world) {}

    Window& window;
    World& world;
    SdlInputDevices devices;
    WindowPointer pointer;
    WindowUi ui;
    ViewBuilder views;
    gl::GlRenderer renderer;
    SdlAudioBackend* audio = nullptr;
    bool quit = false;

    /// Screen pixels per window coordinate of the mouse (above 1 on high-density displays).
    float pixelScale() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.sdlWindow(), &w, &h);
        return w > 0 ? static_cast<float>(window.width()) / static_cast<float>(w) : 1.0f;
    }

    bool fullscreenKey(const SDL_KeyboardEvent& key) const {
        const SDL_Keycode code = key.keysym.sym;
        return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
    }

    /// True when the pointer part of the event was taken by a widget.
    bool pointerEvent(const SDL_Event& e) {
        const float scale = pixelScale();
        const auto finger = [&](const SDL_TouchFingerEvent& f) {
            return math::Vec2(f.x * static_cast<float>(window.width()), f.y * static_cast<float>(window.height()));
        };
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            return e.button.button == SDL_BUTTON_LEFT &&
                   pointer.down(WindowPointer::mouse, math::Vec2(e.button.x, e.button.y) * scale);
        case SDL_MOUSEBUTTONUP:
            return e.button.button == SDL_BUTTON_LEFT &&
                   pointer.up(WindowPointer::mouse, math::Vec2(e.button.x, e.button.y) * scale);
        case SDL_MOUSEMOTION:
            pointer.move(WindowPointer::mouse, math::Vec2(e.motion.x, e.motion.y) * scale);
            return false;
        case SDL_FINGERDOWN:
            pointer.down(e.tfinger.fingerId, finger(e.tfinger));
            return true;
        case SDL_FINGERMOTION:
            pointer.move(e.tfinger.fingerId, finger(e.tfinger));
            return true;
        case SDL_FINGERUP:
            pointer.up(e.tfinger.fingerId, finger(e.tfinger));
            return true;
        default:
            return false;
        }
    }

    void handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            quit = true;
            return;
        }
        if (ui.handle(e))
            return;
        if (e.type == SDL_KEYDOWN && fullscreenKey(e.key)) {
            if (!e.key.repeat)
                window.toggleFullscreen();
            return;
        }
        if (pointerEvent(e))
            return;
        devices.handle(e);
    }

    void pollEvents() {
        devices.beginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        world.gui.screenWidth = window.width();
        world.gui.screenHeight = window.height();
    }

    void draw() {
        const int w = window.width(), h = window.height();
        renderer.draw(views.build(w, h), w, h, world.quality.preset());
        ui.draw();
        if (audio)
            if (const Camera* camera = world.mainCamera())
                audio->setListener(camera->gameObject().position());
    }
};

bool openAudio(Screen& screen) {
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open();
    if (!device)
        return false;
    screen.audio = device.get();
    screen.world.audio().setBackend(std::move(device));
    return true;
}

int playDemoInstead(RunOptions options) {
    std::printf("hari: no display to open a window on; playing the headless demo\n");
    std::fflush(stdout);
    options.demo = true;
    if (!options.input)
        options.input = options.assetsDir / "demo.json";
    if (!options.seconds && !options.frames)
        options.seconds = 12.0;
    return runHeadless(options);
}

/// The frame loop; returns 0, or the exit code of a file that cannot be written.
int play(Screen& screen, Session& session, const RunOptions& options) {
    const bool measured = options.screenshot || options.frameTimes;
    const bool bounded = measured || options.frames || options.seconds;
    const std::int64_t frames = bounded ? frameCount(options) : -1;
    // Vsync paces the swaps; where the driver ignores it, as offscreen ones do, waiting out
    // the rest of a display refresh keeps the game from spinning.
    const auto frameBudget = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(0.98 / static_cast<double>(screen.window.refreshRate())));
    FrameTimes times;
    double elapsed = 0.0;
    auto last = Clock::now();
    for (std::int64_t k = 1; frames < 0 || k <= frames; ++k) {
        const auto start = Clock::now();
        screen.pollEvents();
        if (screen.quit)
            break;
        const double real = std::chrono::duration<double>(start - last).count();
        last = start;
        const double dt = measured || k == 1 ? options.dt : real;
        elapsed += dt;
        runFrame(session, k, elapsed, dt);
        if (session.world->quitRequested())
            break;
        screen.draw();
        if (options.screenshot && k == frames &&
            !gl::writeScreenshot(*options.screenshot, screen.window.width(), screen.window.height()))
            return 2;
        screen.window.swap();
        if (measured) {
            screen.window.finish();
            times.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        } else {
            std::this_thread::sleep_until(start + frameBudget);
        }
    }
    if (options.frameTimes && !times.write(*options.frameTimes))
        return fail("cannot write the frame times to " + options.frameTimes->string());
    if (options.frameTimes)
        std::printf("%s\n", times.summary().c_str());
    return 0;
}

} // namespace

int runWindowed(RunOptions options) {
    if (int code = checkOptions(options))
        return code;
    const bool measured = options.screenshot || options.frameTimes;
    // A screenshot needs no screen: SDL's offscreen driver with Mesa's software GL draws it.
    if (measured && !Window::displayNamed())
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Window> window;
    if (Window::displayNamed())
        window = Window::open({.vsync = !measured});
    if (!window) {
        if (measured)
            return fail("cannot open a window for --screenshot or --frame-times");
        return playDemoInstead(std::move(options));
    }

    if (!options.ads)
        options.ads = AdMode::Overlay;
    Session session;
    if (int code = openSession(options, session))
        return code;
    Screen screen(*window, *session.world);
    openAudio(screen);
    if (int code = play(screen, session, options))
        return code;
    return closeSession(session, options);
}

} // namespace hari::app
