// Fuzz target: every level of a patch WAD drawn in the 3D view, from its stored play data when it
// fits and from the node builder's otherwise, from player 1's start and the middle of the level
// in four directions, at two frame sizes, with what the centre shows and the limits' counts.
#include <cstdint>
#include <string>

#include "level/level.h"
#include "support.h"
#include "view3d/camera.h"
#include "view3d/view3d.h"
#include "wad/wad.h"

namespace {

std::string patchName;

void DrawLevel(int16_t number) {
    Scene scene = BuildScene();
    Art art;
    PrepareArt(&art, number);
    View3dRenderer renderer;
    Camera3d cameras[5];
    int count = 0;
    if (PlayerStartCamera(scene, &cameras[0])) count++;
    const Fixed x = (int32_t(level.minX) + level.maxX) / 2 * fracUnit;
    const Fixed y = (int32_t(level.minY) + level.maxY) / 2 * fracUnit;
    for (int a = 0; a < 4; a++) {
        cameras[count] = {x, y, 41 * fracUnit, Angle(a) * ang90 + ang45 / 3};
        CameraAt(scene, x, y, cameras[count].angle, &cameras[count]);
        count++;
    }
    const int sizes[][2] = {{320, 200}, {37, 23}};
    for (const auto& size : sizes)
        for (int i = 0; i < count; i++) {
            Frame3d frame;
            frame.width = size[0];
            frame.height = size[1];
            View3dPick pick;
            View3dCounts counts;
            DrawView3d(&renderer, scene, &art, cameras[i], &frame, &pick, &counts);
        }
}

void DrawPatchLevels() {
    LoadMainWad(SmallMainWad());
    LoadPatchWad(patchName.c_str());
    for (int16_t number : PatchLevelNumbers()) {
        if (LoadLevel(number)) DrawLevel(number);
        UnloadLevel();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    patchName = WriteWadAs("INPUT.WAD", "PWAD", data, size);
    RunGuarded([] { DrawPatchLevels(); });
    ResetProgram();
    return 0;
}
