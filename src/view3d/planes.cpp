// Floors, ceilings and the sky: the visplanes the walls marked, drawn as rows of spans with the
// game's flat stepping, and the sky as columns of its texture turned with the view.
#include <algorithm>

#include "view3d/render_state.h"

namespace {

// Turns a 16.16 distance into a zLight column, one for every 16 map units; from 2032 units on, all
// share the last of the 128.
constexpr int32_t lightZShift = 20;

// Takes the next free entry and returns its index. Entries left from earlier frames are reused
// with their vectors. The range starts reversed (minX = width, maxX = -1), which CheckPlane widens
// and DrawPlanes takes as empty. Adding an entry can move the whole vector, so no reference into
// planes may be held across this call.
int32_t NewPlane(RenderState* rs, Fixed height, int32_t pic, int16_t light) {
    if (size_t(rs->planeCount) == rs->planes.size()) rs->planes.emplace_back();
    Visplane& p = rs->planes[size_t(rs->planeCount)];
    p.height = height;
    p.pic = pic;
    p.light = light;
    p.minX = rs->proj.width;
    p.maxX = -1;
    p.top.assign(size_t(rs->proj.width + 2), planeEmpty);
    p.bottom.assign(size_t(rs->proj.width + 2), 0);
    return rs->planeCount++;
}

struct SpanView {
    Fixed planeHeight;
    const uint8_t* flat;
    const int32_t* zLight;
    PickTag tag;
};

// Draws row y from x1 to x2. A level plane has one distance along a whole screen row, so the light
// and the texture step are worked out once for the span.
void MapPlane(RenderState* rs, const SpanView& v, int32_t y, int32_t x1, int32_t x2) {
    const Projection& p = rs->proj;
    if (x2 < x1 || y < 0 || y >= p.height || x1 < 0 || x2 >= p.width) return;
    Fixed distance = FixedMul(v.planeHeight, p.ySlope[size_t(y)]);
    Fixed xStep = FixedMul(distance, rs->baseXScale);
    Fixed yStep = FixedMul(distance, rs->baseYScale);
    Fixed length = FixedMul(distance, p.distScale[size_t(x1)]);
    uint32_t angle = (rs->viewAngle + p.xToViewAngle[size_t(x1)]) >> angleToFineShift;
    Fixed xFrac = Add(rs->viewX, FixedMul(FineCosine(angle), length));
    // The flat's rows run against the map's y axis, hence the negated view position and the
    // subtraction.
    Fixed yFrac = Sub(Fixed(0u - uint32_t(rs->viewY)), FixedMul(FineSine(angle), length));
    int32_t index = std::min(uint32_t(distance) >> lightZShift, uint32_t(maxLightZ - 1));
    const uint8_t* colormap = Colormap(rs, v.zLight[index]);
    // Packs both coordinates into one word, x in the high half and y in the low, each as 6 whole
    // and 10 fraction bits. One addition then steps both, and the dropped high bits make the flat
    // repeat every 64 units.
    uint32_t position =
        ((uint32_t(xFrac) << 10) & 0xFFFF0000u) | ((uint32_t(yFrac >> 6)) & 0xFFFFu);
    uint32_t step = ((uint32_t(xStep) << 10) & 0xFFFF0000u) | ((uint32_t(yStep >> 6)) & 0xFFFFu);
    uint8_t* dest = &rs->frame->pixels[size_t(y) * size_t(p.width) + size_t(x1)];
    const uint8_t* flat = v.flat;
    for (int32_t x = x1; x <= x2; x++) {
        // Row times 64 plus column: y = 2 and x = 3 give 131.
        uint32_t spot = ((position >> 4) & 0x0FC0u) | (position >> 26);
        *dest++ = colormap[flat[spot]];
        position += step;
    }
}

// Turns the plane's column ranges into row spans. Going right, it compares each column with the
// one before: rows that end are drawn up to x - 1, rows that begin note x in spanStart. If column
// 10 covers rows 5 to 8 and column 11 rows 6 to 8, row 5 is drawn at x = 11, ending at column 10.
void DrawFlatPlane(RenderState* rs, Visplane& pl) {
    const std::vector<uint8_t>& flat = rs->art->flats[size_t(pl.pic)];
    if (flat.empty()) return;
    SpanView v;
    int32_t diff = Sub(pl.height, rs->viewZ);
    v.planeHeight = diff < 0 ? Fixed(0u - uint32_t(diff)) : diff;
    v.flat = flat.data();
    int32_t light = std::clamp(pl.light >> 4, 0, lightLevels - 1);
    v.zLight = rs->proj.zLight[light];
    // Empty columns on both sides of the range make the first column open all its rows and the
    // step at maxX + 1 close all that are left.
    pl.top[size_t(pl.maxX + 2)] = planeEmpty;
    pl.top[size_t(pl.minX)] = planeEmpty;
    std::vector<int32_t>& spanStart = rs->spanStart;
    for (int32_t x = pl.minX; x <= pl.maxX + 1; x++) {
        int32_t t1 = pl.top[size_t(x)], b1 = pl.bottom[size_t(x)];
        int32_t t2 = pl.top[size_t(x + 1)], b2 = pl.bottom[size_t(x + 1)];
        while (t1 < t2 && t1 <= b1) {
            MapPlane(rs, v, t1, spanStart[size_t(t1)], x - 1);
            t1++;
        }
        while (b1 > b2 && b1 >= t1) {
            MapPlane(rs, v, b1, spanStart[size_t(b1)], x - 1);
            b1--;
        }
        while (t2 < t1 && t2 <= b2) {
            spanStart[size_t(t2)] = x;
            t2++;
        }
        while (b2 > b1 && b2 >= t2) {
            spanStart[size_t(b2)] = x;
            b2--;
        }
    }
}

void DrawSkyPlane(RenderState* rs, const Visplane& pl) {
    const int32_t sky = rs->art->skyTexture;
    if (sky <= 0) return;
    const ArtTexture& t = rs->art->textures[size_t(sky)];
    const uint8_t* colormap = Colormap(rs, 0);
    for (int32_t x = pl.minX; x <= pl.maxX; x++) {
        int32_t yl = pl.top[size_t(x + 1)], yh = pl.bottom[size_t(x + 1)];
        if (yl == planeEmpty || yl > yh) continue;
        // The top 10 bits of the angle give 1024 texture columns a turn, so a texture 256 wide is
        // repeated four times around.
        uint32_t column = (rs->viewAngle + rs->proj.xToViewAngle[size_t(x)]) >> 22;
        DrawColumn(rs, x, yl, yh, 100 * fracUnit, rs->proj.skyIScale,
                   t.texels[size_t(int32_t(column) & t.widthMask)], colormap);
    }
}

} // namespace

int32_t FindPlane(RenderState* rs, Fixed height, int32_t pic, int16_t light) {
    // Sky is drawn without regard to height or light, so all sky areas can share one plane.
    if (pic == rs->art->skyFlat) {
        height = 0;
        light = 0;
    }
    for (int32_t i = 0; i < rs->planeCount; i++) {
        const Visplane& p = rs->planes[size_t(i)];
        if (p.height == height && p.pic == pic && p.light == light) return i;
    }
    return NewPlane(rs, height, pic, light);
}

// Returns a plane that can take columns start to stop. With a plane at 10 to 50 and a request for
// 40 to 80, the shared columns are 40 to 50: if all are unmarked the plane grows to 10 to 80,
// otherwise a new one with the same height, picture and light covers 40 to 80. Ranges that do not
// meet have no shared column, so the plane grows.
int32_t CheckPlane(RenderState* rs, int32_t plane, int32_t start, int32_t stop) {
    Visplane& p = rs->planes[size_t(plane)];
    int32_t intrl, intrh, unionl, unionh;
    if (start < p.minX) {
        intrl = p.minX;
        unionl = start;
    } else {
        unionl = p.minX;
        intrl = start;
    }
    if (stop > p.maxX) {
        intrh = p.maxX;
        unionh = stop;
    } else {
        unionh = p.maxX;
        intrh = stop;
    }
    int32_t x = intrl;
    while (x <= intrh && p.top[size_t(x + 1)] == planeEmpty)
        x++;
    if (x > intrh) {
        p.minX = unionl;
        p.maxX = unionh;
        return plane;
    }
    // Copied first, because NewPlane may move the planes and leave p dangling.
    Fixed height = p.height;
    int32_t pic = p.pic;
    int16_t light = p.light;
    int32_t made = NewPlane(rs, height, pic, light);
    rs->planes[size_t(made)].minX = start;
    rs->planes[size_t(made)].maxX = stop;
    return made;
}

// Runs after the walk, when the column ranges are final. spanStart is not cleared between planes,
// since a row's entry is written when the row opens, before it is read.
void DrawPlanes(RenderState* rs) {
    rs->spanStart.resize(size_t(rs->proj.height));
    for (int32_t i = 0; i < rs->planeCount; i++) {
        Visplane& pl = rs->planes[size_t(i)];
        if (pl.minX > pl.maxX) continue;
        if (pl.pic == rs->art->skyFlat)
            DrawSkyPlane(rs, pl);
        else
            DrawFlatPlane(rs, pl);
    }
}
