// Timing helper for the benchmarks: median and best of several runs, in milliseconds.
#pragma once
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

struct Figures {
    double median, best;
};

template <typename Work> Figures Measure(int runs, Work work) {
    std::vector<double> times;
    for (int n = 0; n < runs; n++) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

// The arguments [WAD [LEVEL [RUNS]]] of the benchmarks on one level; they run headless.
struct LevelBenchArgs {
    const char* wad;
    int levelNumber;
    int runs;
};

inline LevelBenchArgs ReadLevelBenchArgs(int argc, char** argv, int defaultRuns) {
    setenv("MAV2_DISPLAY", "headless", 1);
    return {argc > 1 ? argv[1] : "/usr/share/games/doom/freedoom2.wad",
            argc > 2 ? std::atoi(argv[2]) : 12, argc > 3 ? std::atoi(argv[3]) : defaultRuns};
}

// Processor time (user and system) the process has used so far, in seconds.
inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
