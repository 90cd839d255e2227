// Fuzz target: a WAD file opened as the main WAD, then merged as a patch WAD (twice) over a
// small main WAD, with every entry of the master directory read.
#include <cstdint>
#include <string>
#include <vector>

#include "support.h"
#include "wad/wad.h"

namespace {

// Reads every entry the master directory names, as the directory tools would.
void ReadAllEntries() {
    std::vector<char> buffer;
    for (MasterEntry* e = masterDirectory; e; e = e->next) {
        if (e->entry.size <= 0 || e->entry.size > (1 << 20)) continue;
        buffer.resize(size_t(e->entry.size));
        WadSeek(e->wad, e->entry.start);
        WadRead(e->wad, buffer.data(), e->entry.size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    static std::string mainName, patchName;
    mainName = WriteWadAs("INPUT.WAD", "IWAD", data, size);
    RunGuarded([] {
        LoadMainWad(mainName.c_str());
        ReadAllEntries();
    });
    ResetProgram();
    patchName = WriteWadAs("INPUT.WAD", "PWAD", data, size);
    RunGuarded([] {
        LoadMainWad(SmallMainWad());
        LoadPatchWad(patchName.c_str());
        DropUnusedWads();
        LoadPatchWad(patchName.c_str());
        DropUnusedWads();
        ReadAllEntries();
    });
    ResetProgram();
    return 0;
}
