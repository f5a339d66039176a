#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// Gives the own renderer (a mesh or a model) another material when an animation or message asks.
class ChangeMaterial final : public Component {
public:
    /// The material swapped in.
    AssetName<AssetKind::Material> swapMaterial;

    /// Sets `swapMaterial` on the own MeshRenderer, or else on the own ModelRenderer.
    void SwapMaterial();

    static void describe(TypeBuilder<ChangeMaterial>& t) {
        t.field("swapMaterial", &ChangeMaterial::swapMaterial).operation("SwapMaterial", &ChangeMaterial::SwapMaterial);
    }
};

} // namespace hari::combat
