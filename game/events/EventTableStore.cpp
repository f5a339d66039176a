/*
 * Saves the shared event tables as two comma-separated texts in the preferences and reads them
 * back. Only set flags and non-zero variables are written; restoring therefore resets both tables
 * before applying the entries, and skips malformed ones with a warning.
 */
#include "game/events/EventTableStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/events/EventSetting.h"

#include <charconv>
#include <string>
#include <string_view>

namespace hari::events {

namespace {

// Storing, restoring and clearing must agree on these keys; changing one orphans values already
// saved.
const char* const flagsKey = "EventFlags";
const char* const variablesKey = "EventVariables";

// Succeeds only if the whole text is one int: "12" passes, while "12x", an empty text and an
// overflowing number fail.
bool readInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool inTable(int index) { return index >= 0 && index < EventSetting::tableSize; }

/// Calls `entry` with each comma-separated entry of the stored text.
template <typename Entry>
void forEachEntry(std::string_view text, Entry entry) {
    // Without a comma, substr(0, npos) yields the whole rest and the loop ends. "3,,5" gives "3",
    // an empty entry and "5"; a trailing comma adds no entry.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        entry(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
}

void skipped(const char* key, std::string_view entry) {
    log::warning("The stored \"{}\" has an entry that is no table entry, skipped: \"{}\"", key, entry);
}

} // namespace

// Flags 3 and 17 become "3,17"; variables 4 = -2 and 9 = 15 become "4=-2,9=15".
void storeEventTables(PreferenceStore& prefs) {
    std::string flags;
    std::string variables;
    for (int i = 0; i < EventSetting::tableSize; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (EventSetting::globalBoolean[at])
            flags += (flags.empty() ? "" : ",") + std::to_string(i);
        if (EventSetting::globalInt[at] != 0)
            variables +=
                (variables.empty() ? "" : ",") + std::to_string(i) + "=" + std::to_string(EventSetting::globalInt[at]);
    }
    prefs.setString(flagsKey, flags);
    prefs.setString(variablesKey, variables);
}

void restoreEventTables(const PreferenceStore& prefs) {
    EventSetting::globalBoolean.fill(false);
    EventSetting::globalInt.fill(0);
    forEachEntry(prefs.getString(flagsKey), [](std::string_view entry) {
        int index = 0;
        if (readInt(entry, index) && inTable(index))
            EventSetting::globalBoolean[static_cast<std::size_t>(index)] = true;
        else
            skipped(flagsKey, entry);
    });
    forEachEntry(prefs.getString(variablesKey), [](std::string_view entry) {
        const std::size_t equals = entry.find('=');
        int index = 0;
        int value = 0;
        // The value is parsed last and assigned only if every test passes. For a repeated index
        // the later entry wins: "4=1,4=7" leaves 7.
        if (equals != std::string_view::npos && readInt(entry.substr(0, equals), index) && inTable(index) &&
            readInt(entry.substr(equals + 1), value))
            EventSetting::globalInt[static_cast<std::size_t>(index)] = value;
        else
            skipped(variablesKey, entry);
    });
}

// Memory and preferences are cleared together, or a later store or restore would bring the old
// values back.
void clearEventTables(PreferenceStore& prefs) {
    EventSetting::globalBoolean.fill(false);
    EventSetting::globalInt.fill(0);
    prefs.deleteKey(flagsKey);
    prefs.deleteKey(variablesKey);
}

} // namespace hari::events
