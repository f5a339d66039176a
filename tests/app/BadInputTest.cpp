/*
 * Runs the `hari` program as a child process with broken files, flags and stores, and checks the
 * exit code and the text it leaves on stderr. Tests build a command line, `hari()` or a local
 * `run` lambda passes it to the shell, and the resulting `Result` is compared directly or through
 * `expectRefused`. The expected codes carry meaning: 1 for faults in scenes or found by the check,
 * 2 for faults that stop a run earlier or in its input, 3 for stored values that were lost. State
 * passes between runs only through the test's own folder, so tests that need an existing store
 * play one good run first.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Bad files and flags given to the `hari` command: each ends in a readable error and an exit
// code, never an abort, a hang or a silent success.

namespace {

namespace fs = std::filesystem;

// The path is joined by literal concatenation, so `HARI_FIXTURES_DIR` has to expand to a string
// literal; the same holds where tests write it directly before "/cli/good".
const std::string fixtures = HARI_FIXTURES_DIR "/out-of-range";

// Outcome of one child process. The code stays -1 when the process did not end by a normal exit, a
// value no expected code uses, so an abnormal end cannot pass for a refusal.
struct Result {
    int code = -1;
    std::string err;
};

// Gives each test a scratch folder for the store, dumps, captured stderr and built game copies.
class BadInputTest : public ::testing::Test {
protected:
    // The process id and test name together keep folders apart when tests run in parallel
    // processes. Removing the folder first clears leftovers of an earlier process that had the
    // same id and was stopped before `TearDown`.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hari-bad-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program through the shell, so `args` is shell text: quotes in it are honoured and
    // paths with spaces would split. Standard input is /dev/null, so nothing can wait for a key,
    // and stderr.txt is overwritten by each call.
    Result hari(const std::string& args) {
        const fs::path err = dir / "stderr.txt";
        // Only `run` commands get a data folder. It is the same folder for the whole test, so a
        // second run sees what the first one stored.
        const std::string store = args.starts_with("run") ? " --data-dir " + (dir / "data").string() : "";
        const std::string command =
            std::string(HARI_BINARY) + " " + args + store + " >/dev/null 2>" + err.string() + " </dev/null";
        // `std::system` returns a wait status, not the exit code; the macros below unpack it.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(err)};
    }

    // Reads in binary so that bytes compare exactly. A file that cannot be opened yields an empty
    // string, which then fails the search for the expected text.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

// One row of a refusal table. `error` is only a part of the expected message, so wording around it
// may change freely.
struct Case {
    std::string args;
    int code;
    std::string error;
};

// Uses EXPECT checks, so one failing row does not hide the rows after it. `args` serves here only
// as a label; some callers pass a file name or an empty string instead of the real command.
void expectRefused(const Case& c, const Result& r) {
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << "\n" << r.err;
}

// The numbers fail while the JSON is being parsed, before a field is looked at, hence "malformed
// JSON". The code depends on which file is at fault: 1 for a scene, 2 for the build list or the
// timeline, and 1 from `validate`. Scene Lit's message must name Huge.json, the file with the
// fault, not the scene asked for.
TEST_F(BadInputTest, NumbersBeyondADoubleAreLoadErrorsNamingTheFile) {
    const std::string run = "run --headless --frames 1 --scenes " + fixtures + "/scenes";
    const std::vector<Case> cases{
        {run + " --scene Room", 1, "Room.json: malformed JSON"},
        {run + " --scene Lit", 1, "Huge.json: malformed JSON"},
        {"run --headless --frames 1 --scenes " + fixtures + "/badbuild", 2, "build.json: malformed JSON"},
        {run + " --input " + fixtures + "/huge-time.json", 2, "huge-time.json: malformed JSON"},
        {"validate " + fixtures + "/scenes", 1, "Huge.json: malformed JSON"},
    };
    for (const Case& c : cases)
        expectRefused(c, hari(c.args));
}

// These numbers parse but do not fit their field. 18446744073709551615 is the largest unsigned
// 64-bit value and would turn into -1 if it were simply narrowed to a signed 32-bit integer, so
// the test insists on a refusal that quotes the number as written.
TEST_F(BadInputTest, ValuesOutsideTheirFieldsRangeAreLoadErrorsNamingFieldAndRange) {
    const std::string run = "run --headless --frames 1 --scenes " + fixtures + "/scenes";
    const std::vector<Case> cases{
        {run + " --scene Wide", 1,
         "object 'day', field 'SetActiveDay.hari': 18446744073709551615 is out of the 32-bit range (from -2147483648 "
         "to 2147483647)"},
        {run + " --scene Enum", 1, "field 'MeshRenderer.shape': no member numbered 18446744073709551615"},
        {run + " --scene TinyLoop", 1, "field 'ClipAnimation.clips': element 0: length: must be from 0.001 to 1e+06"},
        {run + " --input " + fixtures + "/wide-frame.json", 2,
         "\"frame\" must be a frame number from 0 to 9223372036854775807"},
    };
    for (const Case& c : cases)
        expectRefused(c, hari(c.args));
}

// Covers values that number parsers tend to accept, such as nan and inf, besides plain range
// errors. In the last row each flag is within its own range, but together they ask for 1e7 / 1e-6
// = 1e13 frames, far above the limit of 1e9, so the product has to be checked as well.
TEST_F(BadInputTest, NumericFlagsOutsideTheirRangeAreRefusedInOneShortLine) {
    const std::vector<Case> cases{
        {"run --headless --seconds nan", 2, "--seconds: 'nan' is not a number above 0 to 10000000"},
        {"run --headless --seconds 1e300", 2, "'1e300' is not a number above 0 to 10000000"},
        {"run --headless --seconds inf", 2, "'inf' is not a number"},
        {"run --headless --seconds -1", 2, "'-1' is not a number"},
        {"run --headless --dt 1e-300", 2, "--dt: '1e-300' is not a number from 1e-06 to 1"},
        {"run --headless --dt nan", 2, "'nan' is not a number"},
        {"run --headless --frames 99999999999999999999", 2,
         "--frames: '99999999999999999999' is not a whole number from 0 to 1000000000"},
        {"run --headless --frames -3", 2, "'-3' is not a whole number"},
        {"run --headless --seconds 1e7 --dt 1e-6", 2, "more than the 1000000000 a run may have"},
    };
    for (const Case& c : cases) {
        const Result r = hari(c.args);
        expectRefused(c, r);
        // Exactly one newline means the error is a single finished line, with no usage text after
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
        EXPECT_LT(r.err.size(), 200u) << c.args << "\n" << r.err;
    }
}

// The bytes FF and FE never occur in UTF-8. Each has to come out as the replacement character
// U+FFFD, encoded EF BF BD, in the key as well as in the value. The single quotes carry the raw
// bytes through the shell.
TEST_F(BadInputTest, TheDumpReplacesBytesThatAreNotUtf8AndIsAlwaysWritten) {
    const fs::path dump = dir / "dump.json";
    const Result r =
        hari("run --headless --frames 1 --scenes " HARI_FIXTURES_DIR "/cli/good --pref 'Key\xff=s:v\xfe' --dump " +
             dump.string());
    ASSERT_EQ(r.code, 0) << r.err;
    // Parsing is a check in itself: the JSON library throws on invalid UTF-8, so a raw byte left
    // in the dump fails the test here.
    const nlohmann::json d = nlohmann::json::parse(read(dump));
    EXPECT_EQ(d["prefs"]["Key\xEF\xBF\xBD"]["value"], "v\xEF\xBF\xBD");
}

// On Linux /dev/full opens normally and fails on writing with "no space left". The error therefore
// shows only if the program checks the write or flush, not just the opening.
TEST_F(BadInputTest, ADumpThatCannotBeWrittenIsAnError) {
    const Result r = hari("run --headless --frames 1 --scenes " HARI_FIXTURES_DIR "/cli/good --dump /dev/full");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot write the dump to /dev/full"), std::string::npos) << r.err;
}

TEST_F(BadInputTest, AStoreLockedForTheWholeRunIsReportedAndTheExitCodeSaysSo) {
    const std::string run = "run --headless --frames 30 --scenes " HARI_FIXTURES_DIR "/cli/good";
    // The store has to exist before the second connection opens it, otherwise there would be no
    // table or file of the program's own to lock.
    ASSERT_EQ(hari(run).code, 0) << "a first run creates the store";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // An immediate transaction takes SQLite's write lock while leaving readers alone. It stays
    // open across the whole child run below, so waiting for the lock to clear cannot help the
    // program.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Result r = hari(run + " --pref Day=5");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("could not be written to"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("database is locked) and are lost"), std::string::npos) << r.err;
}

// A copy of the game's data in which `file` under assets/ ("input.json", "textures/grass.png")
// holds `text`: the scenes and everything else are links to the bundled ones.
fs::path gameWith(const fs::path& root, const fs::path& file, const std::string& text) {
    const fs::path source(HARI_SOURCE_DIR);
    // `remove_all` deletes symbolic links without following them, so clearing an earlier copy
    // never touches the bundled files behind them.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::create_directory_symlink(source / "scenes", root / "scenes");
    fs::path from = source / "assets", to = root / "assets";
    // Walks down the path one step at a time, linking the neighbours of each step and leaving out
    // the step itself. For "textures/grass.png" the first round links everything in assets except
    // textures, and the second makes a real textures folder and links everything in it except
    // grass.png.
    for (const fs::path& step : file) {
        fs::create_directory(to);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != step)
                fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= step;
        to /= step;
    }
    // `to` now names the file itself. As no link was made under that name, this creates a new
    // file; writing through a link would overwrite the bundled one.
    std::ofstream(to) << text;
    return root;
}

// The signature and header chunk of a PNG of `width` × `height` pixels, and nothing after it.
std::string badInputPngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the leading zero bytes, at which a plain literal would end. The
    // chunk length is 13: two 4-byte sizes and the 5 bytes added at the end.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first, so 9000, which is 0x2328, is written as 00
    // 00 23 28.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

// One fault of each kind of file reaches the same end as a bad scene's: the check fails, and a
// run stops before its first frame with exit 2. The readers' own tests hold the full tables.
TEST_F(BadInputTest, FaultsInAssetFilesFailTheRunAndTheCheckWithTheirReason) {
    // One faulty file, given relative to assets/, and a part of the message that both the check
    // and the run must print.
    struct AssetCase {
        std::string file, text, error;
        // A picture cut short after its header is found only by decoding it, which the check
        // does and a run leaves to the window's renderer.
        bool onlyChecked = false;
    };
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it passes the JSON parser
    // and must be caught by the field's own range check. The nested row is 100001 arrays deep,
    // enough to exhaust the stack of a reader that recursed without the limit of 256.
    const std::vector<AssetCase> cases{
        {"input.json", R"({"buttons": {"Fire1": [5]}})", "input.json"},
        {"input.json", R"({"axes": {"Horizontal": {"source": "joystick x", "gravity": 1e39}}})",
         "axis 'Horizontal': 'gravity' must be a number from 0 to 1000"},
        {"input.json", "[" + std::string(100000, '[') + std::string(100000, ']') + "]", "nest deeper than 256 levels"},
        {"quality.json", R"([{"renderScale": 1}])", "quality.json: preset [0]"},
        {"quality.json", R"([{"name": "Big", "renderScale": 1e39}])", "preset [0], field 'renderScale'"},
        {"sounds.json", R"({"Click": {"tone": {"frequency": "high"}}})", "sounds.json"},
        {"sounds.json", R"({"Click": {"tone": {"frequency": 1e39, "seconds": 1}}})",
         "sound 'Click': a tone needs a frequency from 20 to 20000 Hz"},
        {"materials.json", R"({"Default": {"color": "red"}})",
         "material 'Default', field 'color': expected 3 or 4 numbers"},
        {"materials.json", R"({"Default": {"color": [1]}})", "material 'Default', field 'color'"},
        {"materials.json", R"({"Default": {"texture": "../x"}})",
         "field 'texture': must name a file in assets/textures"},
        {"materials.json", R"({"Default": {"texture": "absent.png"}})", "no file 'absent.png' in assets/textures"},
        {"materials.json", R"({"Default": {"tiling": 0}})", "field 'tiling': expected repeats above 0"},
        {"materials.json", R"({"Default": {"tiling": 1e38}})", "field 'tiling'"},
        {"materials.json", R"({"Default": {"shine": 1}})", "field 'shine': unknown field"},
        {"materials.json", R"({"Default": 4})", "material 'Default': expected an object"},
        {"sprites.json", R"({"Logo": {"file": "../logo.png"}})",
         "sprite 'Logo', field 'file': must name a file in assets/sprites"},
        {"textures/grass.png", "\x89PNG\r\n\x1a\n cut short", "assets/textures/grass.png: not a readable PNG"},
        {"textures/grass.png", badInputPngHeader(16, 9000), "grass.png: 16 × 9000 pixels, more than the 8192 a side"},
        {"textures/grass.png", badInputPngHeader(64, 64), "assets/textures/grass.png: not a readable PNG", true},
    };
    for (const AssetCase& c : cases) {
        const fs::path game = gameWith(dir / "game", c.file, c.text);
        const fs::path err = dir / "stderr.txt";
        // Unlike the fixture's `hari()`, this enters the game copy first, because the program is
        // to find scenes and assets from its working directory. `HARI_BINARY` must therefore be an
        // absolute path. It adds no data folder, so the caller passes one.
        auto run = [&](const std::string& args) {
            const std::string command = "cd " + game.string() + " && " + HARI_BINARY + " " + args + " >/dev/null 2>" +
                                        err.string() + " </dev/null";
            const int status = std::system(command.c_str());
            return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(err)};
        };
        const Result checked = run("validate");
        EXPECT_EQ(checked.code, 1) << c.file << " " << c.error << "\n" << checked.err;
        EXPECT_NE(checked.err.find(c.error), std::string::npos) << c.file << "\n" << checked.err;
        EXPECT_EQ(checked.err.find("no template"), std::string::npos)
            << "the scenes are still checked in their folder:\n"
            << checked.err;
        // The store lies outside the game copy, so it survives the rebuild for the next case.
        const Result played = run("run --headless --frames 1 --data-dir " + (dir / "data").string());
        if (c.onlyChecked) {
            EXPECT_EQ(played.code, 0) << c.file << "\n" << played.err;
            continue;
        }
        EXPECT_EQ(played.code, 2) << c.file << " " << c.error << "\n" << played.err;
        EXPECT_NE(played.err.find(c.error), std::string::npos) << c.file << " " << c.error << "\n" << played.err;
    }
}

// Bounded by `timeout`, so a check that waits on the pipe fails rather than hangs.
TEST_F(BadInputTest, APictureThatIsAPipeIsRefusedWithoutWaitingOnIt) {
    // `gameWith` is used for its side effect of making textures a real folder. Its placeholder
    // file must then go, because `mkfifo` fails on a name that exists.
    const fs::path game = gameWith(dir / "game", "textures/grass.png", "");
    fs::remove(game / "assets/textures/grass.png");
    ASSERT_EQ(::mkfifo((game / "assets/textures/grass.png").c_str(), 0600), 0);
    const fs::path err = dir / "stderr.txt";
    auto run = [&](const std::string& args) {
        // Opening a pipe without a writer blocks a plain read. If that happened, `timeout` would
        // end the program after 60 seconds and exit with 124, which matches neither expected code.
        const std::string command = "cd " + game.string() + " && timeout 60 " + HARI_BINARY + " " + args +
                                    " >/dev/null 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(err)};
    };
    // The two commands word the refusal differently: the check says what the file is, while the
    // run treats a name that is no regular file as absent.
    expectRefused({"validate", 1, "assets/textures/grass.png: is not a regular file"}, run("validate"));
    expectRefused({"run", 2, "no file 'grass.png' in assets/textures"},
                  run("run --headless --frames 1 --data-dir " + (dir / "data").string()));
}

TEST_F(BadInputTest, StoresThatCannotBeWrittenKeepWhatTheyHoldAndTheEndCountsWhatIsLost) {
    const std::string run = "run --headless --frames 30 --scenes " HARI_FIXTURES_DIR "/cli/good";
    ASSERT_EQ(hari(run + " --pref Day=5").code, 0) << "a first run stores the day";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // The update sets `kind` to itself, so it changes no stored value but still makes the open
    // transaction a writing one.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = kind",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const fs::path dump = dir / "dump.json";
    const Result locked = hari(run + " --pref Money=2 --dump " + dump.string());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.code, 3) << locked.err;
    EXPECT_NE(locked.err.find("could not be written to"), std::string::npos) << locked.err;
    EXPECT_EQ(nlohmann::json::parse(read(dump))["prefs"]["Day"]["value"], 7)
        << "the saved day, 6, was read and Room's counter added one";

    // A folder now stands where the store file belongs, so SQLite cannot open it at all. The run
    // still has to play to its end and report the loss with 3.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data" / "prefs.sqlite");
    const Result folder = hari(run + " --pref Day=5");
    EXPECT_EQ(folder.code, 3) << folder.err;
    EXPECT_NE(folder.err.find("stored value(s) could not be written"), std::string::npos) << folder.err;
}

// A data folder the game may read but not write: the saved day is read, every write is kept
// in memory and counted as lost at the end, with the reason, also when the store cannot be read
// and cannot be moved aside either. Root writes anywhere, so as root the run goes through an
// unprivileged user, where that user can reach the program at all.
TEST_F(BadInputTest, AReadOnlyDataFolderIsReadAndTheEndCountsWhatIsLost) {
    const std::string run = "run --headless --frames 30 --scenes " HARI_FIXTURES_DIR "/cli/good";
    ASSERT_EQ(hari(run + " --pref Day=5").code, 0) << "a first run stores the day";
    std::string prefix;
    // Permission bits do not restrain root, so the program is started under an unprivileged id.
    // The probe with --help finds out beforehand whether that id can execute it; without the probe
    // a missing `setpriv` or a closed folder would look like a failure of the store.
    if (::geteuid() == 0) {
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
        if (std::system((prefix + HARI_BINARY " --help >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "an unprivileged user cannot run the program from here";
    }
    const fs::path data = dir / "data";
    const fs::path dump = dir / "dump.json";
    const fs::path err = dir / "stderr.txt";
    // Locks the store and its folder, runs the program, then unlocks both. Without write
    // permission on the folder, no file can be created beside the store and the store cannot be
    // renamed.
    auto runReadOnly = [&] {
        fs::permissions(data / "prefs.sqlite", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // The program may be running as another user and must still be able to create the dump
        // here. stderr.txt needs no such help, since the shell opens it before the user changes.
        fs::permissions(dir, fs::perms::all);
        const std::string command = prefix + HARI_BINARY " " + run + " --pref Money=2 --dump " + dump.string() +
                                    " --data-dir " + data.string() + " >/dev/null 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        // Permissions come back before returning, so that the test can rewrite the store between
        // calls and `TearDown` can delete the folder.
        fs::permissions(data, fs::perms::owner_all);
        fs::permissions(data / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(runReadOnly(), 3) << read(err);
    EXPECT_NE(read(err).find("could not be written"), std::string::npos) << read(err);
    EXPECT_EQ(nlohmann::json::parse(read(dump))["prefs"]["Day"]["value"], 7) << "the saved day, 6, was read";

    // Replaces the store with bytes that lack SQLite's file header. Moving the broken file aside
    // needs write permission on the folder, so both reasons must appear in the message.
    std::ofstream(data / "prefs.sqlite", std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    EXPECT_EQ(runReadOnly(), 3) << read(err);
    EXPECT_NE(read(err).find("(file is not a database; the file could not be moved aside) and are lost"),
              std::string::npos)
        << read(err);
    EXPECT_EQ(read(data / "prefs.sqlite"), std::string(5000, 'z')) << "the unreadable store is left as it was";
}

// The check and a run read a scenes folder through the same loader, so what one refuses the
// other refuses too, with the same words.
TEST_F(BadInputTest, TheCheckRefusesTheScenesFoldersARunRefuses) {
    // `runCode` differs by file: 2 when the build list is at fault, 1 for a scene or template. The
    // check answers 1 in each case.
    struct FolderCase {
        std::string file, text, error;
        int runCode;
    };
    // Marks the rows that need a pipe instead of a text file. The comparison below is by content,
    // so an ordinary row must not use the same text.
    constexpr const char* pipe = "";
    const std::vector<FolderCase> cases{
        {"build.json", "[]", "build.json: lists no scene", 2},
        {"build.json", R"(["build"])", "build.json: \"build\" names the build list itself, not a scene", 2},
        {"build.json", R"(["Start", "Start"])", "build.json: scene 'Start' is listed twice", 2},
        {"build.json", R"(["Start", )" + std::string(300, '[') + std::string(300, ']') + "]",
         "build.json: malformed JSON: arrays and objects nest deeper than 256 levels", 2},
        {"Start.json", "{ }\n", "Start.json: expected an object with \"objects\"", 1},
        {"Start.json", pipe, "Start.json: is not a regular file", 1},
        {"templates/Sign.json", R"({"render": {}})", "templates/Sign.json: expected an object with \"objects\"", 1},
        {"templates/Sign.json", pipe, "templates/Sign.json: is not a regular file", 1},
    };
    const fs::path scenes = dir / "scenes";
    for (const FolderCase& c : cases) {
        fs::remove_all(scenes);
        fs::create_directories(scenes / "templates");
        std::ofstream(scenes / "build.json") << R"(["Start"])";
        // The sound starting point for each case. Start places the Sign template, so a run that
        // loads Start has to read Sign.json too; otherwise faults in the template would show only
        // in the check.
        std::ofstream(scenes / "Start.json")
            << R"({"objects": [{"id": "sign", "components": [{"type": "TemplateInstance", "source": "@Sign"}]}]})";
        std::ofstream(scenes / "templates" / "Sign.json") << R"({"objects": [{"id": "board"}]})";
        // The sound file must go first, since `mkfifo` refuses an existing name.
        fs::remove(scenes / c.file);
        if (c.text == pipe)
            ASSERT_EQ(::mkfifo((scenes / c.file).c_str(), 0600), 0);
        else
            std::ofstream(scenes / c.file) << c.text;
        expectRefused({c.file, c.runCode, c.error}, hari("run --headless --frames 1 --scenes " + scenes.string()));
        expectRefused({c.file, 1, c.error}, hari("validate " + scenes.string()));
    }
}

TEST_F(BadInputTest, APipeOrATimelineEntryThatCannotRunFailsTheRun) {
    const fs::path pipe = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    expectRefused({"", 1, "pipe.json: is not a regular file"},
                  hari("run --headless --frames 1 --scenes " HARI_FIXTURES_DIR "/cli/good --scene " + pipe.string()));
    const fs::path steps = dir / "steps.json";
    // The entry is well formed, so it is accepted on reading and fails only when frame 1 looks for
    // the object. Two frames are enough to reach it.
    std::ofstream(steps) << R"([{"frame": 1, "call": "#nobody/ChangeDay.GantiHari"}])";
    expectRefused({"", 2, "1 timeline entry could not run"},
                  hari("run --headless --frames 2 --scenes " HARI_FIXTURES_DIR "/cli/good --input " + steps.string()));
}

} // namespace
