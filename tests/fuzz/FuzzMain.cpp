// The libFuzzer entry of one target; BORVIDY_FUZZ_ENTRY names the target's body.

#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

void FuzzFailed(const char* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return BORVIDY_FUZZ_ENTRY(data, size);
}
