/*
 * Switches a mesh's material by name, checking the asset library before anything is assigned.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hari {

void MeshRenderer::setMaterial(std::string name) {
    // Empty skips the lookup, as it stands for the default material.
    if (!name.empty() && !services().assets.has(AssetKind::Material, name)) {
        log::warning("MeshRenderer of '{}': no material '{}' is declared in assets/materials.json; it keeps '{}'",
                     gameObject().name, name, material.name);
        return;
    }
    material.name = std::move(name);
}

} // namespace hari
