// Writes a burst of keys into a store and acknowledges each one on stdout once its set call has
// returned. The store tests run it in a child process and kill it mid-burst to prove that every
// acknowledged write survives.
//
//   store_writer PATH COUNT [RUN]
//
// For i in 0..COUNT-1 it sets "r<RUN>.<i>" (an int i, a float i + 0.5 or a string "v<i>", in turn),
// then "counter.<RUN>" = i, adds 1 to "coins" (an increment on the saved total), then prints "ack <i>".
#include "engine/data/Store.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH COUNT [RUN]\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::string run = argc > 3 ? argv[3] : "0";
    eng::Store store(argv[1]);
    if (!store.persistent()) return 1;  // the store already said why on stderr

    const std::string prefix = "r" + run + ".", counter = "counter." + run;
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        switch (i % 3) {
            case 0: store.SetInt(key, i); break;
            case 1: store.SetFloat(key, float(i) + 0.5f); break;
            default: store.SetString(key, "v" + std::to_string(i)); break;
        }
        store.SetInt(counter, i);
        store.AddInt("coins", 1);
        std::printf("ack %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
