// Benchmark of the editor loop on a real level: the processor time of an idle editor, the time
// from a zoom key to the picture, in a window the presents a zoom makes and the time from a
// scroll key to its picture, the repaint with every object of a mode selected, and the undo and
// redo steps.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/settings.h"
#include "editor/display.h"
#include "editor/editor.h"
#include "editor/marks.h"
#include "level/history.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/speaker.h"
#include "timing.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

namespace {

// Passes with nothing to do for `seconds`; prints the share of one core they used.
void IdleFigure(EditorState* state, double seconds) {
    const double wallStart = SteadySeconds(), processorStart = ProcessorSeconds();
    long passes = 0;
    while (SteadySeconds() - wallStart < seconds) {
        EditorPass(state);
        passes++;
    }
    const double wall = SteadySeconds() - wallStart;
    const double processor = ProcessorSeconds() - processorStart;
    std::printf("idle editor: %.1f s, %ld passes, processor %.3f s = %.2f %% of a core "
                "(goal: under 2 %%)\n",
                wall, passes, processor, 100 * processor / wall);
}

// Headless: a zoom key, the pass that carries it out and the passes that repaint the map and the
// panel. Two presses of the space bar queued behind it (moveStep there and back) keep those passes
// from waiting for input, which headless would end the run.
void HeadlessZoomFigure(EditorState* state, int runs) {
    bool in = true;
    Figures figures = Measure(runs, [&] {
        PushKey(CharKeyCode(in ? '+' : '-'));
        PushKey(KEY_SPACE);
        PushKey(KEY_SPACE);
        in = !in;
        for (int pass = 0; pass < 3; pass++)
            EditorPass(state);
    });
    std::printf("zoom key to repainted frame (headless, no presenting): median %.2f ms, best %.2f "
                "ms over %d\n",
                figures.median, figures.best, runs);
}

// In a window: a key alone (`first` and `second` in turn, each undoing the other), then passes
// as the user's editor runs them, until the picture has been presented and three idle passes
// have followed (each waits a little for input). The time runs from the key to the end of the
// first present; every present meanwhile is counted.
void WindowKeyFigure(EditorState* state, int runs, uint16_t first, uint16_t second,
                     const char* what) {
    std::vector<double> times;
    uint32_t presents = 0;
    bool one = true;
    ClearSpeakerToneRecords();
    for (int run = 0; run < runs; run++) {
        const uint32_t before = DisplayPresentCount();
        const double start = SteadySeconds();
        PushKey(one ? first : second);
        one = !one;
        double presented = 0;
        for (int pass = 0, quiet = 0; pass < 50 && quiet < 3; pass++) {
            const uint32_t count = DisplayPresentCount();
            EditorPass(state);
            if (DisplayPresentCount() == count) {
                if (presented > 0) quiet++;
            } else if (presented == 0) {
                presented = DisplayLastPresentSeconds();
            }
        }
        times.push_back(presented > 0 ? 1000 * (presented - start) : -1);
        presents += DisplayPresentCount() - before;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s key to presented picture (sdl window): median %.2f ms, best %.2f ms over %d "
                "(goal: under 8 ms)\n",
                what, times[times.size() / 2], times.front(), runs);
    std::printf("presents per %s key: %.2f (goal: 1), with %.2f tones\n", what,
                double(presents) / runs, double(SpeakerToneRecords().size()) / runs);
}

// The repaint of each mode (the map, then the marks of the selection) with every object of the
// mode selected.
void SelectedRepaintFigures(int runs) {
    const struct {
        ObjectType mode;
        const char* name;
    } modes[] = {{OT_THINGS, "Things"},
                 {OT_LINEDEFS, "LineDefs"},
                 {OT_VERTEXES, "Vertexes"},
                 {OT_SECTORS, "Sectors"}};
    for (const auto& m : modes) {
        SelectionList all = nullptr;
        for (int16_t n = LastObjectNumber(m.mode); n >= 0; n--)
            SelectObject(&all, n);
        const Figures figures = Measure(runs, [&] {
            PaintMap(m.mode, 0, 1);
            MarkSelection(m.mode, all);
        });
        std::printf("repaint with all %d %s selected: median %.2f ms, best %.2f ms (goal: under 8 "
                    "ms)\n",
                    int(LastObjectNumber(m.mode) + 1), m.name, figures.median, figures.best);
        ClearSelection(&all);
    }
}

// One edit of the geometry (a Vertex and a LineDef) made a step; then undone and redone in turn,
// each timed on its own, and the check after a command that changed nothing.
void HistoryFigures(int runs) {
    EnsureInMemory({OT_VERTEXES, OT_LINEDEFS});
    level.vertexes[0].x = int16_t(level.vertexes[0].x + 8);
    level.linedefs[0].flags ^= 1;
    RecordHistoryStep();
    std::vector<double> undo, redo;
    for (int run = 0; run < runs; run++) {
        double start = SteadySeconds();
        UndoStep();
        undo.push_back(1000 * (SteadySeconds() - start));
        start = SteadySeconds();
        RedoStep();
        redo.push_back(1000 * (SteadySeconds() - start));
    }
    const Figures unchanged = Measure(runs, [] { RecordHistoryStep(); });
    std::sort(undo.begin(), undo.end());
    std::sort(redo.begin(), redo.end());
    std::printf("undo step: median %.3f ms, best %.3f ms; redo step: median %.3f ms, best %.3f ms "
                "over %d (goal: well under 16 ms)\n",
                undo[undo.size() / 2], undo.front(), redo[redo.size() / 2], redo.front(), runs);
    std::printf("history check after a command that changed nothing: median %.3f ms\n",
                unchanged.median);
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
    if (DisplayIsHeadless())
        HeadlessZoomFigure(&state, runs);
    else
        WindowKeyFigure(&state, runs, CharKeyCode('+'), CharKeyCode('-'), "zoom");
    // A scroll key in Sectors mode: the Sector under the pointer changes, and with it the click.
    if (!DisplayIsHeadless()) {
        PushKey(CharKeyCode('S'));
        for (int pass = 0; pass < 5; pass++) // the mode's own repaint is not the first scroll's
            EditorPass(&state);
        WindowKeyFigure(&state, runs, KEY_PGUP, KEY_PGDN, "scroll");
    }
    SelectedRepaintFigures(runs);
    HistoryFigures(runs);
    ClearSelection(&state.selection);
    LeaveGraphics();
    std::fflush(stdout);
    return 0;
}
