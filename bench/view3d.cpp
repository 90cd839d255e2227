// Benchmark of the 3D view on one level (MAP12 of freedoom2.wad by default): the time to draw a
// frame at 320x200, 640x400 and 1920x1080 from a fixed set of views (player 1's start, the
// busiest of the views from every Thing's place in eight directions, and three more), and the
// processor time of an idle view in the editor. Goals on one core: 4 ms at 640x400 and 12 ms at
// 1920x1080 for the busiest view.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/editor.h"
#include "editor/view3d_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "timing.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "view3d/camera.h"
#include "view3d/view3d.h"
#include "wad/wad.h"

namespace {

struct NamedView {
    const char* name;
    Camera3d camera;
    View3dCounts counts;
};

int32_t Busy(const View3dCounts& c) {
    return c.drawsegs + c.visplanes + c.vissprites;
}

// Every Thing's place in eight directions, at 320x200: the view with the most walls, planes and
// sprites, and three others spread through the level.
std::vector<NamedView> ChooseViews(const Scene& scene, Art* art) {
    std::vector<NamedView> views;
    View3dRenderer renderer;
    Frame3d frame;
    frame.width = 320;
    frame.height = 200;
    NamedView start{"player 1's start", {}, {}};
    if (PlayerStartCamera(scene, &start.camera)) views.push_back(start);
    NamedView busiest{"busiest", {}, {}};
    std::vector<Camera3d> places;
    EnsureInMemory({OT_THINGS});
    for (int16_t i = 0; i < level.thingCount; i++) {
        const Thing t = level.things[i];
        for (int a = 0; a < 8; a++) {
            Camera3d c;
            if (!CameraAt(scene, t.x * fracUnit, t.y * fracUnit, Angle(a) * ang45, &c)) continue;
            places.push_back(c);
            View3dCounts counts;
            DrawView3d(&renderer, scene, art, c, &frame, nullptr, &counts);
            if (Busy(counts) > Busy(busiest.counts)) busiest = {"busiest", c, counts};
        }
    }
    views.push_back(busiest);
    static const char* const names[] = {"a quarter in", "half-way", "three quarters in"};
    for (int k = 1; k <= 3 && !places.empty(); k++)
        views.push_back({names[k - 1], places[places.size() * size_t(k) / 4], {}});
    return views;
}

// The idle view in the editor: passes with nothing to do, as a user who looks and does not move.
void IdleFigure(int levelNumber, double seconds) {
    EnterGraphics();
    EditorState state;
    StartEditor(&state, int16_t(levelNumber));
    View3dSession* session = OpenView3d(&state);
    if (!session) return;
    const double wallStart = SteadySeconds(), processorStart = ProcessorSeconds();
    long passes = 0;
    while (SteadySeconds() - wallStart < seconds) {
        View3dPass(session);
        passes++;
    }
    const double wall = SteadySeconds() - wallStart;
    const double processor = ProcessorSeconds() - processorStart;
    std::printf("idle 3D view: %.1f s, %ld passes, processor %.3f s = %.2f %% of a core\n", wall,
                passes, processor, 100 * processor / wall);
    PushKey(KEY_ESC);
    View3dPass(session);
    CloseView3d(session);
    LeaveGraphics();
}

} // namespace

int main(int argc, char** argv) {
    // In a window (MAV2_DISPLAY=sdl) only the idle figure: a headless run ends at the first
    // wait for input.
    const bool window = getenv("MAV2_DISPLAY") && strcmp(getenv("MAV2_DISPLAY"), "sdl") == 0;
    const LevelBenchArgs args = ReadLevelBenchArgs(argc, argv, 50);
    SwapSetup();
    LoadMainWad(args.wad);
    if (window) setenv("MAV2_DISPLAY", "sdl", 1);
    if (!LoadLevel(int16_t(args.levelNumber))) return 1;
    if (window) {
        IdleFigure(args.levelNumber, 3.0);
        return 0;
    }
    Scene scene = BuildScene();
    Art art;
    PrepareArt(&art, args.levelNumber);
    std::vector<NamedView> views = ChooseViews(scene, &art);
    std::printf("MAP%02d of %s, %s play data, median of %d frames\n", args.levelNumber, args.wad,
                scene.stored ? "stored" : "built", args.runs);
    const int sizes[][2] = {{320, 200}, {640, 400}, {1920, 1080}};
    for (const NamedView& v : views) {
        View3dRenderer renderer;
        std::printf("%-18s (%6d, %6d) angle %3u:", v.name, v.camera.x >> 16, v.camera.y >> 16,
                    unsigned((uint64_t(v.camera.angle) * 360) >> 32));
        View3dCounts counts;
        for (const auto& size : sizes) {
            Frame3d frame;
            frame.width = size[0];
            frame.height = size[1];
            Figures f = Measure(args.runs, [&] {
                DrawView3d(&renderer, scene, &art, v.camera, &frame, nullptr, &counts);
            });
            std::printf("  %4dx%-4d %6.2f ms", size[0], size[1], f.median);
        }
        Frame3d small;
        small.width = 320;
        small.height = 200;
        DrawView3d(&renderer, scene, &art, v.camera, &small, nullptr, &counts);
        std::printf("   (%d visplanes, %d drawsegs, %d vissprites at 320x200)\n", counts.visplanes,
                    counts.drawsegs, counts.vissprites);
    }
    std::printf("goals for the busiest view on one core: 4 ms at 640x400, 12 ms at 1920x1080\n");
    return 0;
}
