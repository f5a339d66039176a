#include "engine/render/GltfReader.h"

#include "engine/core/PlainName.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>

namespace hari {

namespace {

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
        for (const std::vector<math::Vec3>& target : primitive.morphPositions)
            sum += glm::length(target[v]);
        moved = std::max(moved, sum);
    }
    sphere.radius += moved;
    return sphere;
}

std::string outOfRange(const char* what, int index, std::size_t size) {
    return std::string(what) + " " + std::to_string(index) + " is out of range (the file has " + std::to_string(size) +
           ")";
}

/// Reads accessors into plain floats or indices after checking their ranges.
class AccessorReader {
public:
    explicit AccessorReader(const tinygltf::Model& file) : file(file) {}

    /// The elements of accessor `index`, each of `width` floats (normalised integers scaled to
    /// 0 … 1); empty with `error` set when it cannot be read.
    std::vector<float> floats(int index, int width, std::string& error) const {
        std::vector<float> out;
        const Range r = range(index, width, error);
        if (!error.empty())
            return out;
        const tinygltf::Accessor& a = file.accessors[static_cast<std::size_t>(index)];
        out.reserve(a.count * static_cast<std::size_t>(width));
        for (std::size_t e = 0; e < a.count; ++e)
            for (int k = 0; k < width; ++k)
                out.push_back(component(r.data + e * r.stride + static_cast<std::size_t>(k) * r.size, a.componentType,
                                        a.normalized || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT));
        return out;
    }

    /// Unsigned integers of a scalar accessor (triangle corners).
    std::vector<std::uint32_t> indices(int index, std::string& error) const {
        std::vector<std::uint32_t> out;
        const Range r = range(index, 1, error);
        if (!error.empty())
            return out;
        const tinygltf::Accessor& a = file.accessors[static_cast<std::size_t>(index)];
        for (std::size_t e = 0; e < a.count; ++e) {
            const unsigned char* p = r.data + e * r.stride;
            std::uint32_t v = 0;
            if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
                v = *p;
            else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                v = s;
            } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
                std::memcpy(&v, p, 4);
            else {
                error = "accessor " + std::to_string(index) + ": indices must be unsigned integers";
                return {};
            }
            out.push_back(v);
        }
        return out;
    }

    /// Components per element of accessor `index` (0 when it is out of range).
    int width(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < file.accessors.size()
                   ? tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(file.accessors[static_cast<std::size_t>(index)].type))
                   : 0;
    }

private:
    struct Range {
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
        std::size_t size = 0;
    };

    static float component(const unsigned char* p, int type, bool normalised) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalised ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            return normalised ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
        }
        default:
            return 0.0f;
        }
    }

    static std::size_t componentSize(int type) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
        }
    }

    Range range(int index, int width, std::string& error) const {
        if (index < 0 || static_cast<std::size_t>(index) >= file.accessors.size()) {
            error = outOfRange("accessor", index, file.accessors.size());
            return {};
        }
        const tinygltf::Accessor& a = file.accessors[static_cast<std::size_t>(index)];
        const std::string where = "accessor " + std::to_string(index);
        const int expected = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const std::size_t size = componentSize(a.componentType);
        if (expected != width) {
            error = where + ": expected " + std::to_string(width) + " components, it has " + std::to_string(expected);
            return {};
        }
        if (size == 0 || a.sparse.isSparse) {
            error = where + ": unsupported component type or sparse storage";
            return {};
        }
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= file.bufferViews.size()) {
            error = where + ": " + outOfRange("buffer view", a.bufferView, file.bufferViews.size());
            return {};
        }
        const tinygltf::BufferView& view = file.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= file.buffers.size()) {
            error = where + ": " + outOfRange("buffer", view.buffer, file.buffers.size());
            return {};
        }
        const std::vector<unsigned char>& bytes = file.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t element = size * static_cast<std::size_t>(expected);
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        // Offsets and counts come from the file, so every sum and product is checked for wrapping.
        std::size_t span = 0, needed = 0;
        const bool wraps = a.count != 0 && (__builtin_mul_overflow(stride, a.count - 1, &span) ||
                                            __builtin_add_overflow(span, element, &span) ||
                                            __builtin_add_overflow(span, a.byteOffset, &needed));
        if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset || wraps ||
            needed > view.byteLength) {
            error = where + ": its bytes run past the end of buffer " + std::to_string(view.buffer);
            return {};
        }
        return {bytes.data() + view.byteOffset + a.byteOffset, stride, size};
    }

    const tinygltf::Model& file;
};

math::Vec3 mirror(math::Vec3 v) { return {-v.x, v.y, v.z}; }

// glTF is right-handed with its models facing +Z; mirroring X keeps them facing +Z here.
math::Quat mirror(const std::vector<double>& q) {
    math::Quat out = glm::identity<math::Quat>();
    if (q.size() == 4) {
        out.x = static_cast<float>(q[0]);
        out.y = static_cast<float>(-q[1]);
        out.z = static_cast<float>(-q[2]);
        out.w = static_cast<float>(q[3]);
    }
    return out;
}

math::Vec3 vec3(const std::vector<double>& v, math::Vec3 fallback) {
    return v.size() == 3 ? math::Vec3(v[0], v[1], v[2]) : fallback;
}

class Converter {
public:
    Converter(const tinygltf::Model& file, const std::filesystem::path& path) : file(file), path(path), read(file) {}

    std::shared_ptr<Model> run(std::string& error) {
        out = std::make_shared<Model>();
        out->file = path.filename().string();
        if (!materials(error) || !nodes(error) || !animations(error))
            return nullptr;
        return out;
    }

private:
    bool materials(std::string& error) {
        for (const tinygltf::Material& m : file.materials) {
            ModelMaterial material;
            material.name = m.name;
            const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
            if (c.size() == 4)
                material.baseColor = math::Color(c[0], c[1], c[2], c[3]);
            const int t = m.pbrMetallicRoughness.baseColorTexture.index;
            if (t >= 0) {
                if (static_cast<std::size_t>(t) >= file.textures.size())
                    return fail(error, "material '" + m.name + "': " + outOfRange("texture", t, file.textures.size()));
                const int image = file.textures[static_cast<std::size_t>(t)].source;
                if (image < 0 || static_cast<std::size_t>(image) >= file.images.size())
                    return fail(error, "texture " + std::to_string(t) + ": " + outOfRange("image", image, file.images.size()));
                const std::string& uri = file.images[static_cast<std::size_t>(image)].uri;
                if (!isPlainName(uri))
                    return fail(error, "image " + std::to_string(image) + ": only a file beside the model can be named");
                material.texture = (path.parent_path() / uri).string();
            }
            out->materials.push_back(std::move(material));
        }
        return true;
    }

    bool nodes(std::string& error) {
        std::vector<int> parent(file.nodes.size(), -1);
        for (std::size_t n = 0; n < file.nodes.size(); ++n)
            for (int child : file.nodes[n].children) {
                if (child < 0 || static_cast<std::size_t>(child) >= file.nodes.size())
                    return fail(error, "node " + std::to_string(n) + ": child " + outOfRange("node", child, file.nodes.size()));
                if (parent[static_cast<std::size_t>(child)] >= 0 || child == static_cast<int>(n))
                    return fail(error, "node " + std::to_string(child) + " has more than one parent");
                parent[static_cast<std::size_t>(child)] = static_cast<int>(n);
            }
        if (!treeDepths(parent, error))
            return false;
        std::vector<int> roots;
        if (file.defaultScene >= 0 && static_cast<std::size_t>(file.defaultScene) >= file.scenes.size())
            return fail(error, "the default " + outOfRange("scene", file.defaultScene, file.scenes.size()));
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
                return fail(error, "scene root " + outOfRange("node", root, file.nodes.size()));
            if (parent[static_cast<std::size_t>(root)] >= 0 || engineIndex[static_cast<std::size_t>(root)] >= 0)
                return fail(error, "scene root node " + std::to_string(root) + " is also a child or listed twice");
            if (!tree(root, error))
                return false;
        }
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

    // A node shown with another names it in its extras; the name must be one of the model's.
    bool linkShownWith(std::string& error) {
        for (std::size_t n = 0; n < file.nodes.size(); ++n) {
            const tinygltf::Value& extras = file.nodes[n].extras;
            const int self = engineIndex[n];
            if (self < 0 || !extras.IsObject() || !extras.Has("shownWith"))
                continue;
            ModelNode& made = out->nodes[static_cast<std::size_t>(self)];
            const tinygltf::Value& named = extras.Get("shownWith");
            auto other = std::find_if(out->nodes.begin(), out->nodes.end(), [&](const ModelNode& candidate) {
                return named.IsString() && candidate.name == named.Get<std::string>();
            });
            if (other == out->nodes.end() || &*other == &made)
                return fail(error, "node '" + made.name + "': \"shownWith\" must name another node of the model");
            made.shownWith = static_cast<int>(other - out->nodes.begin());
        }
        return true;
    }

    bool node(int index, int parentIndex, std::string& error) {
        const tinygltf::Node& n = file.nodes[static_cast<std::size_t>(index)];
        ModelNode made;
        made.name = n.name.empty() ? "node" + std::to_string(index) : n.name;
        made.parent = parentIndex;
        made.translation = mirror(vec3(n.translation, math::Vec3(0.0f)));
        made.rotation = mirror(n.rotation);
        made.scale = vec3(n.scale, math::Vec3(1.0f));
        made.hidden = n.extras.IsObject() && n.extras.Has("hidden") && n.extras.Get("hidden").IsBool() &&
                      n.extras.Get("hidden").Get<bool>();
        if (n.mesh >= 0) {
            if (static_cast<std::size_t>(n.mesh) >= file.meshes.size())
                return fail(error, "node '" + made.name + "': " + outOfRange("mesh", n.mesh, file.meshes.size()));
            for (const tinygltf::Primitive& p : file.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
                std::optional<ModelPrimitive> primitive = this->primitive(p, error);
                if (!primitive)
                    return fail(error, "mesh " + std::to_string(n.mesh) + ": " + error);
                made.primitives.push_back(static_cast<int>(out->primitives.size()));
                out->primitives.push_back(std::move(*primitive));
            }
        }
        engineIndex[static_cast<std::size_t>(index)] = static_cast<int>(out->nodes.size());
        out->nodes.push_back(std::move(made));
        return true;
    }

    std::optional<ModelPrimitive> primitive(const tinygltf::Primitive& p, std::string& error) {
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            return fail(error, "only triangle lists are drawn"), std::nullopt;
        if (p.material >= static_cast<int>(file.materials.size()))
            return fail(error, outOfRange("material", p.material, file.materials.size())), std::nullopt;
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
        ModelPrimitive out;
        out.material = p.material;
        out.vertices.resize(count);
        for (std::size_t v = 0; v < count; ++v)
            out.vertices[v].position = mirror(math::Vec3(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]));
        if (!optionalAttribute(attribute("NORMAL"), 3, count, error, [&](std::size_t v, const float* f) {
                out.vertices[v].normal = mirror(math::Vec3(f[0], f[1], f[2]));
            }))
            return std::nullopt;
        if (!optionalAttribute(attribute("TEXCOORD_0"), 2, count, error,
                               [&](std::size_t v, const float* f) { out.vertices[v].uv = math::Vec2(f[0], f[1]); }))
            return std::nullopt;
        const int colours = attribute("COLOR_0");
        // Colours come as RGB or RGBA; RGB ones are opaque.
        const int colourWidth = read.width(colours) == 3 ? 3 : 4;
        if (!optionalAttribute(colours, colourWidth, count, error, [&](std::size_t v, const float* f) {
                out.vertices[v].color = math::Color(f[0], f[1], f[2], colourWidth == 4 ? f[3] : 1.0f);
            }))
            return std::nullopt;
        if (p.indices >= 0) {
            out.indices = read.indices(p.indices, error);
            if (!error.empty())
                return std::nullopt;
        } else {
            for (std::size_t v = 0; v < count; ++v)
                out.indices.push_back(static_cast<std::uint32_t>(v));
        }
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
        for (const auto& target : p.targets) {
            auto found = target.find("POSITION");
            std::vector<math::Vec3> offsets(count, math::Vec3(0.0f));
            if (found != target.end() &&
                !optionalAttribute(found->second, 3, count, error,
                                   [&](std::size_t v, const float* f) { offsets[v] = mirror(math::Vec3(f[0], f[1], f[2])); }))
                return std::nullopt;
            out.morphPositions.push_back(std::move(offsets));
        }
        out.bounds = boundsOf(out);
        out.id = nextPrimitiveId++;
        return out;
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
                                   std::to_string(values.size() / static_cast<std::size_t>(width)) + " elements, the positions " +
                                   std::to_string(count));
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
            for (const tinygltf::AnimationChannel& c : source.channels) {
                const std::string where = "animation '" + made.name + "': ";
                if (c.target_path == "weights")
                    continue;
                if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= source.samplers.size())
                    return fail(error, where + outOfRange("sampler", c.sampler, source.samplers.size()));
                if (c.target_node < 0 || static_cast<std::size_t>(c.target_node) >= file.nodes.size())
                    return fail(error, where + outOfRange("node", c.target_node, file.nodes.size()));
                if (engineIndex[static_cast<std::size_t>(c.target_node)] < 0)
                    return fail(error, where + "node " + std::to_string(c.target_node) + " is not in the scene");
                const tinygltf::AnimationSampler& s = source.samplers[static_cast<std::size_t>(c.sampler)];
                ModelAnimation::Channel channel;
                channel.node = engineIndex[static_cast<std::size_t>(c.target_node)];
                channel.step = s.interpolation == "STEP";
                const bool rotation = c.target_path == "rotation";
                channel.property = rotation                        ? ModelAnimation::Property::Rotation
                                   : c.target_path == "scale"      ? ModelAnimation::Property::Scale
                                                                   : ModelAnimation::Property::Translation;
                if (s.interpolation == "CUBICSPLINE")
                    return fail(error, where + "cubic-spline keys are not supported");
                channel.times = read.floats(s.input, 1, error);
                if (error.empty())
                    checkTimes(channel.times, error);
                const std::vector<float> values = error.empty() ? read.floats(s.output, rotation ? 4 : 3, error)
                                                                : std::vector<float>{};
                if (!error.empty())
                    return fail(error, where + error);
                const std::size_t width = rotation ? 4 : 3;
                if (values.size() != channel.times.size() * width)
                    return fail(error, where + "its sampler has a different number of times and values");
                for (std::size_t k = 0; k < channel.times.size(); ++k) {
                    const float* f = values.data() + k * width;
                    if (rotation)
                        channel.values.emplace_back(f[0], -f[1], -f[2], f[3]);
                    else if (channel.property == ModelAnimation::Property::Translation)
                        channel.values.emplace_back(-f[0], f[1], f[2], 0.0f);
                    else
                        channel.values.emplace_back(f[0], f[1], f[2], 0.0f);
                }
                if (!channel.times.empty())
                    made.length = std::max(made.length, channel.times.back());
                made.channels.push_back(std::move(channel));
            }
            out->animations.push_back(std::move(made));
        }
        return true;
    }

    // Clips are sampled by searching their key times, which only works on times that run forward.
    static void checkTimes(const std::vector<float>& times, std::string& error) {
        for (std::size_t k = 0; k < times.size(); ++k) {
            if (!std::isfinite(times[k]) || times[k] < 0.0f)
                error = "key time " + std::to_string(k) + " is " + std::to_string(times[k]) + "; times are finite and not negative";
            else if (k > 0 && times[k] < times[k - 1])
                error = "key time " + std::to_string(k) + " comes before the one ahead of it";
            if (!error.empty())
                return;
        }
    }

    static bool fail(std::string& error, std::string text) {
        error = std::move(text);
        return false;
    }

    const tinygltf::Model& file;
    std::filesystem::path path;
    AccessorReader read;
    std::shared_ptr<Model> out;
    /// For each node of the file, its index among the model's nodes.
    std::vector<int> engineIndex;
};

// Colour maps are read by the renderer from the file the image names, not from memory.
bool keepImageUri(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

} // namespace

std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const ModelPrimitive& p : primitives)
        n += p.indices.size() / 3;
    return n;
}

std::shared_ptr<const Model> readGltf(const std::filesystem::path& file, std::string& error) {
    error.clear();
    if (!std::filesystem::is_regular_file(file)) {
        error = "no such file";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepImageUri, nullptr);
    tinygltf::Model parsed;
    std::string err, warn;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&parsed, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&parsed, &err, &warn, file.string());
    if (!ok) {
        error = err.empty() ? "not a glTF 2.0 file" : err;
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        return nullptr;
    }
    if (!parsed.asset.version.starts_with("2.")) {
        error = "asset version \"" + parsed.asset.version + "\" is not glTF 2.0";
        return nullptr;
    }
    return Converter(parsed, file).run(error);
}

} // namespace hari
