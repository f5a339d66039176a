#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"
#include "game/events/EventSetting.h"

#include <string>
#include <vector>

namespace hari::events {

/// One thing for the player to do next, as a scene lists it in its `Tujuan`: the line the
/// HUD shows, the places it points at, and what must hold for it to be the current one.
/// Scene files write it as an object: {"text": "Go to bed", "markers": ["#bed"]}.
struct Goal {
    /// The line shown.
    std::string text;
    /// The places it points at; the marker stands over the first one that is active.
    std::vector<Ref<GameObject>> markers;
    /// The goal holds only while one of its markers is active (pages still to find).
    bool needsMarker = false;
    /// The goal holds only while this object is active (a button to press); unset: always.
    Ref<GameObject> whileActive;
    /// Index of an event flag that must be `flagIs`; -1 for none.
    int flag = -1;
    /// See flag.
    bool flagIs = true;
    /// A progress key compared with `value` by `condition`; empty for none.
    std::string prefs;
    /// See prefs.
    ConditionChecker condition = ConditionChecker::GreaterOrEqual;
    /// See prefs.
    int value = 0;

    /// The first active marker, or null.
    GameObject* marked() const;

    static void describe(RecordBuilder<Goal>& t) {
        t.field("text", &Goal::text)
            .field("markers", &Goal::markers)
            .field("needsMarker", &Goal::needsMarker)
            .field("whileActive", &Goal::whileActive)
            .field("flag", &Goal::flag)
            .field("flagIs", &Goal::flagIs)
            .field("prefs", &Goal::prefs)
            .field("condition", &Goal::condition)
            .field("value", &Goal::value)
            .check("flag", [](const Goal& g) {
                return g.flag >= -1 && g.flag < EventSetting::tableSize ? "" : "must be -1 or an event flag index";
            });
    }
};

} // namespace hari::events
