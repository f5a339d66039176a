#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace hari {

class MeshRenderer;
class ModelRenderer;

/// Sits on a camera and fades what stands between it and `target`: every mesh or model on the
/// line from the camera to a point `height` above the target turns see-through, down to
/// `opacity`, while it does, and comes back when the line is clear. The target's own models and
/// meshes, and anything tagged "Wall" (which the camera keeps in front of), never fade, except
/// that the target's own fade too while the camera is nearer than `nearDistance` to the end of
/// the line: a camera pulled in front of a wall right behind the target would otherwise show the
/// inside of the target's head in place of the way ahead. It moves after every other component,
/// the camera's own included when it comes after them on the object.
class OccluderFade final : public Component {
public:
    /// What must stay in sight.
    Ref<GameObject> target;
    /// How far above the target's origin the line of sight ends.
    float height = 1.2f;
    /// What a faded object keeps of its own opacity, 0 … 1.
    float opacity = 0.3f;
    /// Seconds of real time a fade in or out takes.
    float fadeTime = 0.2f;
    /// How far from the line a model's part still counts as in the way.
    float radius = 0.2f;
    /// Nearer than this to the end of the line, the target's own meshes and models fade too.
    float nearDistance = 1.0f;

    /// Fades what blocks the view and brings back what no longer does.
    void onAfterUpdate() override;
    /// Gives back the full opacity of everything it faded.
    void onDisable() override;

    /// Ids of the objects it has faded, fully or on the way.
    std::vector<std::string> fadedIds() const;

    static void describe(TypeBuilder<OccluderFade>& t);

private:
    /// One renderer on the way out or back, and how far it has faded (0 … 1).
    struct Faded {
        Ref<MeshRenderer> mesh;
        Ref<ModelRenderer> model;
        float base = 1.0f;
        float amount = 0.0f;
        bool blocking = false;
    };

    void markBlocking(const math::Vec3& from, const math::Vec3& to);
    void markTarget();
    void mark(MeshRenderer* mesh, ModelRenderer* model, float base);
    bool owned(const GameObject& object) const;
    bool partOfTarget(const GameObject& object) const;
    static float* opacityOf(const Faded& f);

    std::vector<Faded> faded;
};

} // namespace hari
