#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace hari::world {

/// The step sound of the floors drawn with one material.
struct FootstepSurface {
    std::string material;
    AssetName<AssetKind::Sound> sound;

    static void describe(RecordBuilder<FootstepSurface>& t) {
        t.required("material", &FootstepSurface::material).field("sound", &FootstepSurface::sound);
    }
};

/// Plays a footstep each `stride` metres the walker covers on the ground, the sound chosen by
/// the material of the floor under its feet: wood creaks, tiles click, grass rustles, the road
/// scuffs. Nothing plays in the air or standing still.
class Footsteps final : public Component {
public:
    /// Who walks; the object tagged "Player" when unset.
    Ref<GameObject> walker;
    float stride = 0.8f;
    float volume = 0.7f;
    /// For a floor whose material no surface names.
    AssetName<AssetKind::Sound> defaultStep{"Footstep"};
    std::vector<FootstepSurface> surfaces = {{"Wood", {"FootstepWood"}},
                                             {"Tiles", {"FootstepTile"}},
                                             {"Ground", {"FootstepGrass"}},
                                             {"Road", {"FootstepAsphalt"}}};

    void onUpdate() override;

    static void describe(TypeBuilder<Footsteps>& t) {
        t.field("walker", &Footsteps::walker)
            .field("stride", &Footsteps::stride)
            .field("volume", &Footsteps::volume)
            .field("defaultStep", &Footsteps::defaultStep)
            .field("surfaces", &Footsteps::surfaces)
            .view("travelled", [](const Footsteps& f) { return f.travelled; });
    }

private:
    /// The sound of the floor the walker stands on, or null in the air.
    const AssetName<AssetKind::Sound>* floorSound(math::Vec3& feet) const;

    math::Vec3 last{0.0f};
    bool placed = false;
    float travelled = 0.0f;
};

} // namespace hari::world
