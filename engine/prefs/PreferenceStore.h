#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hari {

/// The persisted key-value store of progress and settings: 32-bit ints, 32-bit floats and
/// strings under case-sensitive keys. Reads and writes go to memory; the writes of a frame
/// reach SQLite in one transaction when the frame ends (commitFrame), and save() also forces
/// them to disk. A read of a key stored with another kind returns the default.
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    /// A store kept only in memory (tests, validation).
    PreferenceStore();
    /// Opens or creates `folder`/prefs.sqlite. A file that cannot be read as a store is moved
    /// aside to a name beside it, an error is logged, and the store starts empty. A store that
    /// cannot be opened for writing (a read-only folder, a full disk, a lock another process
    /// holds) is read as far as it can be, and its writes are kept and tried again later.
    explicit PreferenceStore(const std::filesystem::path& folder);
    /// Commits pending writes, so a normal close keeps them.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The int under `key`, or `defaultValue` when it is absent or holds another kind.
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    /// The float under `key`, or `defaultValue` when it is absent or holds another kind.
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    /// The string under `key`, or `defaultValue` when it is absent or holds another kind.
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;

    /// Stores an int under `key`, replacing any value of any kind.
    void setInt(const std::string& key, std::int32_t value);
    /// Stores a float under `key`, replacing any value of any kind.
    void setFloat(const std::string& key, float value);
    /// Stores a string under `key`, replacing any value of any kind.
    void setString(const std::string& key, const std::string& value);

    /// Adds one to the int under `key` (0 when absent or of another kind), stopping at the 32-bit
    /// maximum rather than wrapping negative. Returns the stored value.
    std::int32_t incrementInt(const std::string& key);

    /// True when a value of any kind is stored under `key`.
    bool hasKey(const std::string& key) const;
    /// Removes `key`; later reads return their defaults.
    void deleteKey(const std::string& key);
    /// Removes every key, settings included.
    void deleteAll();

    /// Commits pending writes and forces them to disk.
    void save();
    /// Commits the writes made since the last commit in one transaction. Never waits for a lock
    /// another process holds: the values stay pending and the next commit tries again.
    void commitFrame();
    /// Saves, retrying for up to `patience` while another process holds the file. True when
    /// every value reached the file; for the end of a run, where a short wait hurts no frame.
    bool saveWithin(std::chrono::milliseconds patience);
    /// How many keys have values (or removals) that have not reached the file yet.
    std::size_t unwritten() const { return dirty.size() + (clearPending ? 1 : 0); }
    /// Why the last commit failed, empty when it succeeded.
    const std::string& failureReason() const { return lastFailure; }

    /// Every stored key with its value, in key order.
    const std::map<std::string, Value>& all() const { return stored; }
    /// Where the store lives on disk; empty for a memory-only store.
    const std::filesystem::path& location() const { return path; }

private:
    /// Why a file could not serve as the store; `corrupt` files are moved aside.
    struct OpenFailure {
        std::string reason;
        bool corrupt;
    };

    std::optional<OpenFailure> open(int busyTimeoutMs);
    void readOnly();
    void retryOpen(bool now);
    OpenFailure failure(int code) const;
    std::optional<OpenFailure> checkIntegrity();
    std::optional<OpenFailure> checkShape();
    std::optional<OpenFailure> load(sqlite3* from);
    std::optional<OpenFailure> prepareStatements();
    void close();
    void replaceCorrupt(const std::string& reason);
    std::optional<std::filesystem::path> moveAside(const std::string& reason);
    bool writePending();
    void reportFailure(const std::string& action);
    void markDirty(const std::string& key);

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertRow = nullptr;
    sqlite3_stmt* deleteRow = nullptr;
    sqlite3_stmt* deleteRows = nullptr;
    std::map<std::string, Value> stored;
    std::set<std::string> dirty;
    bool clearPending = false;
    /// Last run-time failure logged, so a full disk reports once rather than every frame.
    std::string lastFailure;
    /// When a store that could not be opened for writing is next tried again.
    std::chrono::steady_clock::time_point nextOpen;
};

} // namespace hari
