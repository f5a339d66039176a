#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hari::fuzz {

/// Feeds one input to a reader of the engine; returns 0, as libFuzzer expects.
using Run = int (*)(const std::uint8_t* data, std::size_t size);

/// A format the engine reads, under the name scripts/fuzz.sh and the replay know it by.
struct Target {
    std::string_view name;
    Run run;
};

/// Every fuzzed format: scene, template, build, timeline, bindings, sounds, quality, store, model, gltf.
const std::vector<Target>& targets();
/// The target called `name`, or null.
const Target* findTarget(std::string_view name);
/// Registers the component types and quiets the log's echo; once per process.
void prepare();

} // namespace hari::fuzz
