// Sets whole-number keys of a store before a run, so a replay can start where a player
// would be: `store_set PATH KEY VALUE [KEY VALUE ...]` (the level 14 replay starts with
// "currentLevel" 14 on an otherwise fresh store).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/data/Store.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s PATH KEY VALUE [KEY VALUE ...]\n", argv[0]);
        return 2;
    }
    eng::Store store(argv[1]);
    if (!store.persistent()) return 1;  // the store already said why on stderr
    for (int i = 2; i + 1 < argc; i += 2) {
        char* end = nullptr;
        long v = std::strtol(argv[i + 1], &end, 10);
        if (!end || *end) {
            std::fprintf(stderr, "%s: '%s' is not a whole number for key '%s'\n", argv[0], argv[i + 1], argv[i]);
            return 2;
        }
        store.SetInt(argv[i], int(v));
    }
    return 0;
}
