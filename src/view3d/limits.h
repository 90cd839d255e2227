// The game's renderer limits over a whole level: views from a 32-unit grid inside every Sector,
// eye 41 above the floor, in 32 directions, counted as the game's renderer counts at 320x200.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view3d/view3d.h"

enum RenderLimit {
    LIMIT_VISPLANES,
    LIMIT_DRAWSEGS,
    LIMIT_VISSPRITES,
    LIMIT_OPENINGS,
    LIMIT_SOLIDSEGS,
    LIMIT_COUNT
};

// The limit's name as reports give it ("Visplanes") and the game's value (128).
const char* LimitName(RenderLimit limit);
int32_t LimitValue(RenderLimit limit);
int32_t CountOf(const View3dCounts& counts, RenderLimit limit);

struct LimitSpot {
    int32_t count = -1; // -1: no view was counted
    int16_t x = 0, y = 0;
    int16_t degrees = 0; // 0 east, counter-clockwise
};

// A grid point: the largest share of a limit any of its directions used (1.0: at the limit).
struct HeatPoint {
    int16_t x, y;
    float share;
};

struct LimitScan {
    LimitSpot worst[LIMIT_COUNT];                          // the highest count of each limit
    std::vector<std::pair<RenderLimit, LimitSpot>> passed; // every view that passes a limit
    std::vector<HeatPoint> heat;
    int32_t views = 0;
};

constexpr int16_t scanGrid = 32;
constexpr int scanDirections = 32;

// Scans the level in memory. `inside` tells whether a map point lies inside a Sector (the map's
// own idea of it); it is asked on the calling thread only. The views are counted on every core.
LimitScan ScanRenderLimits(const Scene& scene, Art* art,
                           const std::function<bool(int16_t x, int16_t y)>& inside);
// "Visplanes: 143 of 128 at (x, y) facing a"
std::string LimitReport(RenderLimit limit, const LimitSpot& spot);
