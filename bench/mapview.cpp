// Benchmark of the map display: one PaintMap of a big level at the whole-map scale and at scale 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/settings.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "objects/selection.h"
#include "timing.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

// The largest editor scale (1, 1/2, ... 1/21) at which the level's bounds fit the screen.
float WholeMapScale() {
    // Kept as doubles so that the divisions below don't round down and accept a scale that is
    // slightly too large.
    const double width = level.maxX - level.minX, height = level.maxY - level.minY;
    // Tries the scales from large to small and stops at the first fit. With screenMaxX 639, a
    // level 4,000 units wide fails at 1/6 (667) and passes at 1/7 (571), if its height, with 30
    // rows held back, fits as well.
    for (int n = 1; n <= 21; n++)
        if (width / n <= graphics.screenMaxX && height / n <= graphics.screenMaxY - 30)
            return 1.0f / n;
    // Also the answer for a level too big even for 1/21, whose edges then lie outside the screen.
    return 1.0f / 21;
}

} // namespace

int main(int argc, char** argv) {
    const auto [wad, levelNumber, runs] = ReadLevelBenchArgs(argc, argv, 200);
    LoadMainWad(wad);
    LoadLevel(static_cast<int16_t>(levelNumber));
    std::printf("MAP%02d of %s: %d LineDefs, %d Vertexes, %d Things, %d Sectors; %d runs each\n",
                levelNumber, wad, level.linedefCount, level.vertexCount, level.thingCount,
                level.sectorCount, runs);
    EnterGraphics();
    std::printf("screen %dx%d\n", graphics.screenMaxX + 1, graphics.screenMaxY + 1);
    const auto centreX = static_cast<int16_t>((level.minX + level.maxX) / 2);
    const auto centreY = static_cast<int16_t>((level.minY + level.maxY) / 2);
    const ObjectType modes[] = {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS};
    const char* names[] = {"Things", "LineDefs", "Vertexes", "Sectors"};
    // Needs both the loaded level and the open screen, since it compares the bounds of one with
    // the size of the other.
    const float wholeMap = WholeMapScale();
    // A level that fits at scale 1 makes both entries equal, and its figures are then printed
    // twice.
    for (float scale : {wholeMap, 1.0f}) {
        view.viewScale = scale;
        CentreViewOn(centreX, centreY);
        for (int m = 0; m < 4; m++) {
            const Figures f = Measure(runs, [&] { PaintMap(modes[m], 0, 1); });
            // Adding 0.5 rounds to the nearest whole number: the inverse of a float such as 1/7
            // can come out just under 7, which the cast alone would cut to 6.
            std::printf("PaintMap %-8s scale 1/%-2d  median %6.3f ms  best %6.3f ms\n", names[m],
                        static_cast<int>(1 / scale + 0.5), f.median, f.best);
        }
        // The same painting as the LineDefs row above but with 64 instead of 0 as the grid, so the
        // difference between the two is what the grid costs.
        const Figures grid = Measure(runs, [&] { PaintMap(OT_LINEDEFS, 64, 1); });
        std::printf("PaintMap LineDefs scale 1/%-2d grid 64  median %6.3f ms  best %6.3f ms\n",
                    static_cast<int>(1 / scale + 0.5), grid.median, grid.best);
    }
    view.viewScale = wholeMap;
    CentreViewOn(centreX, centreY);
    // Searches a box of 64 by 64 units round the middle of the level, with ten times the runs of a
    // painting, 2,000 by default. The object found is ignored.
    const Figures find = Measure(runs * 10, [&] {
        FindObjectInBox(OT_SECTORS, static_cast<int16_t>(centreX - 32),
                        static_cast<int16_t>(centreY - 32), static_cast<int16_t>(centreX + 32),
                        static_cast<int16_t>(centreY + 32));
    });
    std::printf("FindObjectInBox Sectors  median %6.3f ms  best %6.3f ms\n", find.median,
                find.best);
    LeaveGraphics();
    UnloadLevel();
    CloseAllWads();
    return 0;
}
