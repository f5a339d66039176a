/*
 * Each frame tests the line from this object to a point above the target against the scene's
 * renderers, and eases the opacity of those it meets. The marking methods only flag or add entries
 * in faded; onAfterUpdate then moves each entry's amount, writes the opacity and drops finished
 * entries. An entry keeps the opacity its renderer had when first marked, so each new value is
 * worked out from that and not from the already lowered one.
 */
#include "engine/render/OccluderFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/ViewBuilder.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace hari {

namespace {

// True when the segment passes through the built-in mesh placed by `model`: every built-in mesh
// fits the unit box around its origin, a plane the flat square of it.
bool crossesMesh(const math::Vec3& from, const math::Vec3& to, const glm::mat4& model, PrimitiveShape shape) {
    // Moving the segment into the mesh's own space turns the test for a rotated or stretched mesh
    // into one against an axis-aligned box.
    const glm::mat4 inverse = glm::inverse(model);
    const math::Vec3 a(inverse * glm::vec4(from, 1.0f));
    const math::Vec3 b(inverse * glm::vec4(to, 1.0f));
    const math::Vec3 half(0.5f, shape == PrimitiveShape::Plane ? 0.001f : 0.5f, 0.5f);
    float enter = 0.0f, leave = 1.0f;
    for (int k = 0; k < 3; ++k) {
        const float d = b[k] - a[k];
        // A segment parallel to this pair of faces has no crossing to divide for; it misses if it
        // lies outside them, otherwise this axis sets no limit.
        if (std::abs(d) < 1e-8f) {
            if (std::abs(a[k]) > half[k])
                return false;
            continue;
        }
        // Fractions of the segment at which it meets the two faces: from -2 to 2 with half 0.5
        // they are 0.375 and 0.625. The box is hit only if the spans of all three axes overlap
        // within 0 to 1.
        float t0 = (-half[k] - a[k]) / d, t1 = (half[k] - a[k]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

float distanceToSegment(const math::Vec3& p, const math::Vec3& from, const math::Vec3& to) {
    const math::Vec3 d = to - from;
    const float length2 = glm::dot(d, d);
    // Clamping keeps the nearest point between the ends, so parts behind the camera or past the
    // target are measured to an end; a segment of no length uses its start.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - from, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, from + t * d);
}

// Tests bounding spheres, not triangles, so a near miss can count as a hit. The renderer must have
// a loaded model, which markBlocking checks first.
bool crossesModel(const math::Vec3& from, const math::Vec3& to, const ModelRenderer& renderer, float radius) {
    const Model& model = *renderer.loaded();
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const GameObject* part = renderer.parts()[n].get();
        if (!part || !part->activeInHierarchy())
            continue;
        for (int p : model.nodes[n].primitives) {
            const BoundingSphere sphere =
                model.primitives[static_cast<std::size_t>(p)].bounds.transformed(meshToWorld(*part));
            if (std::isfinite(sphere.radius) && distanceToSegment(sphere.centre, from, to) <= sphere.radius + radius)
                return true;
        }
    }
    return false;
}

} // namespace

void OccluderFade::describe(TypeBuilder<OccluderFade>& t) {
    t.field("target", &OccluderFade::target)
        .field("height", &OccluderFade::height)
        .field("opacity", &OccluderFade::opacity)
        .field("fadeTime", &OccluderFade::fadeTime)
        .field("radius", &OccluderFade::radius)
        .field("nearDistance", &OccluderFade::nearDistance)
        .view("faded", [](const OccluderFade& f) { return nlohmann::json(f.fadedIds()); });
}

void OccluderFade::onAfterUpdate() {
    // Flags are cleared before marking, so an entry not marked again this frame, or left without a
    // target, starts to come back.
    for (Faded& f : faded)
        f.blocking = false;
    if (target) {
        const math::Vec3 eye = gameObject().position(), sight = target->position() + math::Vec3(0.0f, height, 0.0f);
        markBlocking(eye, sight);
        if (glm::distance(eye, sight) < nearDistance)
            markTarget();
    }
    // Share of the whole fade done this frame: 0.05 s with a fadeTime of 0.2 gives 0.25, four
    // frames in all. A fadeTime of 0 finishes at once.
    const float step = fadeTime > 0.0f ? services().time.unscaledDeltaTime / fadeTime : 1.0f;
    const float kept = std::clamp(opacity, 0.0f, 1.0f);
    for (Faded& f : faded) {
        f.amount = std::clamp(f.amount + (f.blocking ? step : -step), 0.0f, 1.0f);
        // With base 0.8 and kept 0.3, an amount of 0.5 gives 0.8 * (1 - 0.5 * 0.7) = 0.52, and a
        // full fade gives 0.24.
        if (float* value = opacityOf(f))
            *value = f.base * (1.0f - f.amount * (1.0f - kept));
    }
    // Erased only after the write above, so a returning renderer has its base opacity back before
    // its entry goes.
    std::erase_if(faded, [](const Faded& f) { return opacityOf(f) == nullptr || (!f.blocking && f.amount <= 0.0f); });
}

void OccluderFade::onDisable() {
    for (Faded& f : faded)
        if (float* value = opacityOf(f))
            *value = f.base;
    // Without this, entries would outlive the disabling and bring an old base back later.
    faded.clear();
}

void OccluderFade::markBlocking(const math::Vec3& from, const math::Vec3& to) {
    for (MeshRenderer* mesh : host().findObjectsOfType<MeshRenderer>()) {
        const GameObject& object = mesh->gameObject();
        if (mesh->isActiveAndEnabled() && !owned(object) && crossesMesh(from, to, meshToWorld(object), mesh->shape))
            mark(mesh, nullptr, mesh->opacity);
    }
    for (ModelRenderer* model : host().findObjectsOfType<ModelRenderer>())
        if (model->isActiveAndEnabled() && model->loaded() && !owned(model->gameObject()) &&
            crossesModel(from, to, *model, radius))
            mark(nullptr, model, model->opacity);
}

void OccluderFade::markTarget() {
    for (MeshRenderer* mesh : host().findObjectsOfType<MeshRenderer>())
        if (mesh->isActiveAndEnabled() && mesh->gameObject().tag != "Wall" && partOfTarget(mesh->gameObject()))
            mark(mesh, nullptr, mesh->opacity);
    for (ModelRenderer* model : host().findObjectsOfType<ModelRenderer>())
        if (model->isActiveAndEnabled() && model->gameObject().tag != "Wall" && partOfTarget(model->gameObject()))
            mark(nullptr, model, model->opacity);
}

// Callers pass either a mesh or a model and null for the other. For a renderer already listed,
// base is ignored, because its current opacity may be partly faded; its amount carries on from
// where it was.
void OccluderFade::mark(MeshRenderer* mesh, ModelRenderer* model, float base) {
    for (Faded& f : faded)
        if ((mesh && f.mesh == mesh) || (model && f.model == model)) {
            f.blocking = true;
            return;
        }
    faded.push_back({mesh, model, base, 0.0f, true});
}

// The target's own parts stay, and walls are for the camera to keep in front of.
bool OccluderFade::owned(const GameObject& object) const { return object.tag == "Wall" || partOfTarget(object); }

// Walks up the parents, so the target itself and descendants at any depth count.
bool OccluderFade::partOfTarget(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent())
        if (target == o)
            return true;
    return false;
}

// Null when neither reference yields a renderer, which onAfterUpdate takes as the sign to drop the
// entry.
float* OccluderFade::opacityOf(const Faded& f) {
    if (MeshRenderer* mesh = f.mesh.get())
        return &mesh->opacity;
    if (ModelRenderer* model = f.model.get())
        return &model->opacity;
    return nullptr;
}

// Includes objects on their way back, and lists an id twice when an object has both a mesh and a
// model entry.
std::vector<std::string> OccluderFade::fadedIds() const {
    std::vector<std::string> ids;
    for (const Faded& f : faded) {
        const Component* c = f.mesh ? static_cast<const Component*>(f.mesh.get()) : f.model.get();
        if (c)
            ids.push_back(c->gameObject().id);
    }
    return ids;
}

} // namespace hari
