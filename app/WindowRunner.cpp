#include "app/WindowRunner.h"

#include "app/FrameRate.h"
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
        : window(window), ui(window, world), events(window, world, ui), renderer(std::make_unique<gl::GlRenderer>()),
          presenter(window, world, *renderer, ui) {}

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

/// How long a frame of a window that keeps to `rate` frames a second may take before the
/// next begins. Vsync paces the swaps; where the driver ignores it, as offscreen ones do,
/// waiting out the rest of the frame keeps the game from spinning. The wait ends a little
/// early so that a display refreshing at the rate itself is not missed by a hair.
Clock::duration frameBudget(int rate, int refresh, const RunOptions& options) {
    double seconds = 0.98 / static_cast<double>(std::min(rate, refresh));
    // A recording advances --dt a frame, so on a faster display its frames wait out --dt
    // too and the game keeps to real time.
    if (options.record)
        seconds = std::max(seconds, options.dt);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/// While nothing drawn can be seen (minimised, or in a phone's background) the loop sleeps
/// on the event queue; a phone forbids drawing there, and it spares the battery. False when
/// the window closed meanwhile.
bool waitWhileHidden(Screen& screen) {
    while (screen.events.isHidden()) {
        SDL_WaitEventTimeout(nullptr, 250);
        if (!screen.events.poll())
            return false;
    }
    return true;
}

/// The frame loop; returns 0, or the exit code of a file that cannot be written.
int play(Screen& screen, Session& session, const RunOptions& options) {
    const bool measured = options.screenshot || options.frameTimes;
    const bool bounded = measured || options.frames || options.seconds;
    const std::int64_t frames = bounded ? frameCount(options) : -1;
    const int refresh = screen.window.refreshRate();
    FrameTimes times;
    double elapsed = 0.0;
    auto last = Clock::now();
    for (std::int64_t k = 1; frames < 0 || k <= frames; ++k) {
        auto start = Clock::now();
        if (!screen.events.poll())
            break;
        // The time away is no time of the game's: the first frame back is one frame long.
        const bool woke = !measured && screen.events.isHidden();
        if (woke && !waitWhileHidden(screen))
            break;
        if (woke)
            start = Clock::now();
        const double real = std::chrono::duration<double>(start - last).count();
        last = start;
        // A recording is replayed headless frame by frame, so each frame advances the same --dt.
        const double dt = measured || options.record || k == 1 || woke ? options.dt : real;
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
            // Read each frame: the player may change the choice in Options while playing.
            const int rate = targetFrameRate(options.fps, session.world->prefs());
            std::this_thread::sleep_until(start + frameBudget(rate, refresh, options));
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
        window = Window::open({.width = options.screen ? options.screen->width : 1280,
                               .height = options.screen ? options.screen->height : 720,
                               .vsync = !measured,
                               .es = options.gles});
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
        session.timeline->routePointers([&events = screen.events](InputTimeline::PointerAction action, int finger,
                                                                  float x,
                                                                  float y) { events.apply(action, finger, x, y); });
    openAudio(*session.world);
    if (int code = play(screen, session, options))
        return code;
    return closeSession(session, options);
}

} // namespace hari::app
