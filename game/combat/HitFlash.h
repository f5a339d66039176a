#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleEmitter.h"
#include "game/combat/Status.h"

#include <string>

namespace hari::combat {

/// Makes every hit a character takes seen and heard: its body shows another material for a
/// moment and a sound plays where it stands. A hit is any fall of its Status's health, so
/// whatever dealt the damage needs to know nothing of this.
class HitFlash final : public Component {
public:
    /// Whose health is watched; the own object's when the scene leaves it empty.
    Ref<Status> status;
    /// The object whose renderer (a mesh or a model) flashes; the own object when empty.
    Ref<GameObject> body;
    /// The material of the flash.
    AssetName<AssetKind::Material> flashMaterial;
    /// Seconds of game time the flash lasts.
    float flashSeconds = 0.15f;
    /// Played at the character on every hit; optional.
    AssetName<AssetKind::Sound> hitSound;
    float volume = 1.0f;
    /// Bursts on every hit, where it stands; optional.
    Ref<ParticleEmitter> sparks;
    /// Particles of each hit's burst.
    int sparkCount = 12;

    /// Takes the own Status and object where the scene set none, and notes the health.
    void onStart() override;
    /// Flashes and sounds when the health fell since the last frame.
    void onUpdate() override;
    /// Puts the body's own material back when the flash is cut short.
    void onDisable() override;

    /// One hit shown: the flash (started again when one is running), the sound and the sparks.
    void Flash();

    /// True while the body shows the flash material.
    bool flashing() const { return shown; }

    static void describe(TypeBuilder<HitFlash>& t) {
        t.field("status", &HitFlash::status)
            .field("body", &HitFlash::body)
            .field("flashMaterial", &HitFlash::flashMaterial)
            .field("flashSeconds", &HitFlash::flashSeconds)
            .field("hitSound", &HitFlash::hitSound)
            .field("volume", &HitFlash::volume)
            .field("sparks", &HitFlash::sparks)
            .field("sparkCount", &HitFlash::sparkCount)
            .check("flashSeconds", [](const HitFlash& f) { return f.flashSeconds > 0.0f ? "" : "must be above 0"; })
            .operation("Flash", &HitFlash::Flash);
    }

private:
    Routine endFlash();
    /// Gives the body's renderer `material`; false when the body has none.
    bool paint(const std::string& material);
    std::string currentMaterial() const;
    void restore();

    int lastHealth = 0;
    bool shown = false;
    std::string ownMaterial;
    RoutineHandle ending;
};

} // namespace hari::combat
