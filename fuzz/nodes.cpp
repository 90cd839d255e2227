// Fuzz target: the play data of a patch WAD's first level rebuilt as a save does it (node
// builder, reject, blockmap), on levels of bounded size; libFuzzer's timeout checks it ends.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "save/save.h"
#include "support.h"
#include "ui/graphics.h"
#include "wad/wad.h"
#include "wad/wad_writer.h"

namespace {

// Larger levels make a run slow without reaching new code.
constexpr int16_t maxLineDefs = 2000;

std::string patchName;
std::string outputName;

void RebuildFirstLevel() {
    LoadMainWad(SmallMainWad());
    LoadPatchWad(patchName.c_str());
    EnterGraphics();
    const std::vector<int16_t> numbers = PatchLevelNumbers();
    if (!numbers.empty() && LoadLevel(numbers[0]) && level.linedefCount <= maxLineDefs) {
        static WadWriter out;
        if (!BeginWadOutput(&out, outputName.c_str())) abort();
        WadDirEntry directory[11];
        LevelSaveReport report;
        level.geometryChanged = 1;
        WriteLevelEntries(&out, true, directory, &report);
        AbandonWadOutput(&out);
    }
    LeaveGraphics();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    outputName = FuzzFolder() + "/OUTPUT.WAD";
    patchName = WriteWadAs("INPUT.WAD", "PWAD", data, size);
    RunGuarded([] { RebuildFirstLevel(); });
    LeaveGraphics();
    ResetProgram();
    return 0;
}
