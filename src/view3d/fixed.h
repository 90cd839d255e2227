// The game's number rules for the 3D view: 16.16 fixed point, binary angles and the stored
// trigonometric tables, rebuilt from their recipes so that every product is the game's.
#pragma once
#include <cstdint>

using Fixed = int32_t;  // 16.16, wrapping mod 2^32
using Angle = uint32_t; // a whole turn is 2^32

constexpr Fixed fracUnit = 65536;
constexpr int fracBits = 16;
constexpr Angle ang45 = 0x20000000u, ang90 = 0x40000000u, ang180 = 0x80000000u,
                ang270 = 0xC0000000u;
constexpr int angleToFineShift = 19;
constexpr int fineAngles = 8192;
constexpr int fineMask = fineAngles - 1;

// Sums and differences wrap as the game's 32-bit registers do.
inline Fixed Wrap(int64_t v) {
    return Fixed(uint32_t(uint64_t(v)));
}
inline Fixed Add(Fixed a, Fixed b) {
    return Fixed(uint32_t(a) + uint32_t(b));
}
inline Fixed Sub(Fixed a, Fixed b) {
    return Fixed(uint32_t(a) - uint32_t(b));
}
// floor(a*b / 65536), low 32 bits kept.
inline Fixed FixedMul(Fixed a, Fixed b) {
    return Wrap((int64_t(a) * b) >> 16);
}
// a / b in 16.16, saturated where the quotient would not fit (and for a zero divisor).
inline Fixed FixedDiv(Fixed a, Fixed b) {
    int32_t absA = a < 0 ? Fixed(0u - uint32_t(a)) : a;
    int32_t absB = b < 0 ? Fixed(0u - uint32_t(b)) : b;
    if ((absA >> 14) >= absB) return (a ^ b) < 0 ? INT32_MIN : INT32_MAX;
    return Wrap((int64_t(a) * 65536) / b);
}

struct TrigTables {
    int32_t fineSine[5 * fineAngles / 4]; // cosine is sine a quarter turn on
    int32_t fineTangent[fineAngles / 2];
    Angle tanToAngle[2049];
};
const TrigTables& Trig();
inline Fixed FineSine(uint32_t index) {
    return Trig().fineSine[index];
}
inline Fixed FineCosine(uint32_t index) {
    return Trig().fineSine[index + fineAngles / 4];
}

uint32_t SlopeDiv(uint32_t num, uint32_t den);
// The angle of (x, y) seen from (viewX, viewY), as the game's octant look-up gives it.
Angle PointToAngle(Fixed viewX, Fixed viewY, Fixed x, Fixed y);
Fixed PointToDist(Fixed viewX, Fixed viewY, Fixed x, Fixed y);
// 0 when (px, py) is on the front (right) side of the line through (x, y) along (dx, dy).
int PointOnSide(Fixed px, Fixed py, Fixed x, Fixed y, Fixed dx, Fixed dy);
