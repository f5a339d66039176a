#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The game killed at any moment keeps a sound store: the fixture's scene adds one to each of
// its 40 keys every frame, and after each SIGKILL the file passes SQLite's integrity check,
// every key holds the same value (one whole frame, never a mix of two) and no value is lower
// than one a check already saw.

namespace {

namespace fs = std::filesystem;

constexpr int kills = 60;
constexpr int keyCount = 40;

pid_t startWriter(const fs::path& data) {
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stderr);
        const std::string dataDir = data.string();
        execl(HARI_BINARY, HARI_BINARY, "run", "--headless", "--scenes", HARI_FIXTURES_DIR "/kill", "--frames",
              "100000000", "--dt", "0.02", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

struct StoreCheck {
    std::string integrity;
    std::map<std::string, std::int64_t> values;
};

StoreCheck check(const fs::path& file) {
    StoreCheck result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        result.integrity = "cannot open";
        return result;
    }
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &row, nullptr) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW)
        result.integrity = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_finalize(row);
    // A kill before the first commit leaves no table: a store with nothing committed.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE 'K%'", -1, &row, nullptr) == SQLITE_OK)
        while (sqlite3_step(row) == SQLITE_ROW)
            result.values[reinterpret_cast<const char*>(sqlite3_column_text(row, 0))] = sqlite3_column_int64(row, 1);
    sqlite3_finalize(row);
    sqlite3_close(db);
    return result;
}

/// How long the writer takes to commit its first frame on this machine (a sanitizer build
/// starts far slower), so the kills fall before, during and after the first commits.
std::chrono::milliseconds firstCommit(const fs::path& data) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t writer = startWriter(data);
    const auto limit = begin + std::chrono::seconds(60);
    while (check(data / "prefs.sqlite").values.empty() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto took = std::chrono::steady_clock::now() - begin;
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(took);
}

TEST(KillTest, EveryKillLeavesOneWholeCommittedFrameAndNothingGoesBack) {
    const fs::path data = fs::temp_directory_path() / ("hari-kill-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const auto warm = static_cast<int>(firstCommit(data).count());
    fs::remove_all(data);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(warm / 2, warm * 2 + 100);
    std::int64_t seen = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t writer = startWriter(data);
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the writer ended by itself";

        const StoreCheck store = check(data / "prefs.sqlite");
        if (store.integrity == "cannot open" && !fs::exists(data / "prefs.sqlite"))
            continue;
        ASSERT_EQ(store.integrity, "ok") << "kill " << kill;
        if (store.values.empty())
            continue;
        ASSERT_EQ(store.values.size(), static_cast<std::size_t>(keyCount)) << "kill " << kill;
        const std::int64_t value = store.values.begin()->second;
        for (const auto& [key, v] : store.values)
            ASSERT_EQ(v, value) << "kill " << kill << ": " << key << " is from another frame";
        ASSERT_GE(value, seen) << "kill " << kill << ": a committed frame went back";
        seen = value;
    }
    EXPECT_GT(seen, 0) << "no kill came after a committed frame";
    fs::remove_all(data);
}

} // namespace
