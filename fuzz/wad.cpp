// Fuzz target: a WAD file opened as the main WAD, then merged as a patch WAD (twice) over a
// small main WAD, with every entry of the master directory read and the directory tools run on
// it (listings, dumps, one-entry WADs, raw entries, a new main WAD and a grouped patch WAD).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support.h"
#include "wad/tools.h"
#include "wad/wad.h"
#include "wad/wad_writer.h"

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

// The shell's directory tools on the merged directory, their files in the private folder.
void RunDirectoryTools() {
    FILE* out = fopen("/dev/null", "w");
    if (!out) abort();
    ListMaster(out);
    ListWad(out, wadList->next);
    for (int32_t i = 0; i < wadList->next->entryCount && i < 4; i++) {
        char name[9] = {};
        memcpy(name, wadList->next->directory[i].name, 8);
        DumpEntry(out, name);
        static WadWriter entryOut;
        if (!BeginWadOutput(&entryOut, "/dev/null")) abort();
        SaveEntryAsWad(&entryOut, name);
        ExtractEntry(&entryOut, name);
        AbandonWadOutput(&entryOut);
    }
    fclose(out);
    static std::string built, grouped;
    built = FuzzFolder() + "/BUILT.WAD";
    grouped = FuzzFolder() + "/GROUPED.WAD";
    BuildWad(built.c_str(), false);
    BuildWad(grouped.c_str(), true);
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
        if (wadList->next) RunDirectoryTools();
    });
    ResetProgram();
    return 0;
}
