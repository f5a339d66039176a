#pragma once

#include "support/TestWorld.h"

#include "game/events/EventActivator.h"
#include "game/events/EventFreeze.h"
#include "game/events/EventSetting.h"

#include <string>
#include <vector>

namespace hari::test {

/// Clears the tables events share across worlds, so every test starts as a fresh launch does.
inline void resetEventGlobals() {
    events::EventSetting::globalBoolean.fill(false);
    events::EventSetting::globalInt.fill(0);
}

/// A step of kind `kind` (a ParametersType member name) with the given fields, as a scene
/// file writes it.
inline nlohmann::json step(const std::string& kind, nlohmann::json fields = nlohmann::json::object()) {
    fields["type"] = "EventSetting";
    fields["kind"] = kind;
    return fields;
}

/// The object "event": an activator with `activator`'s fields (started by nothing unless they
/// say otherwise), then `steps`.
inline nlohmann::json eventObject(const std::vector<nlohmann::json>& steps,
                                  nlohmann::json activator = nlohmann::json::object()) {
    activator["type"] = "EventActivator";
    if (!activator.contains("startCondition"))
        activator["startCondition"] = "None";
    nlohmann::json components = nlohmann::json::array();
    components.push_back(activator);
    for (const nlohmann::json& s : steps)
        components.push_back(s);
    return {{"id", "event"}, {"name", "Event"}, {"components", components}};
}

/// A flag-setting event "probe" that a message "ActivateEvent" starts: it sets
/// globalBoolean[`flag`], so tests see that a message arrived.
inline nlohmann::json probeObject(int flag, const std::string& id = "probe") {
    return {{"id", id},
            {"name", "Probe"},
            {"components", nlohmann::json::array({{{"type", "EventActivator"}, {"startCondition", "None"}},
                                                  step("ControlBoolean", {{"intVar", flag}, {"boolVar", true}})})}};
}

/// The activator of the object `id`.
inline events::EventActivator& activatorOf(TestWorld& t, const std::string& id = "event") {
    return *t.object(id).getComponent<events::EventActivator>();
}

/// A started event scene: one frame has run so every component has started.
class EventScene : public ::testing::Test {
protected:
    void SetUp() override { resetEventGlobals(); }
    void TearDown() override { resetEventGlobals(); }

    void start(const std::vector<nlohmann::json>& objects) {
        nlohmann::json scene = nlohmann::json::object();
        scene["objects"] = objects;
        t.load(scene);
        t.frames(1);
    }
    events::EventActivator& activator(const std::string& id = "event") { return activatorOf(t, id); }
    static bool& flag(int i) { return events::EventSetting::globalBoolean[static_cast<std::size_t>(i)]; }
    static int& variable(int i) { return events::EventSetting::globalInt[static_cast<std::size_t>(i)]; }

    TestWorld t;
};

} // namespace hari::test
