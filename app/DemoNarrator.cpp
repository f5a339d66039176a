#include "app/DemoNarrator.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/events/AnimateText.h"
#include "game/events/EventSetting.h"

namespace hari::app {

DemoNarrator::DemoNarrator(World& world, std::ostream& out) : world(world), out(out) {
    world.scenes().onSceneLoaded(handle(), [this](const std::string& scene) {
        loaded = scene;
        loadedAt = this->world.time.frameCount;
        told.clear();
    });
}

void DemoNarrator::afterFrame() {
    tellScene();
    tellDialogue();
}

void DemoNarrator::tellScene() {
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

void DemoNarrator::tellDialogue() {
    for (events::AnimateText* typer : world.findObjectsOfType<events::AnimateText>()) {
        const Text* shown = typer->textUI.get();
        if (!typer->source || !shown || typer->wordComplete.empty() || shown->text != typer->wordComplete)
            continue;
        std::string& last = told[typer->gameObject().id];
        if (last == typer->wordComplete)
            continue;
        last = typer->wordComplete;
        out << "  " << typer->source->stringVar << ": \"" << last << "\"\n";
        out.flush();
    }
}

} // namespace hari::app
