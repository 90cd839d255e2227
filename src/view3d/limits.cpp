// The scan of a level's renderer limits, shared out to every core.
#include "view3d/limits.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "level/level.h"
#include "level/swap.h"
#include "view3d/camera.h"

namespace {

struct ScanPoint {
    int16_t x, y;
};

// Each grid point has its own PointResult, written by the one thread that took the point, so the
// workers need no lock. A point in no Sector keeps the defaults.
struct PointResult {
    View3dCounts most; // of each limit, over the directions
    int16_t mostDegrees[LIMIT_COUNT] = {};
    std::vector<std::pair<RenderLimit, LimitSpot>> passed;
    float share = 0;
};

// Fills r with the highest count of each limit over all directions. Whether a camera exists
// depends on x and y alone, so the early return happens at the first direction or not at all.
void CountPoint(View3dRenderer* renderer, const Scene& scene, Art* art, const ScanPoint& p,
                PointResult* r) {
    for (int d = 0; d < scanDirections; d++) {
        // Half a turn over half the directions, as 2^32 does not fit in 32 bits. A step is
        // 0x08000000, or 11.25 degrees; d = 8 gives 0x40000000, which is ang90.
        const Angle angle = Angle(d) * (0x80000000u / (scanDirections / 2));
        Camera3d camera;
        if (!CameraAtInMemory(scene, p.x * fracUnit, p.y * fracUnit, angle, &camera)) return;
        View3dCounts counts;
        CountView3d(renderer, scene, art, camera, 320, 200, &counts);
        // Whole degrees, cut down: d = 1 gives 11 for 11.25 and d = 31 gives 348 for 348.75.
        const int16_t degrees = int16_t(d * 360 / scanDirections);
        for (int k = 0; k < LIMIT_COUNT; k++) {
            const RenderLimit limit = RenderLimit(k);
            const int32_t count = CountOf(counts, limit);
            int32_t* most = k == LIMIT_VISPLANES    ? &r->most.visplanes
                            : k == LIMIT_DRAWSEGS   ? &r->most.drawsegs
                            : k == LIMIT_VISSPRITES ? &r->most.vissprites
                            : k == LIMIT_OPENINGS   ? &r->most.openings
                                                    : &r->most.solidsegs;
            // A tie keeps the earlier direction.
            if (count > *most) {
                *most = count;
                r->mostDegrees[k] = degrees;
            }
            r->share = std::max(r->share, float(count) / float(LimitValue(limit)));
            // A count equal to the limit does not pass it: 128 visplanes of 128 give a share of
            // 1.0 and no entry here. A view over two limits is stored once for each.
            if (count > LimitValue(limit)) r->passed.push_back({limit, {count, p.x, p.y, degrees}});
        }
    }
}

} // namespace

// The names stand in the order of RenderLimit, and so do the values in LimitValue; LIMIT_COUNT
// itself is no valid index.
const char* LimitName(RenderLimit limit) {
    static const char* const names[] = {"Visplanes", "Drawsegs", "Vissprites", "Openings",
                                        "Solid segs"};
    return names[limit];
}

int32_t LimitValue(RenderLimit limit) {
    static const int32_t values[] = {gameVisplanes, gameDrawsegs, gameVissprites, gameOpenings,
                                     gameSolidsegs};
    return values[limit];
}

int32_t CountOf(const View3dCounts& c, RenderLimit limit) {
    switch (limit) {
    case LIMIT_VISPLANES:
        return c.visplanes;
    case LIMIT_DRAWSEGS:
        return c.drawsegs;
    case LIMIT_VISSPRITES:
        return c.vissprites;
    case LIMIT_OPENINGS:
        return c.openings;
    default:
        return c.solidsegs;
    }
}

LimitScan ScanRenderLimits(const Scene& scene, Art* art,
                           const std::function<bool(int16_t x, int16_t y)>& inside) {
    LimitScan scan;
    std::vector<ScanPoint> points;
    // Rounds down to a multiple of scanGrid, also below zero, where % gives a negative rest: -100
    // % 32 is -4, which becomes 28, so -100 starts at -128.
    auto first = [](int16_t v) {
        return int32_t(v) - ((int32_t(v) % scanGrid) + scanGrid) % scanGrid;
    };
    // The counters are 32 bits wide so that a step past 32767 ends the loop instead of wrapping.
    for (int32_t x = first(level.minX); x <= level.maxX; x += scanGrid)
        for (int32_t y = first(level.minY); y <= level.maxY; y += scanGrid)
            if (inside(int16_t(x), int16_t(y))) points.push_back({int16_t(x), int16_t(y)});
    if (points.empty() || scene.subSectors.empty()) return scan;
    // The workers share this Art and look up the level's names in it, so each name is asked for
    // here first, on one thread.
    LoadArtOfLevel(art);
    // CameraAtInMemory and CountView3d take no hold of their own; this one lasts until the workers
    // are joined.
    KeepInMemory keep({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    std::vector<PointResult> results(points.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // A renderer holds the state of a frame, so each thread needs its own. Kept from point to
        // point, it reads the level only once.
        View3dRenderer renderer;
        for (size_t i; (i = next.fetch_add(1)) < points.size();)
            CountPoint(&renderer, scene, art, points[i], &results[i]);
    };
    // hardware_concurrency may return 0. The calling thread works too, so the pool gets one thread
    // fewer.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; t++)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    // Merging in grid order after the join makes the result independent of which thread took which
    // point; on a tie the earlier point stays the worst.
    for (size_t i = 0; i < points.size(); i++) {
        const PointResult& r = results[i];
        scan.views += scanDirections;
        scan.heat.push_back({points[i].x, points[i].y, r.share});
        for (int k = 0; k < LIMIT_COUNT; k++) {
            const int32_t count = CountOf(r.most, RenderLimit(k));
            if (count > scan.worst[k].count)
                scan.worst[k] = {count, points[i].x, points[i].y, r.mostDegrees[k]};
        }
        scan.passed.insert(scan.passed.end(), r.passed.begin(), r.passed.end());
    }
    return scan;
}

std::string LimitReport(RenderLimit limit, const LimitSpot& spot) {
    char text[128];
    snprintf(text, sizeof text, "%s: %ld of %ld at (%d, %d) facing %d", LimitName(limit),
             long(spot.count), long(LimitValue(limit)), spot.x, spot.y, spot.degrees);
    return text;
}
