// Timing helper for the benchmarks: median and best of several runs, in milliseconds.
#pragma once
#include <algorithm>
#include <chrono>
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
