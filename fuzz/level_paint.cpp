// Fuzz target: every level of a patch WAD loaded and painted in each editing mode, with the
// information panel of its first and last objects, in the headless display.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "editobj/panels.h"
#include "editor/display.h"
#include "level/level.h"
#include "support.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

std::string patchName;

int16_t ObjectCount(ObjectType mode) {
    switch (mode) {
    case OT_THINGS:
        return level.thingCount;
    case OT_LINEDEFS:
        return level.linedefCount;
    case OT_VERTEXES:
        return level.vertexCount;
    default:
        return level.sectorCount;
    }
}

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
            ShowObjectPanel(mode, int16_t(ObjectCount(mode) - 1));
        }
    }
}

// The patch WAD's own levels, each loaded, painted and freed.
void PaintPatchLevels() {
    LoadMainWad(SmallMainWad());
    LoadPatchWad(patchName.c_str());
    EnterGraphics();
    for (MasterEntry* e = masterDirectory; e; e = e->next) {
        int number = 0;
        if (e->wad != wadList->next || strncmp(e->entry.name, "MAP", 3) != 0) continue;
        if (sscanf(e->entry.name + 3, "%2d", &number) != 1 || number < 1 || number > 32) continue;
        if (LoadLevel(int16_t(number))) PaintLevel();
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
