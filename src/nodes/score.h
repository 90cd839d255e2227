// A partition candidate's score: the one definition every count of the choice uses.
#pragma once
#include <algorithm>
#include <cstdint>

// The larger side plus `splitFactor` for each cut. The choice is defined in 16-bit arithmetic:
// the literal count keeps int16_t(CandidateScore(...)) of its 16-bit counters, which wraps as
// their 16-bit sum does; the faster counts compare the whole value where it cannot wrap.
inline int64_t CandidateScore(int64_t right, int64_t left, int64_t cuts, int32_t splitFactor) {
    return std::max(right, left) + int64_t(splitFactor) * cuts;
}
