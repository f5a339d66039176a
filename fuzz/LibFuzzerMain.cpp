// The entry libFuzzer calls, for the one target this program is built for (HARI_FUZZ_TARGET).
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hari::fuzz::prepare();
    if (!hari::fuzz::findTarget(HARI_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz target '%s'\n", HARI_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hari::fuzz::Target* target = hari::fuzz::findTarget(HARI_FUZZ_TARGET);
    return target->run(data, size);
}
