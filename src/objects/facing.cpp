// The Sector a side of a LineDef faces: a ray from its midpoint to the nearest LineDef crossed.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/crossing.h"
#include "objects/selection.h"

namespace {

// The ray cast perpendicular to a LineDef from its midpoint, up or down (vertical) or toward
// growing or falling x.
struct FacingRay {
    int16_t linedef;
    int16_t mx, my;
    bool vertical;
    bool growing; // upward, or toward growing x
    int16_t origin;
};

FacingRay RayFrom(int16_t linedef, int16_t side) {
    const Vertex& s = StartOf(linedef);
    const Vertex& e = EndOf(linedef);
    FacingRay ray{linedef, Middle(s.x, e.x), Middle(s.y, e.y), false, false, 0};
    const int32_t dx = int32_t(e.x) - s.x, dy = int32_t(e.y) - s.y;
    const int32_t rx = side == 1 ? dy : -dy, ry = side == 1 ? -dx : dx;
    ray.vertical = std::abs(ry) > std::abs(rx);
    ray.growing = ray.vertical ? ry > 0 : rx > 0;
    ray.origin = ray.vertical ? ray.my : ray.mx;
    return ray;
}

// The nearest LineDef crossed so far.
struct Nearest {
    int16_t linedef = -1;
    int32_t at = 0;
    int32_t middleDistance = 0;
};

Nearest Start(const FacingRay& ray) {
    Nearest nearest;
    nearest.at = ray.growing ? 32767 : -32767;
    return nearest;
}

// LineDef n crossing the ray becomes the nearest when it is nearer, or as near with its own
// midpoint nearer the ray's origin. LineDefs must come in increasing number so that of two
// equal ones the lower-numbered one stays.
void Consider(const FacingRay& ray, int16_t n, Nearest* nearest) {
    if (n == ray.linedef) return;
    const Vertex& a = StartOf(n);
    const Vertex& b = EndOf(n);
    int32_t at, middle;
    if (ray.vertical) {
        if ((a.x > ray.mx) == (b.x > ray.mx)) return;
        at = CrossingAt(a.x, a.y, b.x, b.y, ray.mx);
        middle = a.y + (int32_t(b.y) - a.y) / 2;
    } else {
        if ((a.y > ray.my) == (b.y > ray.my)) return;
        at = CrossingAt(a.y, a.x, b.y, b.x, ray.my);
        middle = a.x + (int32_t(b.x) - a.x) / 2;
    }
    if (ray.growing ? at <= ray.origin : at >= ray.origin) return;
    const int32_t middleDistance = std::abs(middle - ray.origin);
    const bool nearer = ray.growing ? at < nearest->at : at > nearest->at;
    const bool tieNearer =
        at == nearest->at && nearest->linedef >= 0 && middleDistance < nearest->middleDistance;
    if (nearer || tieNearer) *nearest = {n, at, middleDistance};
}

// The Sector on the side of the nearest LineDef that faces the ray's origin.
int16_t FacedSector(const FacingRay& ray, const Nearest& nearest) {
    if (nearest.linedef < 0) return -1;
    const Vertex& a = StartOf(nearest.linedef);
    const Vertex& b = EndOf(nearest.linedef);
    const bool first = ray.vertical ? (a.x < b.x) == ray.growing : (a.y < b.y) != ray.growing;
    const LineDef& l = level.linedefs[nearest.linedef];
    return SectorOfSideDef(first ? l.firstSideDef : l.secondSideDef);
}

// LineDefs sorted into strips across one axis: a LineDef is in every strip that holds a
// coordinate c with exactly one of its ends beyond c, so a ray along that line needs to look
// at one strip only. Each strip lists its LineDefs in increasing number.
class Strips {
  public:
    Strips(bool alongX) : alongX_(alongX) {
        int32_t low = 32767, high = -32768;
        for (int16_t n = 0; n < level.linedefCount; n++) {
            for (const Vertex* v : {&StartOf(n), &EndOf(n)}) {
                low = std::min<int32_t>(low, Coordinate(*v));
                high = std::max<int32_t>(high, Coordinate(*v));
            }
        }
        low_ = low;
        width_ = std::max<int32_t>(1, (high - low) / kStrips + 1);
        strips_.resize(kStrips + 1);
        for (int16_t n = 0; n < level.linedefCount; n++) {
            const int32_t a = Coordinate(StartOf(n)), b = Coordinate(EndOf(n));
            if (a == b) continue; // never crossed along this axis
            // Crossed at c when min <= c < max.
            for (int32_t k = Strip(std::min(a, b)); k <= Strip(std::max(a, b) - 1); k++)
                strips_[size_t(k)].push_back(n);
        }
    }
    const std::vector<int16_t>& At(int32_t c) const {
        static const std::vector<int16_t> none;
        const int32_t k = (c - low_) / width_;
        return c < low_ || k > kStrips ? none : strips_[size_t(k)];
    }

  private:
    static constexpr int32_t kStrips = 1024;
    int32_t Coordinate(const Vertex& v) const { return alongX_ ? v.x : v.y; }
    int32_t Strip(int32_t c) const { return (c - low_) / width_; }
    bool alongX_;
    int32_t low_ = 0;
    int32_t width_ = 1;
    std::vector<std::vector<int16_t>> strips_;
};

} // namespace

int16_t SectorFacingSide(int16_t linedef, int16_t side) {
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES, OT_SIDEDEFS});
    const FacingRay ray = RayFrom(linedef, side);
    Nearest nearest = Start(ray);
    for (int16_t n = 0; n < level.linedefCount; n++)
        Consider(ray, n, &nearest);
    return FacedSector(ray, nearest);
}

void SectorsFacingEverySide(std::vector<int16_t>* first, std::vector<int16_t>* second) {
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES, OT_SIDEDEFS});
    const Strips byX(true), byY(false); // vertical rays cross at x = mx, horizontal at y = my
    first->assign(size_t(level.linedefCount), -1);
    second->assign(size_t(level.linedefCount), -1);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        for (int16_t side : {int16_t(1), int16_t(2)}) {
            const FacingRay ray = RayFrom(n, side);
            Nearest nearest = Start(ray);
            for (int16_t candidate : ray.vertical ? byX.At(ray.mx) : byY.At(ray.my))
                Consider(ray, candidate, &nearest);
            (side == 1 ? *first : *second)[size_t(n)] = FacedSector(ray, nearest);
        }
    }
}
