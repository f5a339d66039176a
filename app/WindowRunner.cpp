#include "app/WindowRunner.h"

#include "app/FrameTimes.h"
#include "app/Session.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/platform/WindowUi.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlScreenshot.h"

#include <algorithm>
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
        : window(window), ui(window, world), events(window, world, ui),
          renderer(std::make_unique<gl::GlRenderer>()), presenter(window, world, *renderer, ui) {}

    Window& window;
    WindowUi ui;
    WindowEvents events;
    std::unique_ptr<Renderer> renderer;
    WindowPresenter presenter;
};

void openAudio(World& world) {
    if (std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open())
        world.audio().setBackend(std::move(device));
}

int playDemoInstead(RunOptions options, Session& session) {
    std::printf("hari: no display to open a window on; playing the headless demo\n");
    std::fflush(stdout);
    options.demo = true;
    if (!options.input) {
        options.input = options.assetsDir / "demo.json";
        if (int code = readTimeline(*options.input, session))
            return code;
    }
    if (!options.seconds && !options.frames)
        options.seconds = 56.0;
    return runHeadless(options, session);
}

/// The frame loop; returns 0, or the exit code of a file that cannot be written.
int play(Screen& screen, Session& session, const RunOptions& options) {
    const bool measured = options.screenshot || options.frameTimes;
    const bool bounded = measured || options.frames || options.seconds;
    const std::int64_t frames = bounded ? frameCount(options) : -1;
    // Vsync paces the swaps; where the driver ignores it, as offscreen ones do, waiting out
    // the rest of a display refresh keeps the game from spinning.
    // A recording advances --dt a frame, so on a faster display its frames wait out --dt
    // too and the game keeps to real time.
    const double refresh = 0.98 / static_cast<double>(screen.window.refreshRate());
    const auto frameBudget = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.record ? std::max(refresh, options.dt) : refresh));
    FrameTimes times;
    double elapsed = 0.0;
    auto last = Clock::now();
    for (std::int64_t k = 1; frames < 0 || k <= frames; ++k) {
        const auto start = Clock::now();
        if (!screen.events.poll())
            break;
        const double real = std::chrono::duration<double>(start - last).count();
        last = start;
        // A recording is replayed headless frame by frame, so each frame advances the same --dt.
        const double dt = measured || options.record || k == 1 ? options.dt : real;
        elapsed += dt;
        runFrame(session, k, elapsed, dt);
        if (session.world->quitRequested())
            break;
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
    Session session;
    if (int code = prepareSession(options, session))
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
        return playDemoInstead(std::move(options), session);
    }

    if (!options.ads)
        options.ads = AdMode::Overlay;
    if (int code = openSession(options, session))
        return code;
    Screen screen(*window, *session.world);
    // The timeline's clicks and taps go through the window's own event queue, as the mouse's
    // and a finger's.
    if (session.timeline)
        session.timeline->routePointers(
            [&events = screen.events](InputTimeline::PointerAction action, int finger, float x, float y) {
                events.apply(action, finger, x, y);
            });
    openAudio(*session.world);
    if (int code = play(screen, session, options))
        return code;
    return closeSession(session, options);
}

} // namespace hari::app
