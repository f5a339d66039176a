#include "app/DemoNarrator.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace hari::app {

DemoNarrator::DemoNarrator(World& world, std::ostream& out) : world(world), out(out) {
    world.scenes().onSceneLoaded(handle(), [this](const std::string& scene) {
        loaded = scene;
        loadedAt = this->world.time.frameCount;
    });
}

void DemoNarrator::afterFrame() {
    // A scene loaded at the end of a frame starts in the next one.
    if (loaded.empty() || world.time.frameCount <= loadedAt)
        return;
    out << "== " << loaded << " (Day " << world.prefs().getInt("Day") << ", Time " << world.prefs().getInt("Time")
        << ") ==\n  shows:";
    for (const auto& object : world.objects())
        if (object->activeInHierarchy())
            out << ' ' << object->name << ';';
    out << '\n';
    for (Text* text : world.findObjectsOfType<Text>())
        out << "  " << text->gameObject().name << " reads \"" << text->text << "\"\n";
    out.flush();
    loaded.clear();
}

} // namespace hari::app
