// Geometry helpers of the map look-ups: where a LineDef crosses a line, midpoints, its ends.
#pragma once
#include <cstdint>

#include "level/level.h"

// Where the line through (as, ao)-(bs, bo) meets the line "s = at", as the other coordinate.
// The product can exceed 32 bits on very long LineDefs, so it is taken in 64; the quotient
// truncates toward zero and always lies between ao and bo.
inline int32_t CrossingAt(int32_t as, int32_t ao, int32_t bs, int32_t bo, int32_t at) {
    return ao + int32_t(int64_t(bo - ao) * (at - as) / (bs - as));
}

// Midpoint of two 16-bit coordinates, truncating toward zero; the sum is taken in 32 bits so
// that far-apart coordinates do not wrap.
inline int16_t Middle(int16_t a, int16_t b) {
    return int16_t((int32_t(a) + b) / 2);
}

// A LineDef's ends; LineDefs and Vertexes must be in memory.
inline const Vertex& StartOf(int16_t ld) {
    return level.vertexes[level.linedefs[ld].startVertex];
}
inline const Vertex& EndOf(int16_t ld) {
    return level.vertexes[level.linedefs[ld].endVertex];
}
