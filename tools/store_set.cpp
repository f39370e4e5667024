// Sets whole-number keys in a store before a run, as a player's earlier progress would have:
// the level replays use it to open a level with "currentLevel" already there.
//
//   store_set PATH KEY=VALUE...
//
// Exits 2 on a malformed pair, 1 when the store cannot be opened for writing.
#include "engine/data/Store.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH KEY=VALUE...\n", argv[0]);
        return 2;
    }
    eng::Store store(argv[1]);
    if (!store.persistent()) return 1;  // the store already said why on stderr
    for (int i = 2; i < argc; ++i) {
        std::string pair = argv[i];
        size_t eq = pair.find('=');
        char* end = nullptr;
        errno = 0;
        long value = eq == std::string::npos ? 0 : std::strtol(pair.c_str() + eq + 1, &end, 10);
        if (eq == 0 || eq == std::string::npos || !end || *end || end == pair.c_str() + eq + 1 || errno ||
            value < INT_MIN || value > INT_MAX) {
            std::fprintf(stderr, "%s: '%s' is not KEY=WHOLE_NUMBER\n", argv[0], argv[i]);
            return 2;
        }
        store.SetInt(pair.substr(0, eq), int(value));
    }
    store.Save();
    return 0;
}
