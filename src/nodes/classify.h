// The side tests behind the partition choice and the split: one rule, two kinds of differences.
#pragma once
#include <cmath>
#include <cstdint>

// A partition line: its start Vertex, its vector as 16-bit differences and its end Vertex.
struct PartitionLine {
    int32_t x, y;
    int32_t dx, dy;
    int32_t endX, endY;
};

// A seg by the coordinates of its two ends.
struct SegEnds {
    int32_t startX, startY;
    int32_t endX, endY;
};

enum SegPlace : int8_t { PLACE_LEFT = 0, PLACE_RIGHT = 1, PLACE_CUT = 2 };

inline int32_t Wrap16(int32_t v) {
    return int16_t(uint16_t(uint32_t(v)));
}

inline PartitionLine MakePartitionLine(int32_t x, int32_t y, int32_t endX, int32_t endY) {
    return {x, y, Wrap16(endX - x), Wrap16(endY - y), endX, endY};
}

// A seg whose ends coincide has no direction: every point lies on its "line", so it never
// serves as a partition.
inline bool HasNoLength(const PartitionLine& p) {
    return p.dx == 0 && p.dy == 0;
}

// 1 right, 0 on the line, -1 left. The products fit 32 bits: a 16-bit factor times a difference
// of two 16-bit coordinates. The choice forms those differences in 32 bits, the split in 16 bits.
template <bool wrapDifferences>
inline int SideOfPoint(const PartitionLine& p, int32_t x, int32_t y) {
    int32_t ddx = x - p.x;
    int32_t ddy = y - p.y;
    if constexpr (wrapDifferences) {
        ddx = Wrap16(ddx);
        ddy = Wrap16(ddy);
    }
    int32_t a = p.dy * ddx;
    int32_t b = p.dx * ddy;
    return (a > b) - (a < b);
}

inline int16_t TruncateTo16(double v) {
    double t = std::trunc(v);
    if (t > 9.0e15) t = 9.0e15;
    if (t < -9.0e15) t = -9.0e15;
    return int16_t(uint16_t(uint64_t(int64_t(t))));
}

inline bool Near7(int32_t px, int32_t py, int32_t x, int32_t y) {
    return px - 7 <= x && x <= px + 7 && py - 7 <= y && y <= py + 7;
}

// The crossing point of the partition's line with the seg's, truncated toward zero, unless it
// lies within 7 units of an end of the seg. Every intermediate value is an integer below 2^53, so
// only the final divisions round; the point depends on the partition's line only, not on where
// on it the partition seg lies.
inline bool CrossingPointOf(const PartitionLine& p, const SegEnds& s, int16_t* outX,
                            int16_t* outY) {
    int64_t dx1 = p.dx, dy1 = p.dy;
    int64_t dx2 = Wrap16(s.endX - s.startX), dy2 = Wrap16(s.endY - s.startY);
    int64_t d = dy1 * dx2 - dx1 * dy2;
    if (d == 0) return false;
    int64_t c1 = int64_t(p.y) * dx1 - int64_t(p.x) * dy1;
    int64_t c2 = int64_t(s.startY) * dx2 - int64_t(s.startX) * dy2;
    int16_t x = TruncateTo16(double(dx1 * c2 - dx2 * c1) / double(d));
    int16_t y = TruncateTo16(double(dy1 * c2 - dy2 * c1) / double(d));
    if (Near7(s.startX, s.startY, x, y) || Near7(s.endX, s.endY, x, y)) return false;
    *outX = x;
    *outY = y;
    return true;
}

// The point where the partition cuts the seg: the crossing point, unless it also lies within 7
// units of an end of the partition seg.
inline bool SplitPointOf(const PartitionLine& p, const SegEnds& s, int16_t* outX, int16_t* outY) {
    int16_t x, y;
    if (!CrossingPointOf(p, s, &x, &y) || Near7(p.x, p.y, x, y) || Near7(p.endX, p.endY, x, y))
        return false;
    *outX = x;
    *outY = y;
    return true;
}

// Where a seg whose ends lie on sides startSide and endSide goes when it is not cut.
inline SegPlace WholePlace(const PartitionLine& p, const SegEnds& s, int startSide, int endSide) {
    if (startSide > 0) return PLACE_RIGHT;
    if (startSide < 0) return PLACE_LEFT;
    if (endSide > 0) return PLACE_RIGHT;
    if (endSide < 0) return PLACE_LEFT;
    bool sameWay = ((s.endX > s.startX) == (p.dx > 0)) && ((s.endY > s.startY) == (p.dy > 0));
    return sameWay ? PLACE_RIGHT : PLACE_LEFT;
}

// The classification as the partition choice counts it.
inline SegPlace PlaceInChoice(const PartitionLine& p, const SegEnds& s) {
    int startSide = SideOfPoint<false>(p, s.startX, s.startY);
    int endSide = SideOfPoint<false>(p, s.endX, s.endY);
    if (startSide * endSide < 0) {
        int16_t x, y;
        if (SplitPointOf(p, s, &x, &y)) return PLACE_CUT;
    }
    return WholePlace(p, s, startSide, endSide);
}
