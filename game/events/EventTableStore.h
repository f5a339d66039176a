#pragma once

namespace hari {
class PreferenceStore;
}

namespace hari::events {

/// The event flags and variables live in memory for the life of the program, but the story a
/// player continues after closing the game is written in them (who helped, which pages were
/// found), so they are kept in the store beside the rest of the progress.
/// "EventFlags" holds the indices of the set flags ("2,3,21"), "EventVariables" the variables
/// that are not 0 ("3=1,5=-2").
void storeEventTables(PreferenceStore& prefs);
/// Puts the stored tables back in memory; entries that are not stored are cleared. A damaged
/// entry is skipped with a warning naming the key and the entry.
void restoreEventTables(const PreferenceStore& prefs);
/// Clears both tables, in memory and in the store (a new game).
void clearEventTables(PreferenceStore& prefs);

} // namespace hari::events
