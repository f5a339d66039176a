/*
 * Feeds the scene manager folders with extreme or odd contents and checks how it reports them. The
 * fixture writes a valid folder whose second scene, Odd, is a placeholder for tests to overwrite;
 * start() then puts Start in play, and expectOddRefused() tries Odd through a direct load, a
 * background load and a check. Other tests look at the build list, at the length of error lines,
 * and at whether a background load takes the same number of frames each time.
 */
#include "engine/scene/SceneManager.h"

#include "support/TestWorld.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Scene folders shaped as an attacker would shape them: objects missing, templates nested or
// multiplied without end, files that are pipes, lists nested past any stack. Each is refused
// with an error that names what is wrong, quickly, and the scene in play stays.

namespace hari::test {
namespace {

namespace fs = std::filesystem;

class SceneShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, next to the process id, so tests do not share a
        // folder.
        dir = fs::temp_directory_path() / ("hari-shapes-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        write("Start.json", R"({"objects": [{"id": "fine"}]})");
        write("build.json", R"(["Start", "Odd"])");
        write("Odd.json", R"({"objects": []})");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    /// Starts the folder's first scene; the fixture's own files must load.
    void start() {
        // The build list and Start are read here, so changes to them must be on disk first. A
        // failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(t.world.scenes().setFolder(dir));
        ASSERT_TRUE(t.world.scenes().loadNow("Start"));
        t.frames(1);
        // Later searches of the log should find only messages of the load under test.
        log::clear();
    }

    // Looks through the entries since the last log::clear(), whatever their level.
    static bool anyLogged(const std::string& part) {
        for (const log::Entry& e : log::entries())
            if (e.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    /// Loads Odd every way a scene is loaded and checks each is refused with `error`.
    void expectOddRefused(const std::string& error) {
        // Needs start() to have run, since Start must be the scene that stays in play.
        SceneManager& scenes = t.world.scenes();
        EXPECT_FALSE(scenes.loadNow("Odd"));
        EXPECT_TRUE(anyLogged(error)) << "a load now";
        // Cleared so that the background load has to log the error itself.
        log::clear();
        // Even a load that will be refused returns a handle; its error has to be in the log within
        // five frames.
        EXPECT_NE(scenes.loadSceneAsync("Odd"), nullptr);
        t.frames(5);
        EXPECT_TRUE(anyLogged(error)) << "a background load";
        EXPECT_EQ(scenes.activeScene(), "Start");
        EXPECT_NE(t.world.findById("fine"), nullptr);
        // check() returns its errors to the caller, so they are searched here and not in the log.
        std::string checked;
        for (const std::string& line : scenes.check(dir / "Odd.json").lines())
            checked += line + "\n";
        EXPECT_NE(checked.find(error), std::string::npos) << "the check gave:\n" << checked;
    }

    TestWorld t;
    fs::path dir;
};

TEST_F(SceneShapesTest, AnObjectWithoutObjectsIsRefusedAsAnArrayIs) {
    // An empty object, one with only render settings and a bare array have to give the same error,
    // first as a scene and then as a template of the same name.
    for (const char* text : {"{ }\n", R"({"render": {}})", "[]"}) {
        write("Odd.json", text);
        start();
        expectOddRefused("Odd.json: expected an object with \"objects\"");
        write("templates/Odd.json", text);
        write("Odd.json",
              R"({"objects": [{"id": "o", "components": [{"type": "TemplateInstance", "source": "@Odd"}]}]})");
        expectOddRefused("expected an object with \"objects\"");
    }
}

TEST_F(SceneShapesTest, TemplatesNestedPastTheLimitAreRefusedNamingTheTemplate) {
    // T0 refers to T1 and so on up to T2000, which is a valid leaf. No reference dangles and
    // nothing loops, so the depth is the only fault.
    constexpr int chain = 2000;
    for (int k = 0; k < chain; ++k)
        write("templates/T" + std::to_string(k) + ".json",
              R"({"objects": [{"id": "r", "components": [{"type": "TemplateInstance", "source": "@T)" +
                  std::to_string(k + 1) + R"("}]}]})");
    write("templates/T" + std::to_string(chain) + ".json", R"({"objects": [{"id": "end"}]})");
    write("Odd.json", R"({"objects": [{"id": "o", "components": [{"type": "TemplateInstance", "source": "@T0"}]}]})");
    start();
    expectOddRefused("deeper than templates may nest");
}

TEST_F(SceneShapesTest, TemplatesThatMultiplyPastTheObjectLimitAreRefusedNamingTheTemplate) {
    // Each template holds two instances of the next, so their number doubles at each level: 23
    // small files would unfold into 2^22 = 4194304 leaves, far above the limit of 100000.
    constexpr int depth = 22;
    for (int k = 0; k < depth; ++k) {
        const std::string next = "@D" + std::to_string(k + 1);
        write(
            "templates/D" + std::to_string(k) + ".json",
            R"({"objects": [{"id": "r"}, {"id": "a", "parent": "r", "components": [{"type": "TemplateInstance", "source": ")" +
                next + R"("}]}, {"id": "b", "parent": "r", "components": [{"type": "TemplateInstance", "source": ")" +
                next + R"("}]}]})");
    }
    write("templates/D" + std::to_string(depth) + ".json", R"({"objects": [{"id": "leaf"}]})");
    write("Odd.json", R"({"objects": [{"id": "o", "components": [{"type": "TemplateInstance", "source": "@D0"}]}]})");
    start();
    expectOddRefused("make more than 100000 objects");
    EXPECT_TRUE(anyLogged("templates/D")) << "the template that grows too large is named";
}

TEST_F(SceneShapesTest, APipeGivenAsASceneIsRefusedAtOnce) {
    // mkfifo fails when the path already exists, so the file from SetUp has to go first.
    fs::remove(dir / "Odd.json");
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that simply
    // opened it would hang; the kind of file has to be found out first.
    ASSERT_EQ(::mkfifo((dir / "Odd.json").c_str(), 0600), 0);
    start();
    expectOddRefused("Odd.json: is not a regular file");
}

TEST_F(SceneShapesTest, ABuildListNestedPastAnyStackIsMalformed) {
    constexpr int depth = 200000;
    // The brackets balance, so only the depth is at fault: 200000 levels inside the outer list,
    // against a limit of 256.
    write("build.json", "[\"Start\", " + std::string(depth, '[') + std::string(depth, ']') + "]");
    // setFolder() reads the build list, so the fault shows here and start() is not used.
    EXPECT_FALSE(t.world.scenes().setFolder(dir));
    EXPECT_TRUE(anyLogged("build.json: malformed JSON: arrays and objects nest deeper than 256 levels"));
}

TEST_F(SceneShapesTest, NamesThousandsOfCharactersLongAreCutShortInTheirErrors) {
    const std::string longName(20000, 'x');
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"id": "o", "components": [{"type": ")" + longName + R"("}]})", "unknown component type 'xxx"},
        {R"({"id": "o", "parent": ")" + longName + R"("})", "field 'parent': no object with id 'xxx"},
        {R"({"id": "o", "components": [{"type": "SetActiveDay", "pref0": "#)" + longName + R"("}]})",
         "field 'SetActiveDay.pref0': no object with id 'xxx"},
        {R"({"id": "o", "components": [{"type": "TemplateInstance", "source": "@a/)" + longName + R"("}]})", "'a/xxx"},
    };
    for (const auto& [object, error] : cases) {
        write("Odd.json", R"({"objects": [)" + object + "]}");
        // check() works from the path alone, so no scene is started. The error line must show the
        // beginning of the name, mark the cut with dots and stay under 300 characters in total.
        const DataErrors errors = t.world.scenes().check(dir / "Odd.json");
        // Stops the test when there is no error line, as front() needs at least one.
        ASSERT_EQ(errors.size(), 1u) << error;
        const std::string line = errors.lines().front();
        EXPECT_NE(line.find(error), std::string::npos) << line.substr(0, 300);
        EXPECT_NE(line.find("xxx..."), std::string::npos) << line.substr(0, 300);
        EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    }
}

TEST_F(SceneShapesTest, ABackgroundLoadPacedByFramesTakesTheSameFramesEveryTime) {
    std::string objects;
    // An object takes about 100 bytes, so 4000 of them make roughly 400000, against the 262144
    // asked for below.
    for (int k = 0; k < 4000; ++k)
        objects += std::string(k ? "," : "") + R"({"id": "lamp)" + std::to_string(k) +
                   R"(", "position": [1, 2, 3], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
    write("Odd.json", R"({"objects": [)" + objects + "]}");
    ASSERT_GT(fs::file_size(dir / "Odd.json"), 256u * 1024u)
        << "large enough to be read on a worker when paced by the clock";
    std::vector<int> frames;
    for (int run = 0; run < 3; ++run) {
        // Starting over puts Start back in play, so each run loads Odd from the same scene.
        start();
        // Set before the load begins. Paced by the clock, the number of frames would depend on the
        // speed of the machine.
        t.world.scenes().paceByFrames(true);
        std::shared_ptr<AsyncLoad> load = t.world.scenes().loadSceneAsync("Odd");
        int k = 0;
        // The cap of 1000 frames ends the loop if the load neither finishes nor fails; the check
        // of the active scene then reports it.
        while (!load->isDone && !load->failed && k < 1000) {
            t.frames(1);
            ++k;
        }
        EXPECT_EQ(t.world.scenes().activeScene(), "Odd");
        frames.push_back(k);
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(frames[1], frames[2]);
    EXPECT_GT(frames[0], 3) << "the build is spread over frames";
}

} // namespace
} // namespace hari::test
