// Benchmark: time to load (and unload) each level of a WAD, and to read the texture name lists.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "level/swap.h"
#include "level/textures.h"
#include "wad/wad.h"

namespace {

using Clock = std::chrono::steady_clock;

// Best of `rounds` runs, in milliseconds.
template <typename F> double BestMs(int rounds, F&& run) {
    double best = 1e30;
    for (int i = 0; i < rounds; i++) {
        auto start = Clock::now();
        run();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms < best) best = ms;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const char* wad = argc > 1 ? argv[1] : "/usr/share/games/doom/freedoom2.wad";
    int rounds = argc > 2 ? atoi(argv[2]) : 20;
    SwapSetup();
    LoadMainWad(wad);
    printf("level loading, %s, best of %d runs\n", wad, rounds);
    for (int16_t n = 1; n <= 32; n++) {
        char name[16];
        snprintf(name, sizeof name, "MAP%02d", n);
        if (!FindEntry(masterDirectory, name)) continue;
        double ms = BestMs(rounds, [&] {
            LoadLevel(n);
            UnloadLevel();
        });
        LoadLevel(n);
        printf("%s  %8.3f ms  (%5d LineDefs, %5d SideDefs, %5d Vertexes)\n", name, ms,
               level.linedefCount, level.sidedefCount, level.vertexCount);
        UnloadLevel();
    }
    // A full swap-out and swap-in of the largest level, through the files in $TMP or here.
    if (LoadLevel(12)) {
        double swap = BestMs(rounds, [] {
            EnsureInMemory({});
            SwapOutAll();
            EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
        });
        printf("MAP12 swapped out and back   %8.3f ms\n", swap);
        UnloadLevel();
    }
    // The console lines of the name readers would drown the figures.
    FILE* saved = stdout;
    stdout = fopen("/dev/null", "w");
    double names = BestMs(rounds, [] {
        LoadWallTextureNames();
        LoadFlatNames();
        FreeWallTextureNames();
        FreeFlatNames();
    });
    fclose(stdout);
    stdout = saved;
    printf("texture and flat name lists  %8.3f ms\n", names);
    CloseAllWads();
    return 0;
}
