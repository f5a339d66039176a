/*
 * Measures skinned models in two ways: reading one from a .glb, and posing a crowd of them each
 * frame. Both benchmarks first generate their model, a sheet skinned to a chain of joints, by
 * collecting arrays in a binary buffer while a JSON document records where each lies. The reading
 * benchmark passes the file to the shared loop; the posing one loads the folder into a world,
 * checks that every figure is drawn, and then times a world frame followed by a view build.
 */
#include "bench/GltfReading.h"
#include "engine/World.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfReader.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/ViewBuilder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <stb_image_write.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Typed arrays on one binary buffer, written out as a .glb.
struct GlbOut {
    json doc = {{"asset", {{"version", "2.0"}}}};
    // Holds a multiple of four bytes between calls, because each view pads what it adds.
    std::vector<unsigned char> data;

    // Copies the bytes to the end of the buffer and returns the index of the view that describes
    // them.
    int view(const void* bytes, std::size_t size) {
        const std::size_t offset = data.size();
        data.insert(data.end(), static_cast<const unsigned char*>(bytes),
                    static_cast<const unsigned char*>(bytes) + size);
        // Padding keeps the next view aligned but is not counted in this one's length: 5 bytes at
        // offset 0 are recorded as 5, and the next view starts at 8.
        while (data.size() % 4)
            data.push_back(0);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }
    template <typename T>
    int accessor(const std::vector<T>& values, const char* type, int width, int componentType) {
        // The values are flat, so the element count is their number divided by the width: 12
        // floats of width 3 make 4 elements.
        doc["accessors"].push_back({{"bufferView", view(values.data(), values.size() * sizeof(T))},
                                    {"componentType", componentType},
                                    {"count", values.size() / static_cast<std::size_t>(width)},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    void write(const fs::path& file) {
        // A buffer without a uri stands for the binary chunk of the same file.
        doc["buffers"] = {{{"byteLength", data.size()}}};
        std::string text = doc.dump();
        // Chunks must end on a four-byte boundary, and trailing spaces don't change the JSON.
        while (text.size() % 4)
            text += ' ';
        std::ofstream out(file, std::ios::binary);
        // Writes the number in the machine's own byte order, which has to be little-endian for a
        // .glb.
        auto word = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        word(0x46546C67);
        word(2);
        // The total length includes seven header words of 4 bytes, 28 in all: three for the file
        // and two for each chunk.
        word(static_cast<std::uint32_t>(28 + text.size() + data.size()));
        word(static_cast<std::uint32_t>(text.size()));
        word(0x4E4F534A);
        out << text;
        word(static_cast<std::uint32_t>(data.size()));
        word(0x004E4942);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
};

// A tall sheet of `columns` × `rows` quads on a chain of `joints` joints up its height, each row
// weighted between the two joints nearest it, with a looping clip that bends every joint; with
// `textures`, two noisy square colour maps of that side embedded as PNG.
fs::path writeSkinnedSheet(const fs::path& file, int columns, int rows, int joints, int textures) {
    GlbOut g;
    std::vector<float> positions, normals, uvs, weights;
    // One byte per joint number limits a sheet to 256 joints.
    std::vector<std::uint8_t> jointNumbers;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float height = static_cast<float>(r) / static_cast<float>(rows);
            positions.insert(positions.end(),
                             {static_cast<float>(c) / static_cast<float>(columns) - 0.5f, height * 2.0f, 0.0f});
            normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
            uvs.insert(uvs.end(), {static_cast<float>(c) / static_cast<float>(columns), height});
            const float along = height * static_cast<float>(joints - 1);
            // The cap keeps low + 1 a real joint at the top edge. With 60 joints, half height
            // gives 29.5, so joints 29 and 30 share equally; the top gives 59, capped to 58, with
            // the full weight on 59. At least two joints are needed.
            const int low = std::min(static_cast<int>(along), joints - 2);
            const float share = along - static_cast<float>(low);
            jointNumbers.insert(jointNumbers.end(),
                                {static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(low + 1), 0, 0});
            weights.insert(weights.end(), {1.0f - share, share, 0.0f, 0.0f});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // A row has one more vertex than it has columns, so d and e, in the row above, are
            // columns + 1 further on.
            const std::uint32_t a = static_cast<std::uint32_t>(r * (columns + 1) + c), b = a + 1,
                                d = a + static_cast<std::uint32_t>(columns + 1), e = d + 1;
            indices.insert(indices.end(), {a, b, d, b, e, d});
        }
    json attributes = {{"POSITION", g.accessor(positions, "VEC3", 3, 5126)},
                       {"NORMAL", g.accessor(normals, "VEC3", 3, 5126)},
                       {"TEXCOORD_0", g.accessor(uvs, "VEC2", 2, 5126)},
                       {"JOINTS_0", g.accessor(jointNumbers, "VEC4", 4, 5121)},
                       {"WEIGHTS_0", g.accessor(weights, "VEC4", 4, 5126)}};
    // These bounds must match the positions made above: x from -0.5 to 0.5, y from 0 to 2, z flat.
    g.doc["accessors"][attributes["POSITION"].get<int>()]["min"] = {-0.5, 0, 0};
    g.doc["accessors"][attributes["POSITION"].get<int>()]["max"] = {0.5, 2, 0};
    json primitive = {{"attributes", attributes}, {"indices", g.accessor(indices, "SCALAR", 1, 5125)}};
    for (int t = 0; t < textures; ++t) {
        const int side = 1024;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 3));
        // A fixed seed gives the same pixels on every run, and adding t makes the two maps differ.
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(t);
        for (unsigned char& p : pixels) {
            seed = seed * 1664525u + 1013904223u;
            // Keeps six bits and shifts them to 96–159. Noise like this compresses poorly, so
            // decoding the PNG stays real work.
            p = static_cast<unsigned char>(((seed >> 24) & 0x3F) + 96);
        }
        std::vector<unsigned char> png;
        stbi_write_png_to_func(
            [](void* context, void* bytes, int size) {
                // The writer may deliver the PNG in pieces, so each call appends to the vector
                // passed as context.
                auto* out = static_cast<std::vector<unsigned char>*>(context);
                out->insert(out->end(), static_cast<unsigned char*>(bytes), static_cast<unsigned char*>(bytes) + size);
            },
            &png, side, side, 3, pixels.data(), side * 3);
        // Image, texture and material are added together once per pass, so t is the index of all
        // three.
        g.doc["images"].push_back({{"bufferView", g.view(png.data(), png.size())}, {"mimeType", "image/png"}});
        g.doc["textures"].push_back({{"source", t}});
        g.doc["materials"].push_back({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", t}}}}}});
    }
    json mesh = {{"primitives", json::array()}};
    if (textures > 1) {
        // Two halves of the sheet's rows, each with a map of its own.
        const std::size_t half = indices.size() / 2 / 3 * 3;
        // The split falls between whole triangles: 150,000 indices become two lists of 75,000.
        std::vector<std::uint32_t> first(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(half));
        std::vector<std::uint32_t> second(indices.begin() + static_cast<std::ptrdiff_t>(half), indices.end());
        for (int t = 0; t < 2; ++t) {
            // The copy keeps the attributes, so both parts share one set of vertices and differ in
            // indices and material.
            json part = primitive;
            part["indices"] = g.accessor(t == 0 ? first : second, "SCALAR", 1, 5125);
            part["material"] = t;
            mesh["primitives"].push_back(part);
        }
    } else {
        mesh["primitives"].push_back(primitive);
    }
    g.doc["meshes"] = {mesh};
    std::vector<float> inverseBind;
    json chain = json::array();
    // Spreads the joints evenly over the sheet's height of 2, with the first at the bottom and the
    // last at the top.
    const float step = 2.0f / static_cast<float>(joints - 1);
    for (int j = 0; j < joints; ++j) {
        const float y = step * static_cast<float>(j);
        // Stored column by column, so the translation comes last. It moves the joint's rest
        // position to the origin, undoing the sum of the steps below it.
        inverseBind.insert(inverseBind.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -y, 0, 1});
        json node = {{"name", "Joint" + std::to_string(j)}};
        if (j > 0)
            node["translation"] = {0, step, 0};
        if (j + 1 < joints)
            node["children"] = {j + 1};
        // Joints are the first nodes added, so joint j is node j; the skin, the children and the
        // animation channels rely on that.
        g.doc["nodes"].push_back(node);
        chain.push_back(j);
    }
    g.doc["nodes"].push_back({{"name", "Sheet"}, {"mesh", 0}, {"skin", 0}});
    g.doc["skins"] = {{{"joints", chain}, {"inverseBindMatrices", g.accessor(inverseBind, "MAT4", 16, 5126)}}};
    // The roots are the first joint, which brings the rest of the chain as children, and the
    // sheet, whose node index equals the joint count.
    g.doc["scenes"] = {{{"nodes", {0, joints}}}};
    const std::vector<float> times = {0.0f, 0.5f, 1.0f};
    // A quaternion holds half the angle, so the middle key turns a joint by 0.2 radians about z.
    // The first and last keys are no turn at all, which lets the clip loop without a jump.
    const float s = std::sin(0.1f), c = std::cos(0.1f);
    const std::vector<float> turns = {0, 0, 0, 1, 0, 0, s, c, 0, 0, 0, 1};
    const int input = g.accessor(times, "SCALAR", 1, 5126), output = g.accessor(turns, "VEC4", 4, 5126);
    json samplers = json::array(), channels = json::array();
    for (int j = 0; j < joints; ++j) {
        // Every joint has its own sampler, but all of them point to the same times and turns.
        samplers.push_back({{"input", input}, {"output", output}});
        channels.push_back({{"sampler", j}, {"target", {{"node", j}, {"path", "rotation"}}}});
    }
    g.doc["animations"] = {{{"name", "Sway"}, {"samplers", samplers}, {"channels", channels}}};
    g.write(file);
    return file;
}

fs::path benchFolder(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / (std::string("hari-bench-") + name + "-" + std::to_string(::getpid()));
    // Creates the folder and its models subfolder, where the callers write their files.
    fs::create_directories(dir / "models");
    return dir;
}

// A 50,000-triangle skinned sheet of 60 joints with two 1024² PNG maps, all inside one .glb.
void BM_ReadSkinnedGlbOf50kTrianglesAndTwoMaps(benchmark::State& state) {
    const fs::path dir = benchFolder("skinned-read");
    // 125 × 200 quads of two triangles make the 50,000.
    const fs::path file = writeSkinnedSheet(dir / "models" / "sheet.glb", 125, 200, 60, 2);
    hari::bench::readGltfEachIteration(state, file);
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadSkinnedGlbOf50kTrianglesAndTwoMaps)->Unit(benchmark::kMillisecond);

// The CPU side of a frame of 20 skinned figures of 60 joints and 8,000 triangles, each playing
// its clip: sampling the clips into the joints, then the view's joint matrices and bounds.
void BM_PoseOf20SkinnedFigures(benchmark::State& state) {
    hari::log::setEcho(false);
    const fs::path dir = benchFolder("skinned-pose");
    // 40 × 100 quads make 8,000 triangles; no textures are asked for, so the sheet stays a single
    // primitive.
    writeSkinnedSheet(dir / "models" / "figure.glb", 40, 100, 60, 0);
    hari::World world;
    world.assets.load(dir);
    for (int i = 0; i < 20; ++i) {
        // Made switched off, so the components are created once their fields are set.
        hari::GameObject& o = world.createObject("Figure");
        o.setActive(false);
        o.localPosition = hari::math::Vec3(static_cast<float>(i), 0.0f, 10.0f);
        auto& clips = o.addComponent<hari::ClipAnimation>();
        clips.defaultClip = "Sway";
        clips.playOnCreate = true;
        o.addComponent<hari::ModelRenderer>().model = "figure.glb";
        o.setActive(true);
    }
    hari::GameObject& eye = world.createObject("Eye");
    eye.addComponent<hari::Camera>().main = true;
    hari::ViewBuilder views(world);
    world.frame(1.0f / 60.0f);
    // This first frame and build run before the timing, and anything but one item per figure ends
    // the benchmark with the last log entry as its message.
    const std::size_t drawn = views.build(1280, 720).items.size();
    if (drawn != 20) {
        state.SkipWithError(("the figures did not load: " +
                             (hari::log::entries().empty() ? std::string("no log") : hari::log::entries().back().text))
                                .c_str());
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        // The frame has to come before the build, so that the view is made from the pose just
        // sampled.
        world.frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(views.build(1280, 720).items.size());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    // The average of the function's own clock readings, in milliseconds per iteration.
    state.counters["frame_ms"] = seconds * 1e3 / static_cast<double>(state.iterations());
    fs::remove_all(dir);
}
BENCHMARK(BM_PoseOf20SkinnedFigures)->Unit(benchmark::kMillisecond);

} // namespace
