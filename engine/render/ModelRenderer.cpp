#include "engine/render/ModelRenderer.h"

#include "engine/animation/ClipAnimation.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/Light.h"
#include "engine/render/ModelCache.h"
#include "engine/render/ModelClips.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace hari {

void ModelRenderer::onCreate() {
    if (!read())
        return;
    buildParts();
    // Room for a weight per morph target, so the model's weight clips have shapes to drive.
    if (BlendShapes* shapes = gameObject().getComponent<BlendShapes>()) {
        std::size_t targets = 0;
        for (const ModelPrimitive& p : data->primitives)
            targets = std::max(targets, p.morphPositions.size());
        if (shapes->weights.size() < targets)
            shapes->weights.resize(targets, 0.0f);
    }
    addClips();
}

void ModelRenderer::setMaterial(std::string name) {
    if (!name.empty() && !services().assets.has(AssetKind::Material, name)) {
        log::warning("ModelRenderer of '{}': no material '{}' is declared in assets/materials.json; it keeps '{}'",
                     gameObject().name, name, material.name);
        return;
    }
    material.name = std::move(name);
}

bool ModelRenderer::read() {
    data.reset();
    if (model.empty())
        return false;
    const std::string file = "assets/models/" + model;
    if (!isPlainName(model)) {
        log::error("ModelRenderer on '{}': model '{}' must name a file in assets/models", gameObject().name, model);
        return false;
    }
    std::string error;
    data = host().state<ModelCache>().load(services().assets.folder() / "models" / model, error);
    if (!data)
        log::error("ModelRenderer on '{}': {}: {}", gameObject().name, file, error);
    return data != nullptr;
}

void ModelRenderer::buildParts() {
    nodes.assign(data->nodes.size(), Ref<GameObject>());
    // A copy of an object that already had its parts (a template or a cloned object) brings
    // copies of them along; those are taken rather than made twice. A child the scene declares
    // with a node's name (so that other objects can refer to it) becomes that node's part.
    std::function<void(GameObject&)> collect = [&](GameObject& object) {
        for (const Ref<GameObject>& child : object.children()) {
            if (const ModelPart* part = child->getComponent<ModelPart>();
                part && part->node >= 0 && static_cast<std::size_t>(part->node) < nodes.size())
                nodes[static_cast<std::size_t>(part->node)] = child;
            collect(*child);
        }
    };
    collect(gameObject());
    // Declared children are found by parent and name once, so a model of many siblings does
    // not search them all for each node; of several with one name, the last is taken first.
    std::unordered_map<GameObject*, std::unordered_map<std::string, std::vector<GameObject*>>> declaredChildren;
    auto declaredChild = [&](GameObject& parent, const std::string& name) -> GameObject* {
        auto [byName, fresh] = declaredChildren.try_emplace(&parent);
        if (fresh)
            for (const Ref<GameObject>& child : parent.children())
                if (child && !child->getComponent<ModelPart>())
                    byName->second[child->name].push_back(child.get());
        auto found = byName->second.find(name);
        if (found == byName->second.end() || found->second.empty())
            return nullptr;
        GameObject* taken = found->second.back();
        found->second.pop_back();
        return taken;
    };
    for (std::size_t i = 0; i < data->nodes.size(); ++i) {
        if (nodes[i])
            continue;
        const ModelNode& node = data->nodes[i];
        GameObject* parent = node.parent >= 0 ? nodes[static_cast<std::size_t>(node.parent)].get() : &gameObject();
        if (!parent)
            parent = &gameObject();
        GameObject* declared = declaredChild(*parent, node.name);
        GameObject& made = declared ? *declared : host().createObject(node.name, parent);
        made.localPosition = node.translation;
        made.localRotation = node.rotation;
        made.localScale = node.scale;
        made.addComponent<ModelPart>().node = static_cast<int>(i);
        // A declared part keeps the active state its scene gave it.
        if (node.hidden && !declared)
            made.setActive(false);
        if (node.light >= 0)
            addLight(made, data->lights[static_cast<std::size_t>(node.light)]);
        nodes[i] = made;
    }
}

void ModelRenderer::addLight(GameObject& part, const ModelLight& from) {
    // glTF's lights shine down their node's -Z, the engine's along their object's forward.
    GameObject& holder = host().createObject("Light", &part);
    holder.localRotation = glm::angleAxis(glm::pi<float>(), math::Vec3(0, 1, 0));
    Light& light = holder.addComponent<Light>();
    light.kind = from.kind == ModelLight::Kind::Directional ? LightKind::Directional
                 : from.kind == ModelLight::Kind::Spot      ? LightKind::Spot
                                                            : LightKind::Point;
    light.color = math::Color(glm::pow(glm::max(from.color, math::Vec3(0.0f)), math::Vec3(1.0f / 2.2f)), 1.0f);
    light.intensity = from.intensity;
    light.range = from.range;
}

void ModelRenderer::addClips() {
    ClipAnimation* clips = gameObject().getComponent<ClipAnimation>();
    if (!clips)
        return;
    for (const ModelAnimation& animation : data->animations)
        if (!clips->hasClip(animation.name))
            clips->addBroughtClip(toClip(*data, animation));
}

std::vector<std::string> ModelRenderer::clipNames() const {
    std::shared_ptr<const Model> read = data;
    // Scene checks ask before the model is read for drawing; the cache keeps what they read.
    if (!read && !model.empty() && isPlainName(model)) {
        std::string error;
        read = host().state<ModelCache>().load(services().assets.folder() / "models" / model, error);
    }
    std::vector<std::string> names;
    if (read)
        for (const ModelAnimation& animation : read->animations)
            names.push_back(animation.name);
    return names;
}

} // namespace hari
