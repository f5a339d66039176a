/*
 * Builds a small world for testing a wardrobe selector, a component that shows or hides slot
 * objects according to stored integers. The constructor fills the preferences, loads a scene with
 * the slots and the selector, and runs a frame. Tests then call operations by name and compare the
 * visible slots and the stored keys.
 */
#pragma once

#include "support/TestWorld.h"

#include <map>
#include <string>
#include <vector>

namespace hari::test {

/// A character whose slots are plain objects, authored active unless listed in `hidden`,
/// and one object "wardrobe" holding the selector `component` wired to them by field name.
struct Wardrobe {
    Wardrobe(const std::string& type, const std::vector<std::string>& slots,
             const std::map<std::string, int>& keys = {}, const std::vector<std::string>& hidden = {})
        : slots(slots) {
        // Keys go into the store before the scene loads, so the selector finds them when it first
        // applies its value.
        for (const auto& [key, value] : keys)
            t.world.prefs().setInt(key, value);
        nlohmann::json objects = nlohmann::json::array();
        nlohmann::json selector{{"type", type}};
        for (const std::string& slot : slots) {
            const bool active = std::find(hidden.begin(), hidden.end(), slot) == hidden.end();
            objects.push_back({{"id", slot}, {"name", slot}, {"active", active}});
            // A slot name serves as both object id and field name, so the field costume1 gets the
            // reference #costume1.
            selector[slot] = "#" + slot;
        }
        objects.push_back({{"id", "wardrobe"}, {"name", "Wardrobe"}, {"components", {selector}}});
        t.load({{"objects", objects}});
        t.frames(1);
    }

    /// The slots shown now, in slot order.
    std::vector<std::string> shown() {
        std::vector<std::string> ids;
        for (const std::string& slot : slots)
            if (t.object(slot).activeSelf())
                ids.push_back(slot);
        return ids;
    }

    /// Calls `operation` of the selector.
    void call(const std::string& operation) {
        Component* c = t.object("wardrobe").components().front().get();
        // A fatal assertion in a helper leaves only the helper, so the calling test runs on after
        // a failed call.
        ASSERT_TRUE(t.world.call(*c, MessageId(operation)));
    }

    // Returns -99 for an absent key, which lets a test tell a missing key from a stored 0.
    int key(const std::string& name) { return t.world.prefs().getInt(name, -99); }

    TestWorld t;
    std::vector<std::string> slots;
};

inline const std::vector<std::string> costumeSlots{"costume",  "costume1", "costume2", "costume3", "costume4",
                                                   "costume5", "top1",     "top2",     "top3",     "top4",
                                                   "bottom1",  "bottom2",  "bottom3",  "bottom4"};
inline const std::vector<std::string> costumesSlots{"costume",  "costume1", "costume2", "costume3",
                                                    "costume4", "costume5", "costume6", "costume7"};
inline const std::vector<std::string> gfSlots{"costume", "costume1", "costume2", "costume3"};
inline const std::vector<std::string> hairSlots{"rambut", "rambut1", "rambut2", "rambut3"};
inline const std::vector<std::string> accSlots{"acc1", "acc2", "acc3", "acc4"};

} // namespace hari::test
