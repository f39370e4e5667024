// Feeds arbitrary bytes to the level loader as a map file, then builds the scene and runs a
// few frames of it.
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzworld::Start();
    // The shipped tilesets, reachable from the fuzzed map as "tilesets/...".
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::filesystem::path(ROLLIVAN_ASSET_DIR) / "levels" / "tilesets",
                                              fuzzworld::Root() / "fuzz" / "tilesets", ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzzworld::Write("fuzz/map.tmj", data, size);
    fuzzworld::LoadAndRun(path, "map.tmj");
    return 0;
}
