/*
 * Exercises a store of int, float and string values that lives in memory or in the SQLite file
 * prefs.sqlite under a given folder. Tests write through one store object, then judge the outcome
 * through a second store on the same folder, a separate SQLite connection or the raw bytes on
 * disk. The fixture hands over a folder path that does not exist yet and a cleared log, because
 * many checks search or count log entries. Failures are provoked from outside the store: damaged
 * files, a rival connection's locks, a file system that refuses writes, and paths that cannot be
 * opened.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hari {
namespace {

namespace fs = std::filesystem;
using Value = PreferenceStore::Value;
using log::Level;

// A file that cannot be opened reads as an empty string rather than failing, so callers that
// compare contents need some other check that there was anything to read.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it, so the bytes are there for the next statement to open.
void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// Runs SQL on a store file through a connection of its own, as another tool would.
void execSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, which is why it must return void; the test that called it
    // carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Answers the first column of the first row, or -1 when the file cannot be opened, the SQL does
// not compile or no row comes back. An expected count of 0 therefore cannot be met by a failed
// query. Being a separate connection, it sees committed data only, including commits still in the
// write-ahead log.
std::int64_t queryInt(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::int64_t result = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        result = sqlite3_column_int64(statement, 0);
    // The statement goes before the connection, since sqlite3_close refuses to close one with
    // unfinalized statements. Both calls accept null, which covers a chain above that stopped
    // early.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Picks the setter from the kind the variant holds. The last branch assumes a string, so a further
// kind added to Value would throw std::bad_variant_access here.
void write(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        store.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
        store.setFloat(key, *f);
    else
        store.setString(key, std::get<std::string>(value));
}

// Compares bits because == would call -0.0f and 0.0f equal and would reject NaN against itself.
// Two NaNs match whatever their payload bits are.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

/// Checks the value through its own getter and that the other two answer their defaults.
void expectHolds(const PreferenceStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.hasKey(key));
    // Exactly one of the three pointers is set. For an int 1 the expected answers are 1, 7.5 and
    // "fallback"; none of these defaults occurs among the values tested, so a default cannot pass
    // for a stored value.
    const auto* i = std::get_if<std::int32_t>(&value);
    const auto* f = std::get_if<float>(&value);
    const auto* s = std::get_if<std::string>(&value);
    EXPECT_EQ(store.getInt(key, 77), i ? *i : 77);
    float read = store.getFloat(key, 7.5f);
    EXPECT_TRUE(sameFloat(read, f ? *f : 7.5f)) << read;
    EXPECT_EQ(store.getString(key, "fallback"), s ? *s : "fallback");
}

/// While it lives, SQLite's files sit on a disk that can be made full: the default file system
/// wrapped so that, while full, every write answers SQLITE_FULL as a disk without room does.
class FullDiskForStoreTests {
public:
    // The default file system is looked up before the wrapper is registered, since afterwards the
    // lookup would find the wrapper. Starting from a copy leaves every function but xOpen as it
    // was.
    FullDiskForStoreTests() : real(sqlite3_vfs_find(nullptr)), wrapped(*real) {
        // SQLite calls back through plain function pointers, so the static functions reach the
        // object through this pointer. Only one instance may live at a time.
        active = this;
        wrapped.zName = "hari-full-disk";
        wrapped.xOpen = &FullDiskForStoreTests::open;
        // The 1 makes the wrapper the default, so connections that name no file system open
        // through it.
        sqlite3_vfs_register(&wrapped, 1);
    }
    // Files opened through the wrapper keep pointing at method tables owned by this object, so it
    // must outlive every connection opened while it was registered. A test gets that by declaring
    // it before the store.
    ~FullDiskForStoreTests() {
        sqlite3_vfs_unregister(&wrapped);
        active = nullptr;
    }
    // SQLite's list and the static pointer both hold this object's address, so a copy or a move
    // would leave them pointing at the wrong one.
    FullDiskForStoreTests(const FullDiskForStoreTests&) = delete;
    FullDiskForStoreTests& operator=(const FullDiskForStoreTests&) = delete;

    // Looked at on each write, so changing it also affects files already open. Opening and reading
    // go on working while it is set.
    bool full = false;

private:
    /// A kind of file (the store, its log) with its own functions, and their copy whose
    /// write may fail.
    struct FileKind {
        const sqlite3_io_methods* real;
        sqlite3_io_methods wrapped;
    };

    // Lets the real file system open the file, then swaps the file's method table for a copy whose
    // xWrite is the one below. SQLite makes its later calls through that table, so this is the
    // only place that has to step in.
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        // The real file system is called as itself: its functions read their own settings.
        const int rc = active->real->xOpen(active->real, name, file, flags, outFlags);
        // A failed open, or one that leaves no method table, has nothing to wrap.
        if (rc != SQLITE_OK || !file->pMethods)
            return rc;
        auto& kinds = active->kinds;
        // Tables are matched by address, so files that share a real table also share one wrapped
        // copy.
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k->real == file->pMethods; });
        if (kind == kinds.end()) {
            // Held by unique_ptr because open files store the address of the wrapped table, which
            // has to stay put when the vector grows.
            kinds.push_back(std::make_unique<FileKind>(FileKind{file->pMethods, *file->pMethods}));
            kinds.back()->wrapped.xWrite = &FullDiskForStoreTests::write;
            kind = kinds.end() - 1;
        }
        file->pMethods = &(*kind)->wrapped;
        return rc;
    }
    // Finds the real table by the address of the wrapped one the file carries, then passes the
    // same file object on. When full, it returns before anything is written, so no partial write
    // reaches the disk.
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (active->full)
            return SQLITE_FULL;
        for (const auto& kind : active->kinds)
            if (&kind->wrapped == file->pMethods)
                return kind->real->xWrite(file, data, amount, offset);
        ADD_FAILURE() << "a file opened before the disk was wrapped";
        return SQLITE_IOERR_WRITE;
    }

    static inline FullDiskForStoreTests* active = nullptr;
    // Declared before the wrapped copy because members are initialised in declaration order and
    // the copy is made from this pointer.
    sqlite3_vfs* real;
    sqlite3_vfs wrapped;
    std::vector<std::unique_ptr<FileKind>> kinds;
};

class PreferenceStoreTest : public testing::Test {
protected:
    // Process id and test name keep parallel runs apart, and leftovers under the same name are
    // removed. The folder is not created here, so a store opened on it must create it, and tests
    // that place files first create it themselves.
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hari-prefs-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(dir);
        log::clear();
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path file() const { return dir / "prefs.sqlite"; }

    // Lists the main files that were set aside, without their -wal and -shm companions, so the
    // size is the number of stores moved away. Directory order is unspecified, so callers with
    // several results must sort.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir;
};

struct Case {
    std::string key;
    Value value;
};

// Keys are distinct, which the later size check relies on; "Day" and "day" differ only in case.
// The floats include values that a decimal or == round trip could lose. Strings with an embedded
// NUL are given explicit lengths, 7 and 3, since construction from a literal alone would stop at
// the NUL.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"Day", std::int32_t{1}},
        {"day", std::int32_t{-1}},
        {"Zero", std::int32_t{0}},
        {"Max", std::numeric_limits<std::int32_t>::max()},
        {"Min", std::numeric_limits<std::int32_t>::min()},
        {"PlayerPosX", 0.1f},
        {"NegativeZero", -0.0f},
        {"Largest", std::numeric_limits<float>::max()},
        {"Tiniest", std::numeric_limits<float>::denorm_min()},
        {"Infinite", -std::numeric_limits<float>::infinity()},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
        {"sceneName", std::string("Rumah")},
        {"Empty", std::string()},
        {"Unicode", std::string("Hari \xE6\x97\xA5 \xC3\xB1")},
        {"Quote'; DROP TABLE prefs; --", std::string("it's \"quoted\"")},
        {std::string("Nul\0Key", 7), std::string("a\0b", 3)},
    };
    return all;
}

TEST_F(PreferenceStoreTest, KindsAndDefaultsSurviveEveryKindOfStore) {
    // A store without a folder has an empty location, yet committing and saving must leave its
    // values readable.
    PreferenceStore memory;
    EXPECT_TRUE(memory.location().empty());
    for (const Case& c : cases())
        write(memory, c.key, c.value);
    memory.commitFrame();
    memory.save();
    for (const Case& c : cases())
        expectHolds(memory, c.key, c.value);

    {
        // Neither folder level exists yet. Nothing in this block commits or saves, so what the
        // reopened store reads was written when this one was destroyed.
        PreferenceStore disk(dir / "nested" / "folder");
        EXPECT_EQ(disk.location(), dir / "nested" / "folder" / "prefs.sqlite");
        for (const Case& c : cases())
            write(disk, c.key, c.value);
        for (const Case& c : cases())
            expectHolds(disk, c.key, c.value);
    }
    PreferenceStore reopened(dir / "nested" / "folder");
    for (const Case& c : cases())
        expectHolds(reopened, c.key, c.value);
    // Equal sizes show that no two keys were merged and no extra rows appeared.
    EXPECT_EQ(reopened.all().size(), cases().size());
    EXPECT_FALSE(log::contains(Level::Error, ""));
}

TEST_F(PreferenceStoreTest, AbsentKeysReadTheirDefaults) {
    PreferenceStore store(dir);
    EXPECT_FALSE(store.hasKey("Day"));
    EXPECT_EQ(store.getInt("Day"), 0);
    EXPECT_EQ(store.getInt("toggleVsync", 1), 1);
    EXPECT_EQ(store.getFloat("musicValue"), 0.0f);
    EXPECT_EQ(store.getFloat("musicValue", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("sceneName"), "");
    EXPECT_EQ(store.getString("sceneName", "MainMenu"), "MainMenu");
}

TEST_F(PreferenceStoreTest, WritingReplacesValueAndKind) {
    {
        PreferenceStore store(dir);
        store.setInt("Money", 10);
        store.commitFrame();
        store.setFloat("Money", 3.0f);
        // Read before the commit: a new kind replaces the old one in memory at once, and the int
        // getter already answers its default.
        expectHolds(store, "Money", 3.0f);
        store.setString("Money", "ten");
        store.commitFrame();
        expectHolds(store, "Money", std::string("ten"));
        store.setInt("Money", 11);
    }
    PreferenceStore reopened(dir);
    expectHolds(reopened, "Money", std::int32_t{11});
    // One row, although the key was written as int, float, string and int again: a change of kind
    // must not leave a second row.
    EXPECT_EQ(queryInt(file(), "SELECT count(*) FROM prefs"), 1);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        PreferenceStore store(dir);
        store.setInt("Day", 4);
        store.setString("sceneToLoad", "Sekolah");
        store.setFloat("musicValue", 0.5f);
        store.commitFrame();
        store.deleteKey("sceneToLoad");
        EXPECT_EQ(store.getString("sceneToLoad"), "");
        // Deleting a key that never existed has to pass quietly. Both deletions reach the file
        // through the destructor, as no commit follows them.
        store.deleteKey("NeverWritten");
    }
    {
        PreferenceStore store(dir);
        EXPECT_FALSE(store.hasKey("sceneToLoad"));
        EXPECT_EQ(store.getInt("Day"), 4);
        store.deleteAll();
        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(store.getInt("Day"), 0);
        store.commitFrame();
        EXPECT_EQ(queryInt(file(), "SELECT count(*) FROM prefs"), 0);
        // A frame that clears and then writes keeps only the later writes.
        store.setInt("Day", 9);
        store.deleteAll();
        // The order within the frame decides the outcome: if the clear were applied after the
        // writes no row would remain, and if it were dropped other rows could survive.
        store.setInt("Day", 1);
    }
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.all().size(), 1u);
    EXPECT_EQ(reopened.getInt("Day"), 1);
}

TEST_F(PreferenceStoreTest, SaveForcesCommitsIntoTheDatabaseFile) {
    PreferenceStore store(dir);
    store.setString("sceneName", "Rumah");
    store.commitFrame();

    // Only the database file is copied: a frame's commit lives in the write-ahead log until
    // a checkpoint, which is what save forces.
    const fs::path copy = dir / "copy";
    fs::create_directories(copy);
    fs::copy_file(file(), copy / "prefs.sqlite");
    // The main file alone does not yet show the committed key.
    EXPECT_FALSE(PreferenceStore(copy).hasKey("sceneName"));

    store.save();
    // The copy folder is emptied because the store just opened there may have left files of its
    // own, and copy_file fails on an existing target.
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy_file(file(), copy / "prefs.sqlite");
    EXPECT_EQ(PreferenceStore(copy).getString("sceneName"), "Rumah");
}

// The frame loop commits at the end of each frame; a crash right after must lose nothing
// committed, and the writes of the unfinished frame only.
class PreferenceStoreDeathTest : public PreferenceStoreTest {};

TEST_F(PreferenceStoreDeathTest, CommittedFramesSurviveACrash) {
    {
        // This store is closed before the child process starts, because an open SQLite connection
        // must not be carried across a fork.
        PreferenceStore store(dir);
        store.setInt("Old", 1);
        store.setInt("Gone", 2);
    }
    // The child ends through _Exit, which runs no destructors, so the store gets no last chance to
    // write. "Lost" was set after the commit and must vanish with the process.
    EXPECT_EXIT(
        {
            PreferenceStore store(dir);
            store.setInt("Day", 3);
            store.deleteKey("Gone");
            store.commitFrame();
            store.setInt("Lost", 5);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.getInt("Old"), 1);
    EXPECT_EQ(reopened.getInt("Day"), 3);
    EXPECT_FALSE(reopened.hasKey("Gone"));
    EXPECT_FALSE(reopened.hasKey("Lost"));
}

TEST_F(PreferenceStoreDeathTest, CommittedDeleteAllSurvivesACrash) {
    {
        PreferenceStore store(dir);
        store.setInt("Day", 6);
        store.setFloat("musicValue", 0.25f);
    }
    EXPECT_EXIT(
        {
            PreferenceStore store(dir);
            store.deleteAll();
            store.setInt("QualityLevel", 4);
            store.commitFrame();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    PreferenceStore reopened(dir);
    // A count of one shows that the clear and the later write were committed together: both older
    // keys are gone and only the new one remains.
    EXPECT_EQ(reopened.all().size(), 1u);
    EXPECT_EQ(reopened.getInt("QualityLevel"), 4);
}

// Builds 400 rows of 300 characters, about 120,000 bytes of values, with the columns the store
// itself uses. The check for more than 32,768 bytes makes sure the page that is damaged later, and
// the cut at half length, fall inside real data.
std::string validStoreWithManyPages(const fs::path& file) {
    execSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                  "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.300c', 'x') FROM n;");
    std::string bytes = readBytes(file);
    EXPECT_GT(bytes.size(), 8 * 4096u);
    return bytes;
}

struct CorruptCase {
    const char* name;
    // Writes the bad file and returns its exact bytes, for comparison with the copy set aside.
    std::string (*make)(const fs::path& file);
    // Text the logged error must contain; left empty where SQLite's wording is not pinned down.
    const char* reason;
};

const CorruptCase corruptCases[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         std::string bytes(3000, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 37 + 11);
         writeBytes(file, bytes);
         return bytes;
     },
     "file is not a database"},
    {"a damaged page",
     [](const fs::path& file) {
         std::string bytes = validStoreWithManyPages(file);
         // Overwrites bytes 16384 to 20479, the fifth 4096-byte page. The first page with the
         // header is intact, so the file still looks like a database until the damage is reached.
         std::fill(bytes.begin() + 4 * 4096, bytes.begin() + 5 * 4096, '\x5a');
         writeBytes(file, bytes);
         return bytes;
     },
     ""},
    {"a truncated file",
     [](const fs::path& file) {
         std::string bytes = validStoreWithManyPages(file);
         bytes.resize(bytes.size() / 2);
         writeBytes(file, bytes);
         return bytes;
     },
     ""},
    {"a table of the wrong shape",
     [](const fs::path& file) {
         // A sound database whose table merely has other columns, so it is the store's own check
         // of the shape that has to reject it.
         execSql(file, "CREATE TABLE prefs (name TEXT, value); INSERT INTO prefs VALUES ('Day', 3)");
         return readBytes(file);
     },
     "table prefs has columns (name, value)"},
};

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    for (const CorruptCase& c : corruptCases) {
        SCOPED_TRACE(c.name);
        // Each round starts from nothing, otherwise earlier copies would spoil the count of
        // exactly one below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log::clear();
        const std::string original = c.make(file());
        {
            PreferenceStore store(dir);
            EXPECT_TRUE(store.all().empty());
            EXPECT_EQ(store.getInt("Day"), 0);
            EXPECT_TRUE(log::contains(Level::Error, file().string()));
            EXPECT_TRUE(log::contains(Level::Error, c.reason));
            EXPECT_TRUE(log::contains(Level::Error, "moved it to"));
            // Written to the replacement store and read back further down, which proves the
            // original path is usable again.
            store.setInt("Day", 1);
        }
        const std::vector<fs::path> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log::contains(Level::Error, aside[0].string()));
        EXPECT_EQ(readBytes(aside[0]), original);

        log::clear();
        PreferenceStore fresh(dir);
        EXPECT_EQ(fresh.getInt("Day"), 1);
        EXPECT_FALSE(log::contains(Level::Error, ""));
    }
}

TEST_F(PreferenceStoreTest, EachUnreadableFileKeepsItsOwnAsideCopy) {
    fs::create_directories(dir);
    writeBytes(file(), "first broken store, not a database at all");
    { PreferenceStore store(dir); }
    // Overwrites the healthy file the first store left behind, so the second failure follows
    // closely and its copy must get a different name.
    writeBytes(file(), "second broken store, not a database either");
    { PreferenceStore store(dir); }

    std::vector<std::string> contents;
    for (const fs::path& aside : asideFiles())
        contents.push_back(readBytes(aside));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken store, not a database at all",
                                                  "second broken store, not a database either"}));
}

TEST_F(PreferenceStoreTest, UnreadableFileIsSetAsideWithItsLogUntouched) {
    const fs::path other = dir / "other";
    std::string log;
    {
        // A log whose frames skip the first page cannot mask a broken header.
        PreferenceStore store(other);
        for (int i = 0; i < 200; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'a'));
        store.save();
        store.setString("key100", std::string(200, 'b'));
        store.commitFrame();
        // Read while the store is open, since closing the last connection to a database normally
        // checkpoints its log and deletes it.
        log = readBytes(other / "prefs.sqlite-wal");
    }
    // Without this, an empty log would make the final comparison pass without showing anything.
    ASSERT_FALSE(log.empty());
    const std::string garbage(5000, 'z');
    writeBytes(file(), garbage);
    writeBytes(dir / "prefs.sqlite-wal", log);

    PreferenceStore store(dir);
    EXPECT_TRUE(store.all().empty());
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), garbage);
    EXPECT_EQ(readBytes(aside[0].string() + "-wal"), log);
}

TEST_F(PreferenceStoreTest, RowsOfUnknownKindAreSkippedAndTheRestLoads) {
    {
        PreferenceStore store(dir);
        store.setInt("Day", 5);
    }
    // Flag has an unknown kind. Huge is 2^32 + 5, which would turn into 5 if simply cut to 32
    // bits. Words holds text and Bytes a blob, neither of which fits its declared kind.
    execSql(file(), "INSERT INTO prefs VALUES ('Flag', 'bool', 1);"
                    "INSERT INTO prefs VALUES ('Huge', 'int', 4294967301);"
                    "INSERT INTO prefs VALUES ('Words', 'int', 'five');"
                    "INSERT INTO prefs VALUES ('Bytes', 'string', x'00ff');");

    PreferenceStore store(dir);
    EXPECT_EQ(store.getInt("Day"), 5);
    EXPECT_EQ(store.all().size(), 1u);
    EXPECT_TRUE(log::contains(Level::Error, "skipped key \"Flag\" with unknown kind \"bool\""));
    EXPECT_TRUE(log::contains(Level::Error, "skipped key \"Huge\""));
    EXPECT_TRUE(log::contains(Level::Error, "skipped key \"Words\""));
    EXPECT_TRUE(log::contains(Level::Error, "skipped key \"Bytes\""));
    // Bad rows cost only themselves; the file stays in place.
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PreferenceStoreTest, FailedCommitIsLoggedOnceAndRetriedWithTheValuesKept) {
    PreferenceStore store(dir);
    store.setInt("Day", 1);
    store.commitFrame();

    // Another writer holding the file's write lock makes commits fail like a full disk would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once and keeps it until the rollback, while others can still read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    log::clear();
    store.setInt("Day", 2);
    store.commitFrame();
    store.setString("sceneName", "Rumah");
    store.commitFrame();
    EXPECT_EQ(store.getInt("Day"), 2);
    ASSERT_EQ(log::entries().size(), 1u);
    EXPECT_TRUE(log::contains(Level::Error, "database is locked"));
    EXPECT_TRUE(log::contains(Level::Error, file().string()));
    // Counts distinct pending keys, Day and sceneName, and not the two failed commits.
    EXPECT_EQ(store.unwritten(), 2u);
    EXPECT_FALSE(store.saveWithin(std::chrono::milliseconds(50))) << "the lock outlasts the patience";
    EXPECT_EQ(store.failureReason(), "database is locked");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.commitFrame();
    EXPECT_EQ(store.unwritten(), 0u);
    EXPECT_TRUE(store.failureReason().empty());
    EXPECT_TRUE(store.saveWithin(std::chrono::milliseconds(0)));
    EXPECT_EQ(queryInt(file(), "SELECT value FROM prefs WHERE key = 'Day'"), 2);
    EXPECT_EQ(queryInt(file(), "SELECT count(*) FROM prefs WHERE key = 'sceneName'"), 1);
}

TEST_F(PreferenceStoreTest, AStoreLockedWhenTheGameOpensItIsReadAndWrittenOnceTheLockGoes) {
    {
        PreferenceStore first(dir);
        first.setInt("Day", 5);
        first.setString("sceneName", "Home");
        first.save();
    }
    // Another process that keeps the file to itself, as SQLite's exclusive locking mode does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The update changes no value, but it makes the connection actually write and so take its
    // locks.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = kind",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    PreferenceStore store(dir);
    EXPECT_EQ(store.getInt("Day"), 5) << "the saved progress is read";
    EXPECT_EQ(store.getString("sceneName"), "Home");
    EXPECT_TRUE(log::contains(Level::Error, "could not be opened for writing"));
    store.setInt("Day", 6);
    store.commitFrame();
    EXPECT_EQ(store.unwritten(), 1u);
    EXPECT_FALSE(store.saveWithin(std::chrono::milliseconds(50)));
    EXPECT_FALSE(store.failureReason().empty());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode a rollback alone may keep the file locks, so the connection has to
    // be closed as well.
    sqlite3_close(other);
    EXPECT_TRUE(store.saveWithin(std::chrono::milliseconds(0)));
    EXPECT_EQ(store.unwritten(), 0u);
    EXPECT_EQ(queryInt(file(), "SELECT value FROM prefs WHERE key = 'Day'"), 6);
    EXPECT_EQ(queryInt(file(), "SELECT count(*) FROM prefs WHERE key = 'sceneName'"), 1) << "what was read stays";
}

TEST_F(PreferenceStoreTest, AFullDiskKeepsTheValuesInMemoryUntilThereIsRoomAgain) {
    FullDiskForStoreTests disk;
    disk.full = true;
    PreferenceStore store(dir);
    EXPECT_TRUE(log::contains(Level::Error, "could not be opened for writing (database or disk is full)"))
        << "a new store finds no room for its first page";
    store.setInt("Day", 5);
    store.setString("sceneName", "Home");
    store.commitFrame();
    EXPECT_EQ(store.getInt("Day"), 5);
    EXPECT_FALSE(store.saveWithin(std::chrono::milliseconds(30)));
    EXPECT_EQ(store.unwritten(), 2u);
    EXPECT_EQ(store.failureReason(), "database or disk is full");

    disk.full = false;
    // A patience of zero still allows one attempt, and here that attempt also has to create the
    // database.
    EXPECT_TRUE(store.saveWithin(std::chrono::milliseconds(0))) << "the store is created once there is room";
    EXPECT_EQ(queryInt(file(), "SELECT value FROM prefs WHERE key = 'Day'"), 5);

    // The disk fills again while the game runs: commits fail, and the next one with room writes.
    disk.full = true;
    // Cleared so that the count below covers only this second spell of a full disk: two failed
    // commits, one entry.
    log::clear();
    store.setInt("Day", 6);
    store.commitFrame();
    store.commitFrame();
    EXPECT_EQ(store.unwritten(), 1u);
    EXPECT_EQ(log::entries().size(), 1u) << "a full disk is reported once, not every frame";
    EXPECT_TRUE(log::contains(Level::Error, "database or disk is full"));
    disk.full = false;
    store.commitFrame();
    EXPECT_EQ(store.unwritten(), 0u);
    EXPECT_EQ(queryInt(file(), "SELECT value FROM prefs WHERE key = 'Day'"), 6);
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeOpenedKeepsCountingWhatIsUnwritten) {
    // A directory sits where the database file belongs, so SQLite cannot open it, however long the
    // store waits.
    fs::create_directories(file());
    PreferenceStore store(dir);
    EXPECT_TRUE(log::contains(Level::Error, "kept in memory"));
    store.setInt("Day", 2);
    store.setString("sceneName", "Home");
    store.commitFrame();
    EXPECT_EQ(store.getInt("Day"), 2);
    EXPECT_FALSE(store.saveWithin(std::chrono::milliseconds(30)));
    EXPECT_EQ(store.unwritten(), 2u) << "both values are reported lost at the end";
    EXPECT_FALSE(store.failureReason().empty());
}

TEST_F(PreferenceStoreTest, FolderThatCannotBeCreatedKeepsValuesInMemory) {
    fs::create_directories(dir);
    // A plain file stands where a parent folder is needed, so creating the folder fails before
    // SQLite is involved. Commit and save must then return without losing the value held in
    // memory.
    writeBytes(dir / "file", "a file where a folder should be");
    PreferenceStore store(dir / "file" / "hari");
    EXPECT_TRUE(log::contains(Level::Error, "kept in memory"));
    store.setInt("Day", 2);
    store.commitFrame();
    store.save();
    EXPECT_EQ(store.getInt("Day"), 2);
}

} // namespace
} // namespace hari
