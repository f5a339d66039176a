#pragma once

#include "engine/animation/ClipSource.h"
#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Model.h"

#include <memory>
#include <string>
#include <vector>

namespace hari {

class GameObject;

/// Marks an object made for one node of a model, by the node's index.
class ModelPart final : public Component {
public:
    int node = 0;

    static void describe(TypeBuilder<ModelPart>& t) { t.field("node", &ModelPart::node); }
};

/// Draws a glTF model of assets/models at its object. Each node of the model becomes a child
/// object named after it, carrying its share of the geometry, so clips, selectors and scripts
/// move and switch the parts as they do any object; a child the scene declares with a node's
/// name (under the node's parent) is taken for that node, so scene references can reach it. The model's animations join
/// this object's ClipAnimation (when it has one) as clips of their names, unless the scene declares a clip of that
/// name; the weights of this object's BlendShapes (0 … 100) drive the morph targets. A node the model marks hidden
/// starts switched off unless the scene declares it, and a node shown with another draws only while that one is active.
/// A light a node carries shines from a child "Light" of its object.
/// A model that cannot be read is logged with its file and fault, and draws nothing.
class ModelRenderer final : public Component, public ClipSource {
public:
    /// File name in assets/models (.gltf or .glb).
    std::string model;
    /// A declared material every part draws with in place of the model's own (a hit flash, a
    /// silhouette); empty for the model's own materials.
    AssetName<AssetKind::Material> material;
    /// Share of its materials' opacity every part draws with, 0 … 1; below 1 it is see-through.
    float opacity = 1.0f;

    void onCreate() override;
    /// The names of the model's animations, read from the file when it is not yet loaded.
    std::vector<std::string> clipNames() const override;
    /// Swaps the material drawn in place of the model's own (empty for its own); a material
    /// that is not declared is logged and the current one kept.
    void setMaterial(std::string name);

    /// The model drawn; null when none could be read.
    const std::shared_ptr<const Model>& loaded() const { return data; }
    /// The object of each node, in the order of Model::nodes.
    const std::vector<Ref<GameObject>>& parts() const { return nodes; }

    static void describe(TypeBuilder<ModelRenderer>& t) {
        t.field("model", &ModelRenderer::model)
            .field("material", &ModelRenderer::material)
            .field("opacity", &ModelRenderer::opacity)
            .operation("SetMaterial", &ModelRenderer::setMaterial);
    }

private:
    bool read();
    void buildParts();
    void addClips();
    void addLight(GameObject& part, const ModelLight& light);

    std::shared_ptr<const Model> data;
    std::vector<Ref<GameObject>> nodes;
};

} // namespace hari
