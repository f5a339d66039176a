/*
 * Looks up the MeshRenderer on every call and passes it the name of swapMaterial; without a
 * renderer it logs an error and changes nothing.
 */
#include "game/combat/ChangeMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace hari::combat {

void ChangeMaterial::SwapMaterial() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) {
        log::error("ChangeMaterial on '{}': the object has no MeshRenderer", gameObject().id);
        return;
    }
    renderer->setMaterial(swapMaterial.name);
}

} // namespace hari::combat
