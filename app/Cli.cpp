/*
 * Reads the command line and hands the result to a scene check, a headless run or a windowed run.
 * The flags are bound to fields of run and to a few local variables, so cli.parse fills these in
 * and applies the check attached to each flag. Rules that span several flags are tested inside the
 * same try, so a breach ends like any parse error, with a message and exit code 2. The types are
 * registered next, and for a run the values kept as text are then converted and laid over the
 * defaults.
 */
#include "app/Cli.h"

#include "app/FlagRanges.h"
#include "app/HeadlessRunner.h"
#include "app/Paths.h"
#include "app/Validator.h"
#include "app/WindowRunner.h"
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <string_view>

namespace hari::app {

int runCli(int argc, char** argv) {
    CLI::App cli("Hari: a third-person story game of school days, ghosts and fights.", "hari");
    cli.require_subcommand(1);

    // Defaults go in before parsing, because an option that is not given leaves its variable as it
    // was.
    const std::filesystem::path root = resourceRoot();
    RunOptions run;
    run.scenesDir = root / "scenes";
    run.assetsDir = root / "assets";
    run.dataDir = defaultDataDir();
    // Held as text until parsing is over; one that is still empty leaves the default in run alone.
    std::string scenesDir, dataDir;
    bool headless = false;
    CLI::App* runCommand =
        cli.add_subcommand("run", "Play the game in a window (the headless demo where there is no display)");
    runCommand->add_flag("--headless", headless, "Run without a window");
    runCommand->add_option("--scene", run.scene, "Start scene: a build-list name or a scene file");
    runCommand->add_option("--scenes", scenesDir, "Scenes folder with its own build.json and templates")
        ->check(CLI::ExistingDirectory);
    // The lower bound itself is excluded, so 0 is refused and 0.5 passes.
    auto* seconds = runCommand->add_option("--seconds", run.seconds, "Seconds of real time to run (default 10)")
                        ->check(numberIn(0.0, maxRunSeconds, false));
    auto* frames = runCommand->add_option("--frames", run.frames, "Frames to run")->check(countUpTo(maxRunFrames));
    // Both set the length of the run, so giving the two together is a parse error.
    seconds->excludes(frames);
    runCommand->add_option("--dt", run.dt, "Real seconds per frame (default 1/60)")
        ->check(numberIn(minFrameSeconds, maxFrameSeconds, true));
    runCommand->add_option("--seed", run.seed, "Seed of the random generator (default 1)");
    runCommand->add_option("--input", run.input, "Input timeline (JSON)")->check(CLI::ExistingFile);
    runCommand->add_option("--dump", run.dump, "Write the final state as JSON to this file");
    runCommand->add_option("--record", run.record,
                           "Write what is done to the game, frame by frame, as an input timeline to this file");
    runCommand->add_option("--data-dir", dataDir, "Folder of the preference store");
    runCommand->add_option("--pref", run.prefs, "Set a stored value first: KEY=3, KEY=s:text, KEY=f:1.5");
    runCommand->add_flag("--demo", run.demo, "Print what each scene shows as it loads");
    runCommand->add_option("--quality", run.quality, "Quality preset to start with, by index in assets/quality.json");
    auto* screenshot =
        runCommand->add_option("--screenshot", run.screenshot, "Windowed: write the last frame as a PNG to this file");
    auto* frameTimes = runCommand->add_option("--frame-times", run.frameTimes,
                                              "Windowed: write each frame's time in milliseconds to this file");

    std::string ads;
    runCommand
        ->add_option("--ads", ads,
                     "How advertisements end: watched, skipped or none (default: on screen in a window, "
                     "watched headless)")
        ->check(CLI::IsMember({"watched", "skipped", "none"}));
    runCommand->add_flag("--offline", run.offline, "Read the network as unreachable");
    runCommand->add_flag("--gles", run.gles,
                         "Windowed: draw through OpenGL ES 3.0, as a phone does (also HARI_GLES=1)");
    runCommand->add_option("--fps", run.fps, "Frames a second, 30 or 60 (default: the stored choice, else 60)")
        ->check(CLI::IsMember({30, 60}));
    std::string screen, safeArea;
    runCommand->add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check(screenSizeCheck());
    runCommand->add_option("--safe-area", safeArea, "Pixels a notch or rounded corners cover at each edge: L,T,R,B")
        ->check(safeAreaCheck());

    std::string validateDir = (root / "scenes").string();
    CLI::App* validate = cli.add_subcommand("validate", "Check every scene and template of a scenes folder");
    validate->add_option("DIR", validateDir, "Scenes folder (default: the bundled scenes)");
    bool strict = false;
    validate->add_flag("--strict", strict,
                       "Also fail when a registered component class is used by no scene or template");

    try {
        cli.parse(argc, argv);
        // An option tests true when it was given on the command line.
        if (headless && (*screenshot || *frameTimes))
            throw CLI::ValidationError("--screenshot and --frame-times need a window, not --headless");
        if (std::string error = frameBudgetError(run); !error.empty())
            throw CLI::ValidationError(error);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it is caught ahead of the broader handler; the
        // other way round, --help would end as an error with code 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "hari: %s (see hari --help)\n", e.what());
        return 2;
    }

    // Done ahead of the branch, so both commands work with the same registered types.
    registerEngineTypes();
    game::registerGameTypes();
    // DIR changes only the scenes folder; the assets still come from the resource root.
    if (*validate)
        return validateScenes(validateDir, run.assetsDir, strict);
    if (!scenesDir.empty())
        run.scenesDir = scenesDir;
    if (!dataDir.empty())
        run.dataDir = dataDir;
    if (!ads.empty())
        run.ads = adModeNamed(ads);
    if (!screen.empty())
        run.screen = screenSizeNamed(screen);
    // safeAreaCheck has already run this same parse on the text, so the result holds a value here.
    if (!safeArea.empty())
        run.safeArea = *SafeArea::parse(safeArea);
    // The variable can only switch this on: any value but 1 leaves what --gles chose.
    if (const char* gles = std::getenv("HARI_GLES"); gles && std::string_view(gles) == "1")
        run.gles = true;
    if (run.demo) {
        if (!run.input)
            run.input = run.assetsDir / "demo.json";
        // This length is set after the frame budget was checked, yet stays inside it: even the
        // smallest --dt, 0.000001, makes 56 million frames of the 1 billion allowed.
        if (!run.seconds && !run.frames)
            run.seconds = 56.0;
    }
    return headless ? runHeadless(run) : runWindowed(run);
}

} // namespace hari::app
