// Feeds arbitrary bytes to the scene loader as a JSON scene file (like scenes/menu.json), then
// activates it and runs a few frames.
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzworld::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzzworld::Write("scenes/fuzz.json", data, size);
    fuzzworld::LoadAndRun(path, "scenes/fuzz.json");
    return 0;
}
