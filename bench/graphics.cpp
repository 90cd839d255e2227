// Benchmark of the graphics layer: 10,000 MapLine calls at 640x480, and presenting one frame.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "base/settings.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "timing.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

// Endpoints are map coordinates, the form MapLine is given: level Vertexes go in as they are,
// while RandomLines converts its screen points first.
struct Line {
    int16_t x1, y1, x2, y2;
};

constexpr int kLines = 10000;

void Report(const char* what, const std::vector<Line>& lines, int runs) {
    // One run draws the whole list, so the figures are for all the lines together: with 10,000
    // lines, 2 ms means 0.2 us a line.
    const Figures f = Measure(runs, [&] {
        for (const Line& l : lines)
            MapLine(l.x1, l.y1, l.x2, l.y2);
    });
    std::printf("%-44s median %6.3f ms  best %6.3f ms\n", what, f.median, f.best);
}

// Lines of `length` screen pixels at most, in random directions, all inside the screen.
std::vector<Line> RandomLines(int maxLength, unsigned seed) {
    // A fixed seed makes the same lines at every start, so figures from separate runs of the
    // benchmark can be compared.
    std::mt19937 random(seed);
    std::vector<Line> lines;
    while (int(lines.size()) < kLines) {
        int16_t x1 = int16_t(random() % 640), y1 = int16_t(random() % 480);
        // The limit holds for each axis apart: 16 gives offsets from -16 to 16, so a diagonal line
        // can reach about 22 pixels.
        int16_t x2 = int16_t(x1 + int(random() % (2 * maxLength + 1)) - maxLength);
        int16_t y2 = int16_t(y1 + int(random() % (2 * maxLength + 1)) - maxLength);
        // A point off the screen throws away the whole line instead of moving the end to the
        // border, so the loop can take more than kLines turns.
        if (x2 < 0 || x2 > 639 || y2 < 0 || y2 > 479) continue;
        lines.push_back({ToMapX(x1), ToMapY(y1), ToMapX(x2), ToMapY(y2)});
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    const auto [wad, levelNumber, runs] = ReadLevelBenchArgs(argc, argv, 200);
    LoadMainWad(wad);
    LoadLevel(int16_t(levelNumber));
    settings.video = 2; // 640x480 in 256 colours
    EnterGraphics();
    std::printf("screen %dx%d, %d runs each\n", graphics.screenMaxX + 1, graphics.screenMaxY + 1,
                runs);
    SetDrawColour(15);

    // The level's own LineDefs, at the scale that shows the whole map, repeated up to 10,000.
    std::vector<Line> map;
    // The index wraps round: 3,000 LineDefs are taken three times and the first 1,000 once more.
    // The test of linedefCount also guards the remainder: an empty level leaves the list empty
    // instead of dividing by zero.
    for (int i = 0; map.size() < size_t(kLines) && level.linedefCount > 0; i++) {
        const LineDef& l = level.linedefs[i % level.linedefCount];
        const Vertex& a = level.vertexes[l.startVertex];
        const Vertex& b = level.vertexes[l.endVertex];
        map.push_back({a.x, a.y, b.x, b.y});
    }
    view.viewX = int16_t((level.minX + level.maxX) / 2);
    view.viewY = int16_t((level.minY + level.maxY) / 2);
    view.viewScale = 1.0f / 8;
    char what[80];
    std::snprintf(what, sizeof what, "10,000 MapLine, MAP%02d LineDefs at 1/8", levelNumber);
    Report(what, map, runs);
    // The list and the centre stay the same as at 1/8, so only the scale differs between the two
    // figures.
    view.viewScale = 1.0f;
    std::snprintf(what, sizeof what, "10,000 MapLine, MAP%02d LineDefs at 1 (clipped)",
                  levelNumber);
    Report(what, map, runs);

    // Reset before RandomLines is called, so that its conversion to map coordinates and the
    // drawing in Report use one and the same view.
    view = MapView{};
    Report("10,000 MapLine, random, up to 16 px", RandomLines(16, 1), runs);
    Report("10,000 MapLine, random, up to 64 px", RandomLines(64, 2), runs);
    // A tenth of the runs for the longest lines: 200 becomes 21. The added 1 keeps at least one
    // run when fewer than ten are asked for, as Measure needs one time to report.
    Report("10,000 MapLine, random, up to 640 px", RandomLines(640, 3), runs / 10 + 1);
    // Length and seed match the plain 64 pixel test, so both draw the same lines and the
    // difference is the cost of the mode.
    SetXorMode(true);
    Report("10,000 MapLine exclusive-or, up to 64 px", RandomLines(64, 2), runs);
    SetXorMode(false);

    // One 32-bit value for each pixel, 307,200 at 640x480, allocated once so that the timed work
    // holds only the conversion.
    std::vector<uint32_t> argb(size_t(GrWidth()) * GrHeight());
    const Figures convert = Measure(runs, [&] { FrameToArgb(argb.data()); });
    std::printf("%-44s median %6.3f ms  best %6.3f ms\n", "one frame through the palette to RGB",
                convert.median, convert.best);
    // A run handles 1,000 keys, so its milliseconds are also the microseconds for one key, which
    // is why the line below prints "us" without converting: 0.5 ms a run is 0.5 us a key.
    const Figures poll = Measure(runs, [&] {
        for (int i = 0; i < 1000; i++) {
            PushKey(KEY_ESC);
            KeyWaiting();
            ReadKey();
        }
    });
    std::printf("%-44s median %6.3f us  best %6.3f us\n", "headless pump and one key, each",
                poll.median, poll.best);
    LeaveGraphics();
    UnloadLevel();
    CloseAllWads();
    return 0;
}
