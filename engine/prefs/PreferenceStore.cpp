#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>
#include <type_traits>

namespace hari {

namespace fs = std::filesystem;
using Value = PreferenceStore::Value;

namespace {

// Opening may wait this long for a lock another process holds. Commits then wait not at all:
// a frame must never stall on the store, so a commit that finds the file locked leaves its
// values pending and the next frame's commit tries again.
constexpr int openTimeoutMs = 250;
// How often saveWithin tries again while the file stays locked.
constexpr std::chrono::milliseconds retryInterval{20};

// Kind names as kept in the `kind` column, readable with any SQLite tool.
constexpr const char* intKind = "int";
constexpr const char* floatKind = "float";
constexpr const char* stringKind = "string";

// SQLite keeps recent commits beside the store in these files; one left behind when the
// store is moved aside would be replayed into the fresh file.
constexpr const char* companionSuffixes[] = {"-wal", "-shm"};

/// Finalizes a one-off statement whatever path leaves the function.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool isCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A store that could not be opened for writing is tried again this often while frames run.
constexpr std::chrono::seconds reopenInterval{1};

/// `path` as an SQLite file URI with `query`: the characters a URI gives a meaning escaped.
std::string fileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else
            uri += c;
    }
    return uri + "?" + query;
}

// Without colons or spaces, so it fits in a file name, and names built from it sort by time.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

// Taking the byte count keeps text with embedded zero bytes whole. It is asked for after the text,
// since fetching the text may convert the value and change its length. NULL becomes an empty
// string.
std::string columnText(sqlite3_stmt* row, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

std::optional<Value> readInt(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER)
        return std::nullopt;
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return Value(static_cast<std::int32_t>(value));
}

std::optional<Value> readFloat(sqlite3_stmt* row) {
    int type = sqlite3_column_type(row, 2);
    // SQLite stores a NaN as NULL.
    if (type == SQLITE_NULL)
        return Value(std::numeric_limits<float>::quiet_NaN());
    // The value column has no declared type, so a row edited by hand may hold 2 where 2.0 is
    // meant; both are accepted.
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
        return std::nullopt;
    double value = sqlite3_column_double(row, 2);
    // Infinity passes and converts as it is. A finite 1e39 is beyond float's range and is refused.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return std::nullopt;
    return Value(static_cast<float>(value));
}

std::optional<Value> readString(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 2) != SQLITE_TEXT)
        return std::nullopt;
    return Value(columnText(row, 2));
}

// An empty result means either a bad value or an unknown kind; load tells them apart with
// isKnownKind.
std::optional<Value> readValue(const std::string& kind, sqlite3_stmt* row) {
    if (kind == intKind)
        return readInt(row);
    if (kind == floatKind)
        return readFloat(row);
    if (kind == stringKind)
        return readString(row);
    return std::nullopt;
}

bool isKnownKind(const std::string& kind) { return kind == intKind || kind == floatKind || kind == stringKind; }

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Fills parameters 2 and 3 of the upsert; the caller binds the key as parameter 1. Storing the
// kind beside the value lets load restore the same type.
void bindValue(sqlite3_stmt* statement, const Value& value) {
    std::visit(
        [statement](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_text(statement, 2, intKind, -1, SQLITE_STATIC);
                sqlite3_bind_int(statement, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_text(statement, 2, floatKind, -1, SQLITE_STATIC);
                sqlite3_bind_double(statement, 3, v);
            } else {
                sqlite3_bind_text(statement, 2, stringKind, -1, SQLITE_STATIC);
                bindText(statement, 3, v);
            }
        },
        value);
}

/// Runs a write statement once and readies it for the next use; the error, if any, stays
/// readable through sqlite3_errmsg.
bool run(sqlite3_stmt* statement) {
    // The outcome is taken from the step. Resetting makes the statement usable again, and clearing
    // drops the borrowed text pointers.
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// A missing key and a value of another type both give null, so getInt on a key that holds a float
// returns the default and converts nothing.
template <typename T>
const T* findAs(const std::map<std::string, Value>& stored, const std::string& key) {
    auto it = stored.find(key);
    return it == stored.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& folder) : path(folder / "prefs.sqlite") {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::optional<OpenFailure> failed = ec ? OpenFailure{ec.message(), false} : open(openTimeoutMs);
    if (failed && failed->corrupt) {
        replaceCorrupt(failed->reason);
    } else if (failed) {
        lastFailure = failed->reason;
        readOnly();
        log::error("Preference store {0} could not be opened for writing ({1}); read {2} value(s) from it, and "
                   "changes are kept in memory and tried again",
                   path.string(), failed->reason, stored.size());
        nextOpen = std::chrono::steady_clock::now() + reopenInterval;
    }
}

// Makes one last attempt without waiting for a lock; saveWithin is the call that waits.
PreferenceStore::~PreferenceStore() {
    commitFrame();
    close();
}

std::int32_t PreferenceStore::getInt(const std::string& key, std::int32_t defaultValue) const {
    const auto* value = findAs<std::int32_t>(stored, key);
    return value ? *value : defaultValue;
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    const auto* value = findAs<float>(stored, key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = findAs<std::string>(stored, key);
    return value ? *value : defaultValue;
}

// Replaces the old value even if it had another type. Naming the type in place fixes which
// alternative the variant holds, as in the other setters.
void PreferenceStore::setInt(const std::string& key, std::int32_t value) {
    stored.insert_or_assign(key, Value(std::in_place_type<std::int32_t>, value));
    markDirty(key);
}

void PreferenceStore::setFloat(const std::string& key, float value) {
    stored.insert_or_assign(key, Value(std::in_place_type<float>, value));
    markDirty(key);
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    stored.insert_or_assign(key, Value(std::in_place_type<std::string>, value));
    markDirty(key);
}

std::int32_t PreferenceStore::incrementInt(const std::string& key) {
    const std::int32_t value = getInt(key);
    // Stops at 2147483647, since adding 1 there would overflow a signed integer, which is
    // undefined behaviour.
    const std::int32_t next = value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
    setInt(key, next);
    return next;
}

bool PreferenceStore::hasKey(const std::string& key) const { return stored.contains(key); }

// The key is marked although it has left the map: writePending reads a dirty key without a value
// as a row to delete.
void PreferenceStore::deleteKey(const std::string& key) {
    stored.erase(key);
    markDirty(key);
}

void PreferenceStore::deleteAll() {
    stored.clear();
    dirty.clear();
    clearPending = !path.empty();
}

void PreferenceStore::save() {
    retryOpen(true);
    commitFrame();
    if (!db || unwritten() > 0)
        return;
    // With synchronous NORMAL a commit reaches the log but not necessarily the disk; a full
    // checkpoint syncs the log and the database file both, and empties the log.
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        reportFailure("save could not force the values to disk");
}

// Tries once even with no patience, then about every 20 ms: 100 ms allows roughly five more
// attempts. It blocks the calling thread and may overrun the deadline by the last sleep and save.
bool PreferenceStore::saveWithin(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    save();
    while (unwritten() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(retryInterval);
        save();
    }
    return unwritten() == 0;
}

void PreferenceStore::commitFrame() {
    if (dirty.empty() && !clearPending)
        return;
    retryOpen(false);
    if (!db)
        return;
    if (!writePending()) {
        reportFailure("commit failed");
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    dirty.clear();
    clearPending = false;
    if (!lastFailure.empty())
        log::info("Preference store {0}: commits succeed again", path.string());
    lastFailure.clear();
}

void PreferenceStore::retryOpen(bool now) {
    if (db || path.empty() || (!now && std::chrono::steady_clock::now() < nextOpen))
        return;
    nextOpen = std::chrono::steady_clock::now() + reopenInterval;
    // A frame must not wait on the lock, and the values in memory are newer than the file's.
    if (!open(0))
        log::info("Preference store {0} opened for writing at last", path.string());
}

// Reads what a store that cannot be written holds: SQLite's read-only mode where it can take
// its locks, else the file as it stands (a read-only folder has no room for the lock files).
void PreferenceStore::readOnly() {
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* reader = nullptr;
        const bool opened = sqlite3_open_v2(fileUri(path, query).c_str(), &reader,
                                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        if (opened)
            sqlite3_busy_timeout(reader, openTimeoutMs);
        const bool read = opened && !load(reader);
        sqlite3_close(reader);
        if (read)
            return;
    }
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::open(int busyTimeoutMs) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::optional<OpenFailure> failed;
    if (rc != SQLITE_OK)
        failed = failure(rc);
    if (!failed) {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        // Closing would otherwise checkpoint a leftover log into a file about to be set
        // aside, changing it before anyone could look at it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        failed = checkIntegrity();
    }
    // Checked before anything is written, so a file set aside is left as it was found.
    if (!failed)
        failed = checkShape();
    if (!failed) {
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                          "CREATE TABLE IF NOT EXISTS prefs "
                          "(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            failed = failure(rc);
    }
    if (!failed)
        failed = prepareStatements();
    if (!failed)
        failed = load(db);
    if (failed) {
        close();
        return failed;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, 0);
    return std::nullopt;
}

// The connection's own message is more specific; the general text for the code serves when there
// is no connection.
PreferenceStore::OpenFailure PreferenceStore::failure(int code) const {
    return {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), isCorruption(code)};
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::checkIntegrity() {
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.handle, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check.handle);
    if (rc != SQLITE_ROW)
        return failure(rc);
    // The first row is enough: a sound file yields the single row "ok", a damaged one yields
    // descriptions of its faults.
    std::string result = columnText(check.handle, 0);
    if (result == "ok")
        return std::nullopt;
    // The report spans lines; the log keeps one line per entry.
    std::replace(result.begin(), result.end(), '\n', ' ');
    return OpenFailure{"quick_check: " + result, true};
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::checkShape() {
    Statement info;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.handle, nullptr);
    if (rc != SQLITE_OK)
        return failure(rc);
    // Columns as "name" with "*" marking the primary key, in table order.
    std::string columns;
    while ((rc = sqlite3_step(info.handle)) == SQLITE_ROW) {
        if (!columns.empty())
            columns += ", ";
        columns += columnText(info.handle, 1) + (sqlite3_column_int(info.handle, 5) ? "*" : "");
    }
    if (rc != SQLITE_DONE)
        return failure(rc);
    // No table yet: a new store, created right after.
    if (!columns.empty() && columns != "key*, kind, value")
        return OpenFailure{"table prefs has columns (" + columns + ") instead of (key*, kind, value)", true};
    return std::nullopt;
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::prepareStatements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsertRow, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&deleteRow, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteRows, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        // The flag tells SQLite these statements will be kept for long. If one fails, those
        // already prepared are left for close to finalize.
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK)
            return failure(rc);
    }
    return std::nullopt;
}

// Keys written or removed since the store was opened keep their values in memory: a store
// opened late must not take back what the game did meanwhile. Nothing is taken from a file
// that fails part way.
std::optional<PreferenceStore::OpenFailure> PreferenceStore::load(sqlite3* from) {
    Statement rows;
    int rc = sqlite3_prepare_v2(from, "SELECT key, kind, value FROM prefs", -1, &rows.handle, nullptr);
    if (rc == SQLITE_ERROR && from != db)
        return std::nullopt; // a new store without its table yet
    if (rc != SQLITE_OK)
        return OpenFailure{sqlite3_errmsg(from), isCorruption(rc)};
    std::map<std::string, Value> found;
    while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        std::string key = columnText(rows.handle, 0);
        std::string kind = columnText(rows.handle, 1);
        if (std::optional<Value> value = readValue(kind, rows.handle))
            found.insert_or_assign(key, std::move(*value));
        else if (isKnownKind(kind))
            log::error("Preference store {0}: skipped key \"{1}\" whose value is not a valid {2}", path.string(), key,
                       kind);
        else
            log::error("Preference store {0}: skipped key \"{1}\" with unknown kind \"{2}\"", path.string(), key, kind);
    }
    if (rc != SQLITE_DONE)
        return OpenFailure{sqlite3_errmsg(from), isCorruption(rc)};
    if (!clearPending)
        for (auto& [key, value] : found)
            if (!dirty.contains(key))
                stored.insert_or_assign(key, std::move(value));
    return std::nullopt;
}

// Statements go first, because sqlite3_close refuses while one is still open. Both SQLite calls
// accept null and the pointers are reset, so this also works after a partial open or a second
// time.
void PreferenceStore::close() {
    for (sqlite3_stmt** statement : {&upsertRow, &deleteRow, &deleteRows}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

void PreferenceStore::replaceCorrupt(const std::string& reason) {
    std::optional<fs::path> aside = moveAside(reason);
    if (!aside) {
        // The end of the run says why its values are lost.
        lastFailure = reason + "; the file could not be moved aside";
        return;
    }
    log::error("Preference store {0} cannot be read ({1}); moved it to {2} and started empty", path.string(), reason,
               aside->string());
    if (std::optional<OpenFailure> failed = open(openTimeoutMs)) {
        lastFailure = failed->reason;
        log::error("Preference store {0} could not be created ({1}); changes are kept in memory and tried again",
                   path.string(), failed->reason);
    }
}

std::optional<fs::path> PreferenceStore::moveAside(const std::string& reason) {
    const std::string base = path.string() + ".corrupt-" + utcStamp();
    fs::path target = base;
    std::error_code ec;
    // A second corrupt file within the same second gets "-2" after its name, the next "-3".
    for (int n = 2; fs::exists(target, ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        log::error("Preference store {0} cannot be read ({1}) and could not be moved aside ({2}); "
                   "preferences are kept in memory only for this run",
                   path.string(), reason, ec.message());
        return std::nullopt;
    }
    // They take the new name plus their suffix, since SQLite looks for the log by the database's
    // name; the set-aside copy can still be opened with its latest commits.
    for (const char* suffix : companionSuffixes) {
        fs::path companion = withSuffix(path, suffix);
        if (fs::exists(companion, ec))
            fs::rename(companion, withSuffix(target, suffix), ec);
    }
    return target;
}

bool PreferenceStore::writePending() {
    // IMMEDIATE asks for the write lock at once, so a file locked by another process shows up here
    // and not halfway through the rows.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // The clear comes first because the dirty keys were changed after it; the other way round it
    // would wipe them.
    if (clearPending && !run(deleteRows))
        return false;
    for (const std::string& key : dirty) {
        auto it = stored.find(key);
        sqlite3_stmt* statement = it == stored.end() ? deleteRow : upsertRow;
        // The key in dirty and the value in stored both stay put until run returns, as the
        // uncopied bindings require.
        bindText(statement, 1, key);
        if (it != stored.end())
            bindValue(statement, it->second);
        // Leaves the transaction open; commitFrame rolls it back, so no part of the batch is kept.
        if (!run(statement))
            return false;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PreferenceStore::reportFailure(const std::string& action) {
    std::string message = sqlite3_errmsg(db);
    if (message == lastFailure)
        return;
    lastFailure = message;
    log::error("Preference store {0}: {1} ({2}); the values stay in memory", path.string(), action, message);
}

void PreferenceStore::markDirty(const std::string& key) {
    if (!path.empty())
        dirty.insert(key);
}

} // namespace hari
