// Benchmark: an autosave of a large level: the copy taken while the editor waits (the goal: under
// 20 ms on MAP12 of freedoom2.wad) and the whole write on its thread, flush and rename included.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "save/autosave.h"
#include "wad/wad.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

} // namespace

int main(int argc, char** argv) {
    const char* wad = argc > 1 ? argv[1] : "/usr/share/games/doom/freedoom2.wad";
    const int16_t number = int16_t(argc > 2 ? atoi(argv[2]) : 12);
    const int rounds = argc > 3 ? atoi(argv[3]) : 20;
    char folder[] = "/tmp/mav2-autosave-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    settings.autosavedir = folder;
    SwapSetup();
    LoadMainWad(wad);
    if (!LoadLevel(number)) return 1;
    char name[16];
    snprintf(name, sizeof name, "MAP%02d", number);
    for (bool geometryChanged : {false, true}) {
        level.levelChanged = 1;
        level.geometryChanged = geometryChanged;
        double copy = 1e30, whole = 1e30;
        for (int i = 0; i < rounds; i++) {
            const auto start = Clock::now();
            if (!StartAutosave(name)) return 1;
            copy = std::min(copy, Ms(start));
            WaitForAutosave();
            whole = std::min(whole, Ms(start));
            // A new name each second: the same second's name is not written over.
            std::string command = std::string("rm -f ") + folder + "/*.WAD";
            if (system(command.c_str()) != 0) return 1;
        }
        printf("%s %s: copy while the editor waits %7.3f ms, whole write %7.3f ms (best of %d)\n",
               name, geometryChanged ? "geometry changed (no play data)" : "play data copied", copy,
               whole, rounds);
    }
    UnloadLevel();
    CloseAllWads();
    rmdir(folder);
    return 0;
}
