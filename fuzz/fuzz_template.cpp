// Feeds arbitrary bytes to the template loader: the bytes are template prefabs/fuzz/FuzzT.json,
// which a small fixed map places twice (so copies of it are made), then a few frames run.
#include "FuzzWorld.h"

namespace {

// The host map is 16 by 8 tiles of 64 pixels. Seven rows are empty and the last is filled with
// tile 2, so the floor's top lies at y = 448, below the start, the finish and both FuzzT objects.
// The data must keep 16 * 8 = 128 numbers if the size changes.
const char* kMap = R"({"width": 16, "height": 8, "tilewidth": 64, "tileheight": 64, "tilesets": [{"firstgid": 1, "source": "tilesets/forest.tsj"}],
 "layers": [{"name": "Zemin", "type": "tilelayer", "width": 16, "height": 8, "data": [)"
                   "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                   "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                   "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2"
                   R"(]},
  {"name": "Objects", "type": "objectgroup", "objects": [
   {"id": 1, "type": "StartPosition", "x": 96, "y": 300, "point": true},
   {"id": 2, "type": "FinishPosition", "x": 900, "y": 300, "point": true},
   {"id": 3, "type": "FuzzT", "x": 300, "y": 300, "point": true},
   {"id": 4, "type": "FuzzT", "x": 500, "y": 200, "point": true}]}]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzworld::Start();
    // The host map names its tileset as tilesets/forest.tsj, so the folder has to be reachable
    // beside the map.
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::filesystem::path(ROLLIVAN_ASSET_DIR) / "levels" / "tilesets",
                                              fuzzworld::Root() / "fuzz" / "tilesets", ec);
    std::string map = kMap;
    // Written once, since just the template differs from input to input.
    fuzzworld::Write("fuzz/host.tmj", reinterpret_cast<const uint8_t*>(map.data()), map.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzworld::Write("prefabs/fuzz/FuzzT.json", data, size);
    // LoadAndRun aborts on a DataError that doesn't mention host.tmj, even when the broken part is
    // the template. It also clears the template cache, so the next input's file is read afresh.
    fuzzworld::LoadAndRun((fuzzworld::Root() / "fuzz" / "host.tmj").string(), "host.tmj");
    return 0;
}
