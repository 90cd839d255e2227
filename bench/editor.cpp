// Benchmark of the editor loop on a real level: the processor time of an idle editor, and the
// time from a zoom key to the repainted frame.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "editor/editor.h"
#include "level/level.h"
#include "platform/display.h"
#include "platform/input.h"
#include "shell/settings.h"
#include "timing.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Passes with nothing to do for `seconds`; prints the share of one core they used.
void IdleFigure(EditorState* state, double seconds) {
    const double wallStart = WallSeconds(), processorStart = ProcessorSeconds();
    long passes = 0;
    while (WallSeconds() - wallStart < seconds) {
        EditorPass(state);
        passes++;
    }
    const double wall = WallSeconds() - wallStart;
    const double processor = ProcessorSeconds() - processorStart;
    std::printf("idle editor: %.1f s, %ld passes, processor %.3f s = %.2f %% of a core "
                "(goal: under 2 %%)\n",
                wall, passes, processor, 100 * processor / wall);
}

// A zoom key, the pass that carries it out and the passes that repaint the map and the panel
// (and, in a window, present them). Two presses of the space bar queued behind it (moveStep
// there and back) keep those passes from waiting for input, so only the work is timed.
void ZoomFigure(EditorState* state, int runs) {
    bool in = true;
    Figures figures = Measure(runs, [&] {
        PushKey(CharKeyCode(in ? '+' : '-'));
        PushKey(KEY_SPACE);
        PushKey(KEY_SPACE);
        in = !in;
        for (int pass = 0; pass < 3; pass++)
            EditorPass(state);
    });
    std::printf("zoom key to repainted frame (%s): median %.2f ms, best %.2f ms over %d\n",
                DisplayIsHeadless() ? "headless, no presenting" : "sdl window", figures.median,
                figures.best, runs);
}

} // namespace

// Arguments: [WAD [LEVEL [IDLE-SECONDS [RUNS]]]].
int main(int argc, char** argv) {
    const char* wad = argc > 1 ? argv[1] : "/usr/share/games/doom/freedoom2.wad";
    const int levelNumber = argc > 2 ? std::atoi(argv[2]) : 12;
    const double idleSeconds = argc > 3 ? std::atof(argv[3]) : 3;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 40;
    settings.main = wad;
    LoadMainWad(wad);
    EnterGraphics();
    DetectMouse();
    if (!LoadLevel(int16_t(levelNumber))) return 1;
    std::printf("MAP%02d: %d LineDefs, %d Vertexes, %d Things\n", levelNumber, level.linedefCount,
                level.vertexCount, level.thingCount);
    EditorState state;
    StartEditor(&state, int16_t(levelNumber));
    EditorPass(&state);
    // Headless, a loop with no input to come is stopped: it can only be timed in a window.
    if (!DisplayIsHeadless()) IdleFigure(&state, idleSeconds);
    ZoomFigure(&state, runs);
    ClearSelection(&state.selection);
    LeaveGraphics();
    std::fflush(stdout);
    return 0;
}
