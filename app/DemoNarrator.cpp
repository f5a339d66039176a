/*
 * Prints what a running world shows, as plain lines on a stream. The load callback only notes the
 * new scene; the printing happens in afterFrame, which is called after each world frame. The
 * dialogue and health tellers compare the world with what they last told, so a state that lasts
 * many frames is told once.
 */
#include "app/DemoNarrator.h"

#include "engine/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/combat/Status.h"
#include "game/events/AnimateText.h"
#include "game/events/EventSetting.h"
#include "kits/menu/LoadingScreenController.h"

namespace hari::app {

DemoNarrator::DemoNarrator(World& world, std::ostream& out) : world(world), out(out) {
    // Forgetting the old scene's fighters here keeps them from being told as gone after a scene
    // change. `this->world` names the member, since plain `world` would be the constructor's
    // parameter.
    world.scenes().onSceneLoaded(handle(), [this](const std::string& scene) {
        loaded = scene;
        loadedAt = this->world.time.frameCount;
        told.clear();
        fighters.clear();
    });
}

void DemoNarrator::afterFrame() {
    tellScene();
    tellDialogue();
    tellHealth();
}

// `loaded` doubles as the mark of a summary still due: a scene loaded in frame 120 is told once
// the count reads 121, and clearing the name ends it.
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
    if (const auto* loading = world.findObjectOfType<kits::LoadingScreenController>())
        out << "  loading " << loading->loadingTarget() << " behind the bar\n";
    out.flush();
    loaded.clear();
}

void DemoNarrator::tellDialogue() {
    for (events::AnimateText* typer : world.findObjectsOfType<events::AnimateText>()) {
        const Text* shown = typer->textUI.get();
        // A line is complete when the text on screen equals the whole line; one still being typed
        // is passed over.
        if (!typer->source || !shown || typer->wordComplete.empty() || shown->text != typer->wordComplete)
            continue;
        // A typewriter met for the first time gets an empty entry here, which differs from its
        // non-empty line, so that line is told.
        std::string& last = told[typer->gameObject().id];
        if (last == typer->wordComplete)
            continue;
        last = typer->wordComplete;
        out << "  " << typer->source->stringVar << ": \"" << last << "\"\n";
        out.flush();
    }
}

// A character is first told of when its health changes, not as the scene starts; one that
// has gone (beaten and removed at the end of the frame) is told of once.
void DemoNarrator::tellHealth() {
    // Clears each mark, sets it again for the characters still found, and drops those left
    // unmarked.
    for (auto& [id, fighter] : fighters)
        fighter.seen = false;
    for (const combat::Status* status : world.findObjectsOfType<combat::Status>()) {
        const GameObject& object = status->gameObject();
        // try_emplace leaves a known entry as it was, so `status->health` can be compared with the
        // health last told. One first met at 100 is recorded silently; a later 80 is printed.
        auto [known, first] = fighters.try_emplace(object.id, Fighter{object.name, status->health});
        Fighter& fighter = known->second;
        fighter.seen = true;
        if (first || fighter.health == status->health)
            continue;
        fighter.health = status->health;
        out << "  " << fighter.name << ": health " << status->health << "/" << status->maxHealth << "\n";
    }
    // The name comes from the stored copy, because the object may no longer exist.
    std::erase_if(fighters, [this](const auto& entry) {
        if (!entry.second.seen)
            out << "  " << entry.second.name << " is gone\n";
        return !entry.second.seen;
    });
    out.flush();
}

} // namespace hari::app
