// The worker threads' loops: every index once, loop after loop, however the helpers wake.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "nodes/workers.h"

namespace {

struct Loops {
    const char* threads; // MAV2_THREADS
    int32_t loops;       // loops one after another
    int32_t maxCount;    // their counts cycle through 1..maxCount
    int32_t chunk;
    int32_t
        pauseEvery; // every so many loops the caller pauses 2 ms, long enough for helpers to sleep
};

// Runs loops of varied sizes one after another, as a build does, with plain writes in the bodies
// that the caller reads afterwards; true when every index of every loop ran exactly once.
bool SuccessiveLoopsCoverEveryIndexOnce(const Loops& l) {
    std::vector<int32_t> runs(size_t(l.maxCount));
    for (int32_t k = 0; k < l.loops; k++) {
        if (l.pauseEvery && k % l.pauseEvery == 0) usleep(2000);
        int32_t count = 1 + (k * 7919) % l.maxCount;
        std::fill(runs.begin(), runs.begin() + count, 0);
        ParallelFor(count, l.chunk, [&](int32_t begin, int32_t end) {
            for (int32_t i = begin; i < end; i++)
                runs[size_t(i)]++;
        });
        for (int32_t i = 0; i < count; i++)
            if (runs[size_t(i)] != 1) {
                fprintf(stderr, "loop %d: index %d ran %d times\n", int(k), int(i),
                        runs[size_t(i)]);
                return false;
            }
    }
    return true;
}

// Short loops in quick succession, long ones, and gaps that let the helpers fall asleep between
// loops: helpers that wake late or not at all must not lose, repeat or race for a range.
TEST(ParallelFor, SuccessiveLoopsCoverEveryIndexOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Loops cases[] = {
        {"2", 20000, 40, 1, 0}, {"5", 20000, 40, 3, 7},     {"16", 20000, 40, 1, 0},
        {"16", 3000, 40, 1, 3}, {"16", 300, 100000, 16, 0},
    };
    for (const Loops& c : cases) {
        SCOPED_TRACE(std::string("threads ") + c.threads + ", counts up to " +
                     std::to_string(c.maxCount) + ", chunk " + std::to_string(c.chunk));
        EXPECT_EXIT(
            {
                setenv("MAV2_THREADS", c.threads, 1);
                alarm(60);
                _exit(SuccessiveLoopsCoverEveryIndexOnce(c) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
