#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace hari::test {

/// The hooks the probes saw, as "label:hook", oldest first.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// The journal lines of one hook ("update"), as labels.
inline std::vector<std::string> journalOf(const std::string& hook) {
    std::vector<std::string> labels;
    for (const std::string& line : journal())
        if (line.size() > hook.size() && line.ends_with(":" + hook))
            labels.push_back(line.substr(0, line.size() - hook.size() - 1));
    return labels;
}

/// The label the next probe takes (hooks may run before addComponent returns).
inline std::string& nextProbeLabel() {
    static std::string label = "probe";
    return label;
}

/// A component that writes every hook it receives into the journal.
class Probe : public Component {
public:
    std::string label = nextProbeLabel();

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onPhysicsStep() override { note("physics"); }
    void onAfterUpdate() override { note("after"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    static void describe(TypeBuilder<Probe>& t) { t.field("label", &Probe::label); }

protected:
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
};

/// A probe that scene files name "TestProbe", with references to check after a load or a copy.
class SceneProbe final : public Probe {
public:
    Ref<GameObject> target;
    Ref<SceneProbe> peer;
    int count = 0;

    static void describe(TypeBuilder<SceneProbe>& t) {
        t.field("label", &SceneProbe::label)
            .field("target", &SceneProbe::target)
            .field("peer", &SceneProbe::peer)
            .field("count", &SceneProbe::count);
    }
};

/// Registers the probes under the names the scene fixtures use.
inline void registerProbes() {
    static const bool registered = [] {
        types().add<SceneProbe>("TestProbe");
        return true;
    }();
    (void)registered;
}

/// Adds a probe of type T labelled `label` to `object`.
template <typename T = Probe>
T& addProbe(GameObject& object, const std::string& label) {
    // onCreate may run inside addComponent, so the label must be there before the probe is.
    nextProbeLabel() = label;
    return object.addComponent<T>();
}

} // namespace hari::test
