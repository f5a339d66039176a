#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A busy frame of the game: 100 writes of ints, floats and strings, then the end-of-frame
// commit into a file-backed store. Target: under 1 ms.
void preferenceFrameCommit(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("hari-prefs-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back("key" + std::to_string(i));
    {
        hari::PreferenceStore store(dir);
        std::int32_t frame = 0;
        for (auto _ : state) {
            for (int i = 0; i < 100; ++i) {
                if (i % 3 == 0)
                    store.setInt(keys[i], frame + i);
                else if (i % 3 == 1)
                    store.setFloat(keys[i], static_cast<float>(frame) * 0.5f);
                else
                    store.setString(keys[i], "scene" + std::to_string(frame));
            }
            store.commitFrame();
            ++frame;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(preferenceFrameCommit)->Unit(benchmark::kMicrosecond);

} // namespace
