#pragma once

#include "engine/render/GltfReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace hari::bench {

/// Reads `file` once an iteration, as a scene load does, and counts the triangles it holds.
inline void readGltfEachIteration(benchmark::State& state, const std::filesystem::path& file) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        std::string error;
        auto model = hari::readGltf(file, error);
        triangles = model ? model->triangleCount() : 0;
        benchmark::DoNotOptimize(model);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

} // namespace hari::bench
