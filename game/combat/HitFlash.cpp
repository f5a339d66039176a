/*
 * Detects hits by comparing the watched health with last frame's value, then swaps the body's
 * material and has a routine swap it back. `shown` tells whether the flash material is on and
 * `ownMaterial` holds what to put back.
 */
#include "game/combat/HitFlash.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"

namespace hari::combat {

void HitFlash::onStart() {
    if (!status)
        status = gameObject().getComponent<Status>();
    if (!body)
        body = &gameObject();
    if (!status)
        log::error("HitFlash on '{}': status is not set and the object has no Status", gameObject().id);
    lastHealth = status ? status->health : 0;
}

void HitFlash::onUpdate() {
    if (!status)
        return;
    if (status->health < lastHealth)
        Flash();
    // Noted after healing too: 50 to 70 to 60 is one hit.
    lastHealth = status->health;
}

void HitFlash::onDisable() { restore(); }

void HitFlash::Flash() {
    // Saved only when no flash is on; otherwise the flash material would be kept as the body's
    // own.
    if (!shown) {
        ownMaterial = currentMaterial();
        shown = paint(flashMaterial.name);
    }
    if (shown) {
        // Without this the earlier routine would cut the new flash short: at 0.15 seconds, a hit
        // 0.1 after the first ends at 0.25, not 0.15.
        ending.stop();
        ending = startRoutine(endFlash());
    }
    if (!hitSound.name.empty())
        world().audio().playClipAtPoint(hitSound, gameObject().position(), volume);
    if (ParticleEmitter* burst = sparks.get())
        burst->Emit(sparkCount);
}

Routine HitFlash::endFlash() {
    co_await seconds(flashSeconds);
    restore();
}

void HitFlash::restore() {
    if (shown)
        paint(ownMaterial);
    shown = false;
}

bool HitFlash::paint(const std::string& material) {
    if (!body)
        return false;
    // A MeshRenderer wins over a ModelRenderer, in the same order as currentMaterial().
    if (auto* mesh = body->getComponent<MeshRenderer>()) {
        mesh->setMaterial(material);
        return true;
    }
    if (auto* model = body->getComponent<ModelRenderer>()) {
        model->setMaterial(material);
        return true;
    }
    log::error("HitFlash on '{}': '{}' has no MeshRenderer or ModelRenderer to flash", gameObject().id, body->id);
    return false;
}

std::string HitFlash::currentMaterial() const {
    if (!body)
        return {};
    if (const auto* mesh = body->getComponent<MeshRenderer>())
        return mesh->material.name;
    if (const auto* model = body->getComponent<ModelRenderer>())
        return model->material.name;
    return {};
}

} // namespace hari::combat
