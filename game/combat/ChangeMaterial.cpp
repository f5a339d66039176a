/*
 * Passes the material's name to the first renderer found, mesh before model: an object with both
 * changes only its mesh, and one with neither just logs an error.
 */
#include "game/combat/ChangeMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"

namespace hari::combat {

void ChangeMaterial::SwapMaterial() {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) {
        mesh->setMaterial(swapMaterial.name);
        return;
    }
    if (auto* model = gameObject().getComponent<ModelRenderer>()) {
        model->setMaterial(swapMaterial.name);
        return;
    }
    log::error("ChangeMaterial on '{}': the object has no MeshRenderer or ModelRenderer", gameObject().id);
}

} // namespace hari::combat
