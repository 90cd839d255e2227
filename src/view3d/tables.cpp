// The game's trigonometric tables, rebuilt from the recipes that give the stored values exactly.
#include <cmath>
#include <utility>

#include "view3d/fixed.h"

namespace {

// The constant the game's table generator used (sic).
constexpr double gamePi = 3.141592657;

TrigTables BuildTables() {
    TrigTables t;
    for (int i = 0; i < fineAngles / 2; i++) {
        // The half step samples the middle of each interval, which keeps the tangent off its
        // poles. The narrowing to float belongs to the recipe; without it the last bits of an
        // entry can change.
        float a = float((i - 2048 + 0.5) * gamePi * 2 / fineAngles);
        t.fineTangent[i] = int32_t(float(65536 * std::tan(double(a))));
    }
    for (int i = 0; i < 5 * fineAngles / 4; i++) {
        float a = float((i + 0.5) * gamePi * 2 / fineAngles);
        t.fineSine[i] = int32_t(65536 * std::sin(double(a)));
    }
    const float full = 4294967295.0f;
    // The end is included because SlopeDiv can return 2048, the slope 1 of 45 degrees.
    for (int i = 0; i <= 2048; i++) {
        float part = float(std::atan(double(float(i) / 2048)) / (gamePi * 2));
        t.tanToAngle[i] = Angle(double(float(full * part)));
    }
    return t;
}

} // namespace

const TrigTables& Trig() {
    static const TrigTables tables = BuildTables();
    return tables;
}

// Gives num / den in 2048ths, at most 2048: 65536 over 131072 is 524288 / 512 = 1024. A tiny den
// returns early, which also rules out a division by zero.
uint32_t SlopeDiv(uint32_t num, uint32_t den) {
    if (den < 512) return 2048;
    uint32_t ans = (num << 3) / (den >> 8);
    return ans <= 2048 ? ans : 2048;
}

// Folds the direction into one eighth of the circle, so that the smaller difference is divided by
// the larger. For dx -3 and dy 1 the result is 180 degrees less about 18.4.
Angle PointToAngle(Fixed viewX, Fixed viewY, Fixed x, Fixed y) {
    int32_t dx = Sub(x, viewX), dy = Sub(y, viewY);
    if (dx == 0 && dy == 0) return 0;
    const Angle* t = Trig().tanToAngle;
    auto T = [&](int32_t n, int32_t d) { return t[SlopeDiv(uint32_t(n), uint32_t(d))]; };
    if (dx >= 0) {
        if (dy >= 0) return dx > dy ? T(dy, dx) : ang90 - 1 - T(dx, dy);
        dy = Fixed(0u - uint32_t(dy));
        return dx > dy ? 0u - T(dy, dx) : ang270 + T(dx, dy);
    }
    dx = Fixed(0u - uint32_t(dx));
    if (dy >= 0) return dx > dy ? ang180 - 1 - T(dy, dx) : ang90 + T(dx, dy);
    dy = Fixed(0u - uint32_t(dy));
    return dx > dy ? ang180 + T(dy, dx) : ang270 - 1 - T(dx, dy);
}

Fixed PointToDist(Fixed viewX, Fixed viewY, Fixed x, Fixed y) {
    int32_t a = Sub(x, viewX), b = Sub(y, viewY);
    if (a < 0) a = Fixed(0u - uint32_t(a));
    if (b < 0) b = Fixed(0u - uint32_t(b));
    if (b > a) std::swap(a, b);
    Fixed f = a != 0 ? FixedDiv(b, a) : 0;
    // The quarter turn makes the sine a cosine, and the longer leg divided by it is the distance:
    // legs 4 and 3 give f 0.75, index 1536, cosine 0.8 and distance 5.
    uint32_t k = (Trig().tanToAngle[uint32_t(f) >> 5] + ang90) >> angleToFineShift;
    return FixedDiv(a, FineSine(k));
}

int PointOnSide(Fixed px, Fixed py, Fixed x, Fixed y, Fixed dx, Fixed dy) {
    if (dx == 0) return px <= x ? dy > 0 : dy < 0;
    if (dy == 0) return py <= y ? dx < 0 : dx > 0;
    Fixed ex = Sub(px, x), ey = Sub(py, y);
    // When the two products below would differ in sign, the signs alone decide and no
    // multiplication is needed.
    if ((dy ^ dx ^ ex ^ ey) & int32_t(0x80000000u)) return (dy ^ ex) & int32_t(0x80000000u) ? 1 : 0;
    return FixedMul(ey, dx >> 16) < FixedMul(dy >> 16, ex) ? 0 : 1;
}
