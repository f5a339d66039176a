#include "engine/render/GltfReader.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/render/GltfAccessors.h"
#include "engine/render/GltfMaterials.h"
#include "engine/render/ModelTangents.h"

#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace hari {

namespace {

// Counts up across all models of the process, so no two primitives read here share an id; atomic,
// so concurrent reads also get distinct ones.
std::atomic<std::uint64_t> nextPrimitiveId{1};

// Deeper than any skeleton: the engine's object hierarchy is walked recursively.
constexpr int maxNodeDepth = 128;

// Around the rest pose, widened by the farthest any vertex goes with every morph target at
// full weight.
BoundingSphere boundsOf(const ModelPrimitive& primitive) {
    std::vector<math::Vec3> points;
    points.reserve(primitive.vertices.size());
    for (const ModelVertex& v : primitive.vertices)
        points.push_back(v.position);
    BoundingSphere sphere = enclosing(points);
    float moved = 0.0f;
    for (std::size_t v = 0; v < points.size(); ++v) {
        float sum = 0.0f;
        // Each target holds one offset per vertex, so v indexes both. Adding lengths ignores
        // direction and so gives an upper bound: offsets of 0.2 and 0.3 move a vertex by 0.5 at
        // most, and a rest radius of 1.0 grows to 1.5.
        for (const std::vector<math::Vec3>& target : primitive.morphPositions)
            sum += glm::length(target[v]);
        moved = std::max(moved, sum);
    }
    sphere.radius += moved;
    return sphere;
}

// Flips X for positions, directions and offsets alike. Vertices and node translations must both go
// through it, or parts would land on the wrong side of their parents.
math::Vec3 mirror(math::Vec3 v) { return {-v.x, v.y, v.z}; }

math::Vec3 vec3(const std::vector<double>& v, math::Vec3 fallback) {
    return v.size() == 3 ? math::Vec3(v[0], v[1], v[2]) : fallback;
}

// The extensions whose meaning the reader keeps; a file that cannot be shown without
// another says so instead of drawing wrongly.
const std::set<std::string, std::less<>> supportedExtensions{"KHR_texture_transform", "KHR_materials_emissive_strength",
                                                             "KHR_materials_unlit", "KHR_lights_punctual"};

struct Transform {
    math::Vec3 translation{0.0f};
    math::Quat rotation = glm::identity<math::Quat>();
    math::Vec3 scale{1.0f};
};

// A node's transform in glTF's space, from its matrix (taken apart, as exporters write only
// rotations, scales and moves) or its separate parts.
Transform transformOf(const tinygltf::Node& n) {
    Transform t;
    if (n.matrix.size() != 16) {
        t.translation = vec3(n.translation, math::Vec3(0.0f));
        if (n.rotation.size() == 4)
            t.rotation =
                glm::normalize(math::Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                          static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        t.scale = vec3(n.scale, math::Vec3(1.0f));
        return t;
    }
    float m[16];
    for (int k = 0; k < 16; ++k)
        m[k] = std::isfinite(n.matrix[static_cast<std::size_t>(k)])
                   ? static_cast<float>(n.matrix[static_cast<std::size_t>(k)])
                   : 0.0f;
    const glm::mat4 matrix = glm::make_mat4(m);
    t.translation = math::Vec3(matrix[3]);
    glm::mat3 turn(matrix);
    for (int c = 0; c < 3; ++c) {
        t.scale[c] = glm::length(turn[c]);
        if (t.scale[c] > 0.0f)
            turn[c] /= t.scale[c];
    }
    if (glm::determinant(turn) < 0.0f) {
        t.scale.x = -t.scale.x;
        turn[0] = -turn[0];
    }
    t.rotation = glm::normalize(glm::quat_cast(turn));
    return t;
}

// glTF is right-handed with its models facing +Z; mirroring X keeps them facing +Z here.
math::Quat mirror(const math::Quat& q) {
    math::Quat out = q;
    out.y = -q.y;
    out.z = -q.z;
    return out;
}

// Linear keys a cubic-spline key makes until the next: 30 a second, at least one, at most 600.
int cubicSteps(const std::vector<float>& times, std::size_t key) {
    if (key + 1 >= times.size())
        return 1;
    // Clamped as a float: a gap of 1e38 seconds is no int.
    return static_cast<int>(std::clamp(std::ceil((times[key + 1] - times[key]) * 30.0f), 1.0f, 600.0f));
}

std::size_t cubicSamples(const std::vector<float>& times) {
    std::size_t samples = 0;
    for (std::size_t key = 0; key < times.size(); ++key)
        samples += static_cast<std::size_t>(cubicSteps(times, key));
    return samples;
}

// Cubic-spline keys (an in-tangent, a value and an out-tangent each) as linear ones, at least
// 30 a second, so the engine's linear sampling follows the curve.
void resampleCubic(std::vector<float>& times, std::vector<float>& values, std::size_t width, bool rotation) {
    std::vector<float> denseTimes, dense;
    auto value = [&](std::size_t key, std::size_t part, std::size_t k) { return values[(key * 3 + part) * width + k]; };
    for (std::size_t key = 0; key < times.size(); ++key) {
        const bool last = key + 1 == times.size();
        const float dt = last ? 0.0f : times[key + 1] - times[key];
        const int steps = cubicSteps(times, key);
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            const float t2 = t * t, t3 = t2 * t;
            denseTimes.push_back(times[key] + dt * t);
            const std::size_t start = dense.size();
            for (std::size_t k = 0; k < width; ++k) {
                const float here = value(key, 1, k);
                dense.push_back(last ? here
                                     : (2 * t3 - 3 * t2 + 1) * here + (t3 - 2 * t2 + t) * dt * value(key, 2, k) +
                                           (-2 * t3 + 3 * t2) * value(key + 1, 1, k) +
                                           (t3 - t2) * dt * value(key + 1, 0, k));
            }
            if (rotation) {
                const math::Vec4 q =
                    glm::normalize(math::Vec4(dense[start], dense[start + 1], dense[start + 2], dense[start + 3]));
                for (int k = 0; k < 4; ++k)
                    dense[start + static_cast<std::size_t>(k)] = std::isfinite(q[k]) ? q[k] : (k == 3 ? 1.0f : 0.0f);
            }
        }
    }
    times = std::move(denseTimes);
    values = std::move(dense);
}

// A matrix of glTF's space in the engine's, whose X is mirrored: X's row and column change sign.
glm::mat4 mirror(glm::mat4 m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((c == 0) != (r == 0))
                m[c][r] = -m[c][r];
    return m;
}

// Corners of the triangles a strip or a fan makes, in the order a list would give them.
std::vector<std::uint32_t> asTriangleList(const std::vector<std::uint32_t>& corners, int mode) {
    std::vector<std::uint32_t> list;
    if (corners.size() < 3)
        return list;
    list.reserve((corners.size() - 2) * 3);
    for (std::size_t i = 0; i + 2 < corners.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
            list.insert(list.end(), {corners[i + 1], corners[i + 2], corners[0]});
        else if (i % 2 == 0)
            list.insert(list.end(), {corners[i], corners[i + 1], corners[i + 2]});
        else
            list.insert(list.end(), {corners[i + 1], corners[i], corners[i + 2]});
    }
    return list;
}

class Converter {
public:
    Converter(const tinygltf::Model& file, const std::filesystem::path& path)
        : file(file), path(path), read(file), out(std::make_shared<Model>()), looks(file, path, *out) {}

    std::shared_ptr<Model> run(std::string& error) {
        out->file = path.filename().string();
        for (const std::string& required : file.extensionsRequired)
            if (!supportedExtensions.contains(required))
                return fail(error, "it needs the extension " + required + ", which is not supported"), nullptr;
        if (!looks.read(error) || !lights(error) || !nodes(error) || !skins(error) || !animations(error))
            return nullptr;
        if (skippedLines)
            log::warning("Model {}: its points and lines are not drawn", out->file);
        return out;
    }

private:
    bool nodes(std::string& error) {
        std::vector<int> parent(file.nodes.size(), -1);
        for (std::size_t n = 0; n < file.nodes.size(); ++n)
            for (int child : file.nodes[n].children) {
                if (child < 0 || static_cast<std::size_t>(child) >= file.nodes.size())
                    return fail(error, "node " + std::to_string(n) + ": child " +
                                           gltfOutOfRange("node", child, file.nodes.size()));
                if (child == static_cast<int>(n))
                    return fail(error, "node " + std::to_string(child) + " is its own ancestor");
                if (parent[static_cast<std::size_t>(child)] >= 0)
                    return fail(error, "node " + std::to_string(child) + " has more than one parent");
                parent[static_cast<std::size_t>(child)] = static_cast<int>(n);
            }
        if (!treeDepths(parent, error))
            return false;
        std::vector<int> roots;
        if (file.defaultScene >= 0 && static_cast<std::size_t>(file.defaultScene) >= file.scenes.size())
            return fail(error, "the default " + gltfOutOfRange("scene", file.defaultScene, file.scenes.size()));
        const int scene = file.defaultScene >= 0 ? file.defaultScene : 0;
        if (static_cast<std::size_t>(scene) < file.scenes.size())
            roots = file.scenes[static_cast<std::size_t>(scene)].nodes;
        else
            for (std::size_t n = 0; n < file.nodes.size(); ++n)
                if (parent[n] < 0)
                    roots.push_back(static_cast<int>(n));
        engineIndex.assign(file.nodes.size(), -1);
        for (int root : roots) {
            if (root < 0 || static_cast<std::size_t>(root) >= file.nodes.size())
                return fail(error, "scene root " + gltfOutOfRange("node", root, file.nodes.size()));
            if (parent[static_cast<std::size_t>(root)] >= 0 || engineIndex[static_cast<std::size_t>(root)] >= 0)
                return fail(error, "scene root node " + std::to_string(root) + " is also a child or listed twice");
            if (!tree(root, error))
                return false;
        }
        // A model placed in a scene to show nothing is a fault of its export, not a choice.
        if (out->nodes.empty())
            return fail(error, file.nodes.empty() ? "it has no nodes" : "its scene shows none of its nodes");
        return linkShownWith(error);
    }

    // Every node's depth below its root, found without recursion: a chain as long as the file
    // can make must neither loop for ever nor run out of stack. The engine's objects nest
    // recursively, so a model nests no deeper than a skeleton ever needs.
    bool treeDepths(const std::vector<int>& parent, std::string& error) {
        constexpr int unknown = -1, walking = -2;
        std::vector<int> depth(parent.size(), unknown);
        std::vector<int> path;
        for (std::size_t start = 0; start < parent.size(); ++start) {
            int at = static_cast<int>(start);
            while (at >= 0 && depth[static_cast<std::size_t>(at)] == unknown) {
                depth[static_cast<std::size_t>(at)] = walking;
                path.push_back(at);
                at = parent[static_cast<std::size_t>(at)];
            }
            if (at >= 0 && depth[static_cast<std::size_t>(at)] == walking)
                return fail(error, "node " + std::to_string(at) + " is its own ancestor");
            int below = at < 0 ? -1 : depth[static_cast<std::size_t>(at)];
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                depth[static_cast<std::size_t>(*it)] = ++below;
                if (below >= maxNodeDepth)
                    return fail(error, "node " + std::to_string(*it) + " is nested deeper than " +
                                           std::to_string(maxNodeDepth) + " levels");
            }
            path.clear();
        }
        return true;
    }

    // The nodes under `root` in depth-first order, each after its parent, children in the
    // file's order.
    bool tree(int root, std::string& error) {
        std::vector<std::pair<int, int>> open{{root, -1}};
        while (!open.empty()) {
            const auto [index, parentIndex] = open.back();
            open.pop_back();
            if (!node(index, parentIndex, error))
                return false;
            const std::vector<int>& children = file.nodes[static_cast<std::size_t>(index)].children;
            const int self = engineIndex[static_cast<std::size_t>(index)];
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                open.emplace_back(*it, self);
        }
        return true;
    }

    // A node shown with another names it in its extras; the name must be one of the model's
    // (the first of that name). Names are looked up, not searched, as every node may name one.
    bool linkShownWith(std::string& error) {
        std::unordered_map<std::string_view, int> byName;
        for (std::size_t n = 0; n < out->nodes.size(); ++n)
            byName.try_emplace(out->nodes[n].name, static_cast<int>(n));
        for (std::size_t n = 0; n < file.nodes.size(); ++n) {
            const tinygltf::Value& extras = file.nodes[n].extras;
            const int self = engineIndex[n];
            if (self < 0 || !extras.IsObject() || !extras.Has("shownWith"))
                continue;
            ModelNode& made = out->nodes[static_cast<std::size_t>(self)];
            const tinygltf::Value& named = extras.Get("shownWith");
            auto other = named.IsString() ? byName.find(named.Get<std::string>()) : byName.end();
            if (other == byName.end() || other->second == self)
                return fail(error, "node '" + made.name + "': \"shownWith\" must name another node of the model");
            made.shownWith = other->second;
        }
        return true;
    }

    bool node(int index, int parentIndex, std::string& error) {
        const tinygltf::Node& n = file.nodes[static_cast<std::size_t>(index)];
        ModelNode made;
        made.name = n.name.empty() ? "node" + std::to_string(index) : n.name;
        made.parent = parentIndex;
        const Transform local = transformOf(n);
        made.translation = mirror(local.translation);
        made.rotation = mirror(local.rotation);
        made.scale = local.scale;
        if (!lightOf(n, made, error))
            return false;
        made.hidden = n.extras.IsObject() && n.extras.Has("hidden") && n.extras.Get("hidden").IsBool() &&
                      n.extras.Get("hidden").Get<bool>();
        if (n.skin >= 0 && static_cast<std::size_t>(n.skin) >= file.skins.size())
            return fail(error, "node '" + made.name + "': " + gltfOutOfRange("skin", n.skin, file.skins.size()));
        made.skin = n.mesh >= 0 ? n.skin : -1;
        const std::size_t joints = made.skin >= 0 ? file.skins[static_cast<std::size_t>(made.skin)].joints.size() : 0;
        if (n.mesh >= 0) {
            if (static_cast<std::size_t>(n.mesh) >= file.meshes.size())
                return fail(error, "node '" + made.name + "': " + gltfOutOfRange("mesh", n.mesh, file.meshes.size()));
            if (!meshPrimitives(n.mesh, made.skin, joints, made.primitives, error))
                return false;
        }
        engineIndex[static_cast<std::size_t>(index)] = static_cast<int>(out->nodes.size());
        out->nodes.push_back(std::move(made));
        return true;
    }

    // The primitives of a mesh, read the first time a node draws it with a skin (or none) and
    // shared by every node after: a small file can name one mesh from a great many nodes.
    bool meshPrimitives(int mesh, int skin, std::size_t joints, std::vector<int>& drawn, std::string& error) {
        auto [known, fresh] = meshesRead.try_emplace({mesh, skin});
        if (!fresh) {
            drawn = known->second;
            return true;
        }
        for (const tinygltf::Primitive& p : file.meshes[static_cast<std::size_t>(mesh)].primitives) {
            if (p.mode >= TINYGLTF_MODE_POINTS && p.mode < TINYGLTF_MODE_TRIANGLES) {
                skippedLines = true;
                continue;
            }
            std::optional<ModelPrimitive> primitive = this->primitive(p, joints, error);
            if (!primitive)
                return fail(error, "mesh " + std::to_string(mesh) + ": " + error);
            known->second.push_back(static_cast<int>(out->primitives.size()));
            out->primitives.push_back(std::move(*primitive));
        }
        drawn = known->second;
        return true;
    }

    std::optional<ModelPrimitive> primitive(const tinygltf::Primitive& p, std::size_t joints, std::string& error) {
        if (p.mode != -1 && (p.mode < TINYGLTF_MODE_TRIANGLES || p.mode > TINYGLTF_MODE_TRIANGLE_FAN))
            return fail(error, "primitive mode " + std::to_string(p.mode) + " is not one glTF defines"), std::nullopt;
        if (p.material >= static_cast<int>(file.materials.size()))
            return fail(error, gltfOutOfRange("material", p.material, file.materials.size())), std::nullopt;
        auto attribute = [&](const char* name) {
            auto found = p.attributes.find(name);
            return found == p.attributes.end() ? -1 : found->second;
        };
        if (attribute("POSITION") < 0)
            return fail(error, "a primitive has no POSITION"), std::nullopt;
        const std::vector<float> positions = read.floats(attribute("POSITION"), 3, error);
        if (!error.empty())
            return std::nullopt;
        const std::size_t count = positions.size() / 3;
        // Each vertex holds far more than its position: the budget counts what is made.
        if (!read.spend(count * (sizeof(ModelVertex) / sizeof(float)), error))
            return std::nullopt;
        ModelPrimitive out;
        out.material = p.material;
        out.vertices.resize(count);
        for (std::size_t v = 0; v < count; ++v)
            out.vertices[v].position = mirror(math::Vec3(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]));
        if (!optionalAttribute(attribute("NORMAL"), 3, count, error, [&](std::size_t v, const float* f) {
                out.vertices[v].normal = mirror(math::Vec3(f[0], f[1], f[2]));
            }))
            return std::nullopt;
        // The material's colour map names the set it reads and how it moves it; both are
        // fixed for the primitive, so they are applied here once.
        const UvMapping mapping = looks.mapping(p.material);
        if (!optionalAttribute(
                attribute(mapping.set == 1 ? "TEXCOORD_1" : "TEXCOORD_0"), 2, count, error,
                [&](std::size_t v, const float* f) { out.vertices[v].uv = mapping.apply(math::Vec2(f[0], f[1])); }))
            return std::nullopt;
        const int colours = attribute("COLOR_0");
        // Colours come as RGB or RGBA; RGB ones are opaque.
        const int colourWidth = read.width(colours) == 3 ? 3 : 4;
        if (!optionalAttribute(colours, colourWidth, count, error, [&](std::size_t v, const float* f) {
                out.vertices[v].color = math::Color(f[0], f[1], f[2], colourWidth == 4 ? f[3] : 1.0f);
            }))
            return std::nullopt;
        if (joints > 0 && !influences(attribute("JOINTS_0"), attribute("WEIGHTS_0"), joints, out, error))
            return std::nullopt;
        if (p.indices >= 0) {
            out.indices = read.integers(p.indices, 1, error);
            if (!error.empty())
                return std::nullopt;
        } else {
            for (std::size_t v = 0; v < count; ++v)
                out.indices.push_back(static_cast<std::uint32_t>(v));
        }
        if (p.mode == TINYGLTF_MODE_TRIANGLE_STRIP || p.mode == TINYGLTF_MODE_TRIANGLE_FAN)
            out.indices = asTriangleList(out.indices, p.mode);
        if (out.indices.size() % 3 != 0)
            return fail(error, "the triangle list's length is not a multiple of three"), std::nullopt;
        for (std::uint32_t i : out.indices)
            if (i >= count)
                return fail(error, "vertex index " + std::to_string(i) + " is out of range (the primitive has " +
                                       std::to_string(count) + " vertices)"),
                       std::nullopt;
        // Mirroring turned the triangles inside out; swapping two corners turns them back.
        for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3)
            std::swap(out.indices[t + 1], out.indices[t + 2]);
        if (looks.normalMapped(p.material) && !tangents(attribute("TANGENT"), out, error))
            return std::nullopt;
        for (const auto& target : p.targets) {
            auto found = target.find("POSITION");
            // A target that moves nothing still holds an offset a vertex; many such are no cheaper.
            if (!read.spend(count * 3, error))
                return std::nullopt;
            std::vector<math::Vec3> offsets(count, math::Vec3(0.0f));
            if (found != target.end() &&
                !optionalAttribute(found->second, 3, count, error, [&](std::size_t v, const float* f) {
                    offsets[v] = mirror(math::Vec3(f[0], f[1], f[2]));
                }))
                return std::nullopt;
            out.morphPositions.push_back(std::move(offsets));
        }
        out.bounds = boundsOf(out);
        out.id = nextPrimitiveId++;
        return out;
    }

    // Four joints a vertex and their weights, scaled to add up to 1 (exporters round them).
    bool influences(int jointsAccessor, int weightsAccessor, std::size_t joints, ModelPrimitive& out,
                    std::string& error) {
        if (jointsAccessor < 0 || weightsAccessor < 0)
            return fail(error, "a skinned primitive has no JOINTS_0 or no WEIGHTS_0");
        const std::vector<std::uint32_t> numbers = read.integers(jointsAccessor, 4, error);
        const std::vector<float> weights =
            error.empty() ? read.floats(weightsAccessor, 4, error) : std::vector<float>{};
        if (!error.empty())
            return false;
        const std::size_t count = out.vertices.size();
        if (numbers.size() != count * 4 || weights.size() != count * 4)
            return fail(error, "JOINTS_0 and WEIGHTS_0 must have an element for each of the " + std::to_string(count) +
                                   " vertices");
        for (std::size_t v = 0; v < count; ++v) {
            math::Vec4 w(0.0f), j(0.0f);
            for (int k = 0; k < 4; ++k) {
                const std::size_t at = v * 4 + static_cast<std::size_t>(k);
                const float weight = std::isfinite(weights[at]) ? std::max(weights[at], 0.0f) : 0.0f;
                if (weight > 0.0f && numbers[at] >= joints)
                    return fail(error, "vertex " + std::to_string(v) + " names joint " + std::to_string(numbers[at]) +
                                           "; its skin has " + std::to_string(joints));
                w[k] = weight;
                j[k] = weight > 0.0f ? static_cast<float>(numbers[at]) : 0.0f;
            }
            const float sum = w.x + w.y + w.z + w.w;
            out.vertices[v].joints = j;
            out.vertices[v].weights = sum > 0.0f ? w / sum : math::Vec4(1.0f, 0.0f, 0.0f, 0.0f);
        }
        return true;
    }

    bool skins(std::string& error) {
        for (std::size_t s = 0; s < file.skins.size(); ++s) {
            const tinygltf::Skin& source = file.skins[s];
            ModelSkin skin;
            skin.name = source.name.empty() ? "skin" + std::to_string(s) : source.name;
            const std::string where = "skin '" + skin.name + "': ";
            if (source.joints.empty() || source.joints.size() > maxSkinJoints)
                return fail(error, where + "it has " + std::to_string(source.joints.size()) + " joints; from 1 to " +
                                       std::to_string(maxSkinJoints) + " are drawn");
            for (int joint : source.joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= file.nodes.size())
                    return fail(error, where + "joint " + gltfOutOfRange("node", joint, file.nodes.size()));
                if (engineIndex[static_cast<std::size_t>(joint)] < 0)
                    return fail(error, where + "joint node " + std::to_string(joint) + " is not in the scene");
                skin.joints.push_back(engineIndex[static_cast<std::size_t>(joint)]);
            }
            skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
            if (source.inverseBindMatrices >= 0) {
                const std::vector<float> m = read.floats(source.inverseBindMatrices, 16, error);
                if (!error.empty())
                    return fail(error, where + error);
                if (m.size() < skin.joints.size() * 16)
                    return fail(error, where + "it has fewer inverse bind matrices than joints");
                for (std::size_t j = 0; j < skin.joints.size(); ++j)
                    skin.inverseBind[j] = mirror(glm::make_mat4(m.data() + j * 16));
            }
            out->skins.push_back(std::move(skin));
        }
        for (const auto& [meshAndSkin, primitives] : meshesRead)
            if (meshAndSkin.second >= 0)
                for (int p : primitives)
                    boundJoints(out->primitives[static_cast<std::size_t>(p)],
                                out->skins[static_cast<std::size_t>(meshAndSkin.second)]);
        return true;
    }

    // Each joint's share of the mesh, in the joint's space, where the pose cannot change it.
    static void boundJoints(ModelPrimitive& primitive, const ModelSkin& skin) {
        std::vector<std::vector<math::Vec3>> points(skin.joints.size());
        for (const ModelVertex& v : primitive.vertices)
            for (int k = 0; k < 4; ++k)
                if (v.weights[k] > 0.0f) {
                    const std::size_t j = static_cast<std::size_t>(v.joints[k]);
                    points[j].push_back(math::Vec3(skin.inverseBind[j] * math::Vec4(v.position, 1.0f)));
                }
        primitive.jointBounds.clear();
        for (const std::vector<math::Vec3>& share : points)
            primitive.jointBounds.push_back(share.empty() ? BoundingSphere{math::Vec3(0.0f), -1.0f} : enclosing(share));
    }

    // The file's tangents where it has them, else ones made from the texture coordinates.
    // Mirroring X turns the map's V axis to the other side of the tangent.
    bool tangents(int accessor, ModelPrimitive& out, std::string& error) {
        if (accessor < 0) {
            generateTangents(out);
            return true;
        }
        return optionalAttribute(accessor, 4, out.vertices.size(), error, [&](std::size_t v, const float* f) {
            out.vertices[v].tangent = math::Vec4(mirror(math::Vec3(f[0], f[1], f[2])), f[3] < 0.0f ? 1.0f : -1.0f);
        });
    }

    template <typename Apply>
    bool optionalAttribute(int accessor, int width, std::size_t count, std::string& error, Apply apply) {
        if (accessor < 0)
            return true;
        const std::vector<float> values = read.floats(accessor, width, error);
        if (!error.empty())
            return false;
        if (values.size() != count * static_cast<std::size_t>(width))
            return fail(error, "accessor " + std::to_string(accessor) + " has " +
                                   std::to_string(values.size() / static_cast<std::size_t>(width)) +
                                   " elements, the positions " + std::to_string(count));
        for (std::size_t v = 0; v < count; ++v)
            apply(v, values.data() + v * static_cast<std::size_t>(width));
        return true;
    }

    bool animations(std::string& error) {
        for (std::size_t a = 0; a < file.animations.size(); ++a) {
            const tinygltf::Animation& source = file.animations[a];
            ModelAnimation made;
            made.name = source.name.empty() ? "animation" + std::to_string(a) : source.name;
            if (source.extras.IsObject() && source.extras.Has("loop") && source.extras.Get("loop").IsBool())
                made.loop = source.extras.Get("loop").Get<bool>();
            for (const tinygltf::AnimationChannel& c : source.channels)
                if (!channel(source, c, made, error))
                    return fail(error, "animation '" + made.name + "': " + error);
            out->animations.push_back(std::move(made));
        }
        return true;
    }

    bool channel(const tinygltf::Animation& source, const tinygltf::AnimationChannel& c, ModelAnimation& made,
                 std::string& error) {
        if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= source.samplers.size())
            return fail(error, gltfOutOfRange("sampler", c.sampler, source.samplers.size()));
        if (c.target_node < 0 || static_cast<std::size_t>(c.target_node) >= file.nodes.size())
            return fail(error, gltfOutOfRange("node", c.target_node, file.nodes.size()));
        if (engineIndex[static_cast<std::size_t>(c.target_node)] < 0)
            return fail(error, "node " + std::to_string(c.target_node) + " is not in the scene");
        const tinygltf::AnimationSampler& s = source.samplers[static_cast<std::size_t>(c.sampler)];
        const bool rotation = c.target_path == "rotation", weights = c.target_path == "weights";
        ModelAnimation::Channel channel;
        channel.node = engineIndex[static_cast<std::size_t>(c.target_node)];
        channel.step = s.interpolation == "STEP";
        channel.property = rotation                   ? ModelAnimation::Property::Rotation
                           : weights                  ? ModelAnimation::Property::Weight
                           : c.target_path == "scale" ? ModelAnimation::Property::Scale
                                                      : ModelAnimation::Property::Translation;
        // A weights channel keys every morph target of the node's mesh at once.
        const tinygltf::Node& target = file.nodes[static_cast<std::size_t>(c.target_node)];
        const std::size_t width =
            rotation  ? 4
            : weights ? (target.mesh >= 0 && !file.meshes[static_cast<std::size_t>(target.mesh)].primitives.empty()
                             ? file.meshes[static_cast<std::size_t>(target.mesh)].primitives[0].targets.size()
                             : 0)
                      : 3;
        if (width == 0)
            return fail(error, "node " + std::to_string(c.target_node) +
                                   "'s weights are keyed but its mesh has no morph targets");
        const bool cubic = s.interpolation == "CUBICSPLINE";
        std::vector<float> times = read.floats(s.input, 1, error);
        if (error.empty())
            checkTimes(times, error);
        std::vector<float> values =
            error.empty() ? read.floats(s.output, weights ? 1 : static_cast<int>(width), error) : std::vector<float>{};
        if (!error.empty())
            return false;
        if (values.size() != times.size() * width * (cubic ? 3 : 1))
            return fail(error, "its sampler has a different number of times and values");
        // Resampling makes up to 600 keys of one, and a weights channel becomes a channel for
        // every shape, each a time and four numbers a key: all counted before they are made.
        std::size_t held = 0;
        const std::size_t samples = cubic ? cubicSamples(times) : times.size();
        if (__builtin_mul_overflow(samples, (weights ? width : 1) * 5, &held) || !read.spend(held, error))
            return false;
        if (cubic)
            resampleCubic(times, values, width, rotation);
        for (std::size_t shape = 0; shape < (weights ? width : 1); ++shape) {
            ModelAnimation::Channel made1 = channel;
            made1.shape = static_cast<int>(shape);
            made1.times = times;
            for (std::size_t k = 0; k < times.size(); ++k) {
                const float* f = values.data() + k * width;
                if (weights)
                    made1.values.emplace_back(f[shape], 0.0f, 0.0f, 0.0f);
                else if (rotation)
                    made1.values.emplace_back(f[0], -f[1], -f[2], f[3]);
                else if (channel.property == ModelAnimation::Property::Translation)
                    made1.values.emplace_back(-f[0], f[1], f[2], 0.0f);
                else
                    made1.values.emplace_back(f[0], f[1], f[2], 0.0f);
            }
            made.channels.push_back(std::move(made1));
        }
        if (!times.empty())
            made.length = std::max(made.length, times.back());
        return true;
    }

    // Clips are sampled by searching their key times, which only works on times that run forward.
    static void checkTimes(const std::vector<float>& times, std::string& error) {
        for (std::size_t k = 0; k < times.size(); ++k) {
            if (!std::isfinite(times[k]) || times[k] < 0.0f)
                error = "key time " + std::to_string(k) + " is " + std::to_string(times[k]) +
                        "; times are finite and not negative";
            else if (k > 0 && times[k] < times[k - 1])
                error = "key time " + std::to_string(k) + " comes before the one ahead of it";
            if (!error.empty())
                return;
        }
    }

    // Returns false so that a caller can set the error and leave in one statement; in primitive(),
    // the comma turns that into an empty optional.
    static bool fail(std::string& error, std::string text) {
        error = std::move(text);
        return false;
    }

    bool lights(std::string& error) {
        for (const tinygltf::Light& l : file.lights) {
            ModelLight light;
            light.kind = l.type == "directional" ? ModelLight::Kind::Directional
                         : l.type == "spot"      ? ModelLight::Kind::Spot
                                                 : ModelLight::Kind::Point;
            if (l.type != "directional" && l.type != "spot" && l.type != "point")
                return fail(error, "light '" + l.name + "': type \"" + l.type + "\" is not directional, point or spot");
            if (l.color.size() == 3)
                light.color = math::Vec3(l.color[0], l.color[1], l.color[2]);
            // Directional lights come in lux, the others in candela; a 1000 W lamp of a modelling
            // tool, about 54 cd, comes out near the engine's usual 1.
            const double scale = light.kind == ModelLight::Kind::Directional ? 1.0 : 4.0 * 3.14159265 / 683.0;
            light.intensity =
                std::isfinite(l.intensity) ? static_cast<float>(std::max(l.intensity, 0.0) * scale) : 1.0f;
            // glTF's lights without a range reach for ever; the engine's fade out at theirs.
            light.range = std::isfinite(l.range) && l.range > 0.0 ? static_cast<float>(l.range) : 10.0f;
            out->lights.push_back(light);
        }
        return true;
    }

    bool lightOf(const tinygltf::Node& n, ModelNode& made, std::string& error) {
        auto found = n.extensions.find("KHR_lights_punctual");
        if (found == n.extensions.end() || !found->second.IsObject() || !found->second.Has("light"))
            return true;
        const tinygltf::Value& index = found->second.Get("light");
        const int light = index.IsInt() ? index.Get<int>() : -1;
        if (light < 0 || static_cast<std::size_t>(light) >= out->lights.size())
            return fail(error, "node '" + made.name + "': " + gltfOutOfRange("light", light, out->lights.size()));
        made.light = light;
        return true;
    }

    const tinygltf::Model& file;
    std::filesystem::path path;
    GltfAccessors read;
    std::shared_ptr<Model> out;
    GltfMaterials looks;
    /// Set when a primitive of points or lines was left out, so the file is warned of once.
    bool skippedLines = false;
    /// For each node of the file, its index among the model's nodes.
    std::vector<int> engineIndex;
    /// The primitives made of each mesh, by the mesh and the skin they follow.
    std::map<std::pair<int, int>, std::vector<int>> meshesRead;
};

// Images are decoded later, once their ranges and names are checked; here the encoded bytes of
// an embedded or neighbouring image are kept. Those of a buffer view are left alone, as the
// parser hands them over before checking that the view lies inside its buffer.
bool keepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    if (image->bufferView < 0 && bytes && size > 0)
        image->image.assign(bytes, bytes + size);
    return true;
}

// Larger than any model the game could hold in its budget of numbers, and than the parser's
// lengths can count.
constexpr std::uintmax_t maxFileBytes = std::uintmax_t{1} << 29;

bool readBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || size > maxFileBytes) {
        error = failed ? "cannot be read" : "it is larger than " + std::to_string(maxFileBytes >> 20) + " MB";
        return false;
    }
    // One read of the size the file has, not a character at a time: a model is megabytes.
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
        error = "cannot be read";
        return false;
    }
    return true;
}

// Files a model names (its buffers, its images) are read only when they lie beside it and are
// plain files: a name that climbs out of its folder is refused, and a folder, a pipe or a
// device is never opened, as reading one could fail on its size or wait for ever.
bool anyFileExists(const std::string& path, void*) {
    std::error_code failed;
    return std::filesystem::exists(path, failed);
}

std::string unexpanded(const std::string& path, void*) { return path; }

bool readNeighbour(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* folder) {
    const std::filesystem::path file(path);
    std::error_code failed;
    std::string error;
    std::string bytes;
    if (file.parent_path() != *static_cast<const std::filesystem::path*>(folder) ||
        !isPlainName(file.filename().string()))
        error = "only a file beside the model can be named";
    else if (!std::filesystem::is_regular_file(file, failed))
        error = "it is not a regular file";
    else if (readBytes(file, bytes, error))
        out->assign(bytes.begin(), bytes.end());
    if (err && !error.empty())
        *err = error;
    return error.empty();
}

bool writeNothing(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// The JSON chunk of a .glb (its first, after the 12-byte header and the chunk's 8), as far as
// the file holds it; empty when the file is too short to have one.
std::string_view glbJson(std::string_view bytes) {
    if (bytes.size() < 20)
        return {};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, sizeof length);
    return bytes.substr(20, std::min<std::size_t>(length, bytes.size() - 20));
}

// A version as glTF writes it, "major.minor" in plain digits.
std::optional<std::pair<int, int>> versionOf(const std::string& text) {
    const std::size_t dot = text.find('.');
    auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 4 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dot == std::string::npos || !digits(std::string_view(text).substr(0, dot)) ||
        !digits(std::string_view(text).substr(dot + 1)))
        return std::nullopt;
    return std::pair{std::stoi(text.substr(0, dot)), std::stoi(text.substr(dot + 1))};
}

// A 2.x file may use what its minor version adds only when it says so in minVersion; one that
// needs more than 2.0 would be drawn wrongly, so it is refused rather than guessed at.
bool readableVersion(const tinygltf::Asset& asset, std::string& error) {
    const std::optional<std::pair<int, int>> version = versionOf(asset.version);
    if (!version || version->first != 2) {
        error = "asset version \"" + asset.version + "\" is not glTF 2.0";
        return false;
    }
    if (asset.minVersion.empty())
        return true;
    const std::optional<std::pair<int, int>> needed = versionOf(asset.minVersion);
    if (!needed || *needed > *version)
        error = "asset minVersion \"" + asset.minVersion + "\" is not a version up to its version \"" + asset.version +
                "\"";
    else if (*needed > std::pair{2, 0})
        error = "asset minVersion \"" + asset.minVersion + "\" asks for more than glTF 2.0";
    return error.empty();
}

} // namespace

// A mesh several nodes draw is kept once, so its triangles count once for each of them.
std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const ModelNode& node : nodes)
        for (int p : node.primitives)
            n += primitives[static_cast<std::size_t>(p)].indices.size() / 3;
    return n;
}

std::shared_ptr<const Model> readGltf(const std::filesystem::path& file, std::string& error) {
    error.clear();
    if (!std::filesystem::is_regular_file(file)) {
        error = "no such file";
        return nullptr;
    }
    std::string bytes;
    if (!readBytes(file, bytes, error))
        return nullptr;
    const bool binary = file.extension() == ".glb";
    // The parser turns extras and extensions into values recursively, so nesting past any
    // stack is refused before it sees the text.
    if (jsonNesting(binary ? glbJson(bytes) : std::string_view(bytes)) > maxJsonDepth) {
        error = "malformed JSON: arrays and objects nest deeper than " + std::to_string(maxJsonDepth) + " levels";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepImageBytes, nullptr);
    std::filesystem::path neighbours = file.parent_path();
    loader.SetFsCallbacks({anyFileExists, unexpanded, readNeighbour, writeNothing, &neighbours});
    tinygltf::Model parsed;
    std::string err, warn;
    const std::string folder = neighbours.string();
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&parsed, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             length, folder)
               : loader.LoadASCIIFromString(&parsed, &err, &warn, bytes.data(), length, folder);
    if (!ok) {
        error = err.empty() ? "not a glTF 2.0 file" : err;
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        return nullptr;
    }
    if (!readableVersion(parsed.asset, error))
        return nullptr;
    return Converter(parsed, file).run(error);
}

} // namespace hari
