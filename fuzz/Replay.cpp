// Runs every file of the given folders (or the files themselves) through one fuzz target, as
// the test command does with the committed corpus and every crash input found so far.
#include "FuzzTargets.h"
#include "Scratch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsUnder(const fs::path& path) {
    std::vector<fs::path> files;
    if (fs::is_regular_file(path))
        files.push_back(path);
    else if (fs::is_directory(path))
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    const hari::fuzz::Target* target = argc > 1 ? hari::fuzz::findTarget(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr, "usage: hari_fuzz_replay TARGET [FILE|DIR]...\ntargets:");
        for (const hari::fuzz::Target& t : hari::fuzz::targets())
            std::fprintf(stderr, " %.*s", static_cast<int>(t.name.size()), t.name.data());
        std::fprintf(stderr, "\n");
        return 2;
    }
    hari::fuzz::prepare();
    std::size_t count = 0;
    for (int i = 2; i < argc; ++i)
        for (const fs::path& file : inputsUnder(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
    hari::fuzz::clearScratch();
    // A corpus that went missing (a folder left out of the repository, say) must not pass as
    // a replay that found nothing wrong.
    if (count == 0) {
        std::fprintf(stderr, "%s: no inputs to replay in the folders given\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu input(s) replayed\n", argv[1], count);
    return 0;
}
