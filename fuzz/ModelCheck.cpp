/*
 * Checks that a model's indices, array sizes and key times agree with one another, and aborts at
 * the first breach so that a fuzzing run reports the input as a crash. checkModel walks the
 * primitives, nodes, skins, clips, materials and images in turn, and the helpers pass each
 * condition to `require`.
 */
#include "ModelCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hari::fuzz {

namespace {

void require(bool holds, const char* what, const Model& model) {
    if (holds)
        return;
    std::fprintf(stderr, "model %s was read but breaks its shape: %s\n", model.file.c_str(), what);
    std::abort();
}

// With size 3, indices 0 to 2 pass and 3 fails; -1 stands for "none" and passes only when
// `optional` is true.
bool within(int index, std::size_t size, bool optional) {
    return (optional && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < size);
}

void checkPrimitive(const Model& model, const ModelPrimitive& p) {
    require(within(p.material, model.materials.size(), true), "a primitive's material is out of range", model);
    // Three corners make a triangle, so 6 indices pass and 7 fail; an empty list passes too.
    require(p.indices.size() % 3 == 0, "a primitive's corners are not whole triangles", model);
    for (std::uint32_t i : p.indices)
        require(i < p.vertices.size(), "a corner names a vertex past the primitive's", model);
    for (const auto& target : p.morphPositions)
        require(target.size() == p.vertices.size(), "a morph target does not move every vertex", model);
}

void checkNodes(const Model& model) {
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const ModelNode& node = model.nodes[n];
        // Requiring a parent's index to be below the node's own rules out cycles and lets a single
        // forward pass meet parents first.
        require(node.parent == -1 || (node.parent >= 0 && static_cast<std::size_t>(node.parent) < n),
                "a node comes before its parent", model);
        for (int p : node.primitives)
            require(within(p, model.primitives.size(), false), "a node draws a primitive out of range", model);
        require(within(node.shownWith, model.nodes.size(), true), "a node is shown with a node out of range", model);
        require(within(node.light, model.lights.size(), true), "a node's light is out of range", model);
        require(within(node.skin, model.skins.size(), true), "a node's skin is out of range", model);
    }
}

void checkSkins(const Model& model) {
    for (const ModelSkin& skin : model.skins) {
        // Matrices and joints are matched by position, so the two lists must be equally long.
        require(skin.inverseBind.size() == skin.joints.size(), "a skin's bind matrices do not match its joints", model);
        for (int joint : skin.joints)
            require(within(joint, model.nodes.size(), false), "a skin's joint is out of range", model);
    }
}

void checkAnimations(const Model& model) {
    for (const ModelAnimation& animation : model.animations) {
        require(std::isfinite(animation.length) && animation.length >= 0.0f, "a clip's length is not a time", model);
        for (const ModelAnimation::Channel& c : animation.channels) {
            require(within(c.node, model.nodes.size(), false), "a channel keys a node out of range", model);
            require(c.times.size() == c.values.size(), "a channel has more times than values or fewer", model);
            // Equal neighbouring times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 fails.
            // The `k == 0` test comes first so that the first key never reads the one before it.
            for (std::size_t k = 0; k < c.times.size(); ++k)
                require(std::isfinite(c.times[k]) && c.times[k] >= 0.0f && (k == 0 || c.times[k] >= c.times[k - 1]),
                        "a channel's key times do not run forward", model);
        }
    }
}

} // namespace

void checkModel(const Model& model) {
    for (const ModelPrimitive& p : model.primitives)
        checkPrimitive(model, p);
    checkNodes(model);
    checkSkins(model);
    checkAnimations(model);
    for (const ModelMaterial& m : model.materials)
        require(within(m.image, model.images.size(), true), "a material's colour map is out of range", model);
    // Four bytes per pixel, so a 2 by 3 image needs exactly 24. The sides are widened before
    // multiplying, which keeps the product out of int range limits.
    for (const ModelImage& image : model.images)
        require(image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                "an image's pixels do not fill it", model);
}

} // namespace hari::fuzz
