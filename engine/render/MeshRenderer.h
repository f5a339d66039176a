#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <string>
#include <string_view>

namespace hari {

/// The built-in meshes, each of unit size around its object's origin.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct EnumNames<PrimitiveShape> {
    static constexpr auto names = std::to_array<std::string_view>({"Box", "Sphere", "Capsule", "Cylinder", "Plane"});
};

/// Draws a primitive mesh with a declared material at its object's transform.
class MeshRenderer final : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    /// Empty draws with the default material.
    AssetName<AssetKind::Material> material;
    /// Share of the material's opacity it draws with, 0 … 1; below 1 the mesh is see-through.
    float opacity = 1.0f;
    /// Whether it casts shadows; a ceiling that should not shut the sun out of a room does not.
    bool castShadows = true;

    /// Swaps the material (empty for the default one); a material that is not declared is
    /// logged and the current one kept.
    void setMaterial(std::string name);

    static void describe(TypeBuilder<MeshRenderer>& t) {
        t.field("shape", &MeshRenderer::shape)
            .field("material", &MeshRenderer::material)
            .field("opacity", &MeshRenderer::opacity)
            .field("castShadows", &MeshRenderer::castShadows)
            .operation("SetMaterial", &MeshRenderer::setMaterial);
    }
};

} // namespace hari
