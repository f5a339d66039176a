#pragma once

namespace hari {
class PreferenceStore;
}

namespace hari::flow {

/// Forgets what a played story left in the store, so a new game starts where the first one
/// did: the continue point and its position, the player's level and experience, the event
/// tables, the pages found, the ghost form and the time of day. What outlives one play stays:
/// money and outfits, the best figures, opened chapters, settings and the saved slots.
void forgetStoryProgress(PreferenceStore& prefs);

} // namespace hari::flow
