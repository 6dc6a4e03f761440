// store_saver FILE: saves all 24 keys of the saved game over and over, each
// save with the next number. Prints "open" once the store is open, then each
// number once its save is done. The store's crash test kills it at random
// moments.

#include "StoreKeys.h"

#include "engine/core/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_saver FILE\n");
        return 2;
    }
    engine::Log log;
    engine::PersistentStore store(log, argv[1]);
    int n = 0;
    if (auto last = test::saveOf(store, 2)) n = *last;
    std::printf("open\n");
    std::fflush(stdout);
    for (;;) {
        test::setAll(store, ++n);
        if (!store.save()) return 1;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
