// Fuzz target: every level of a patch WAD loaded and painted in each editing mode, with the
// information panel of its first and last objects, in the headless display.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "editobj/panels.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "level/arrays.h"
#include "level/level.h"
#include "support.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

std::string patchName;

void PaintLevel() {
    static const ObjectType modes[] = {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS};
    static const float scales[] = {0.125f, 4.0f};
    for (float scale : scales) {
        view.viewScale = scale;
        CentreViewOn(int16_t((level.minX + level.maxX) / 2),
                     int16_t((level.minY + level.maxY) / 2));
        for (ObjectType mode : modes) {
            PaintMap(mode, 64, 1);
            ShowObjectPanel(mode, 0);
            ShowObjectPanel(mode, int16_t(LevelCount(mode) - 1));
        }
    }
}

// The patch WAD's own levels, each loaded, painted and freed.
void PaintPatchLevels() {
    LoadMainWad(SmallMainWad());
    LoadPatchWad(patchName.c_str());
    EnterGraphics();
    for (int16_t number : PatchLevelNumbers()) {
        if (LoadLevel(number)) PaintLevel();
        UnloadLevel();
    }
    LeaveGraphics();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    patchName = WriteWadAs("INPUT.WAD", "PWAD", data, size);
    RunGuarded([] { PaintPatchLevels(); });
    LeaveGraphics();
    ResetProgram();
    return 0;
}
