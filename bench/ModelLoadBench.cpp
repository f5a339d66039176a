/*
 * Times the reading of a plain, unskinned glTF model from disk. The benchmark generates a wavy
 * grid in a temporary folder, hands the path to the shared reading loop and deletes the folder
 * afterwards, so only the reading is inside the timed loop.
 */
#include "bench/GltfReading.h"
#include "engine/render/GltfReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A grid of 71 × 71 quads (10,082 triangles) with normals, in a .gltf and its .bin beside it.
fs::path writeGrid(const fs::path& dir) {
    // Vertices along one side, one more than the quads: 72 × 72 = 5,184 vertices.
    constexpr int side = 72;
    std::vector<float> positions, normals;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            // The height is a product of a sine and a cosine, so it stays within the -1 to 1
            // declared as the position bounds below.
            positions.insert(positions.end(), {float(x), std::sin(x * 0.3f) * std::cos(z * 0.2f), float(z)});
            normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
        }
    for (int z = 0; z + 1 < side; ++z)
        for (int x = 0; x + 1 < side; ++x) {
            // Rows of vertices follow each other, so c and d lie one row after a and b: for z = 1,
            // x = 2 they are 74, 75, 146 and 147.
            const std::uint32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            // Both triangles wind so that they face up, as the normals do.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    std::vector<char> bytes(positions.size() * 4 + normals.size() * 4 + indices.size() * 4);
    std::memcpy(bytes.data(), positions.data(), positions.size() * 4);
    std::memcpy(bytes.data() + positions.size() * 4, normals.data(), normals.size() * 4);
    // Positions and normals take the same space, so the indices start at twice that: 62,208 × 2 =
    // byte 124,416. The buffer views below must repeat this layout.
    std::memcpy(bytes.data() + positions.size() * 8, indices.data(), indices.size() * 4);
    std::ofstream(dir / "grid.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t p = positions.size() * 4, i = indices.size() * 4;
    const nlohmann::json gltf = {
        {"asset", {{"version", "2.0"}}},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Grid"}, {"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}}}}}}},
        {"buffers", {{{"byteLength", bytes.size()}, {"uri", "grid.bin"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", p}},
          {{"buffer", 0}, {"byteOffset", p}, {"byteLength", p}},
          {{"buffer", 0}, {"byteOffset", 2 * p}, {"byteLength", i}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", side * side},
           {"type", "VEC3"},
           {"min", {0, -1, 0}},
           {"max", {side - 1, 1, side - 1}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", side * side}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5125}, {"count", indices.size()}, {"type", "SCALAR"}}}}};
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "grid.gltf") << gltf.dump();
    return dir / "grid.gltf";
}

void BM_ReadGltfOf10kTriangles(benchmark::State& state) {
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hari-bench-model-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = writeGrid(dir);
    hari::bench::readGltfEachIteration(state, file);
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadGltfOf10kTriangles)->Unit(benchmark::kMillisecond);

} // namespace
