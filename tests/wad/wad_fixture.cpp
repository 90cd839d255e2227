// Shared set-up of the WAD tests: a temporary folder, fresh settings and WAD lists, and helpers
// that describe the master directory as text.
#include "wad/wad_fixture.h"

// Sets up and clears the state shared by the WAD tests and supplies their sample WADs. AddLevel
// and MainFixture build WADs in memory, Write and WriteBytes put them in the test's folder, and
// Load reads the main WAD, then the patches in order, then drops the unused ones. MasterContents
// turns the resulting master directory into text for comparison.
const char* const kLevelEntries[10] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                       "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

// The tag goes into the data, as in "m1:THINGS", to tell entries of the same name apart.
WadBuilder& AddLevel(WadBuilder& wad, const std::string& marker, const std::string& tag) {
    wad.Add(marker);
    for (const char* name : kLevelEntries)
        wad.Add(name, tag + ":" + name);
    return wad;
}

WadBuilder MainFixture() {
    WadBuilder wad;
    wad.kind = "IWAD";
    AddLevel(wad, "MAP01", "m1");
    AddLevel(wad, "MAP05", "m5");
    wad.Add("PLAYPAL", "main palette").Add("COLORMAP", "main colormap");
    return wad;
}

void WadTest::SetUp() {
    // The WAD lists and settings are global, so leftovers of an earlier test go first.
    CloseAllWads();
    settings = Settings{};
    dir = MakeTempDir();
}

void WadTest::TearDown() {
    CloseAllWads();
    std::filesystem::remove_all(dir);
}

const char* WadTest::Keep(const std::string& name) {
    // Tests hold several of these pointers at once, so names must not move its strings as it
    // grows.
    names.push_back(name);
    return names.back().c_str();
}

const char* WadTest::Write(const std::string& file, const WadBuilder& wad) {
    return WriteBytes(file, wad.Bytes());
}

const char* WadTest::WriteBytes(const std::string& file, const std::string& bytes) {
    WriteFileBytes(dir + "/" + file, bytes);
    return Keep(dir + "/" + file);
}

std::string WadTest::LoadAll(const char* mainWad, const std::vector<const char*>& patchWads) {
    testing::internal::CaptureStdout();
    Load(mainWad, patchWads);
    return testing::internal::GetCapturedStdout();
}

void WadTest::Load(const char* mainWad, const std::vector<const char*>& patchWads) {
    LoadMainWad(mainWad);
    for (const char* patch : patchWads)
        LoadPatchWad(patch);
    DropUnusedWads();
}

std::string BaseName(const char* path) {
    return std::filesystem::path(path).filename();
}

std::vector<std::string> MasterContents() {
    std::vector<std::string> items;
    for (MasterEntry* entry = masterDirectory; entry; entry = entry->next) {
        std::string data(size_t(entry->entry.size), '\0');
        // Neighbouring entries may lie in different files, so each read needs its own seek.
        WadSeek(entry->wad, entry->entry.start);
        WadRead(entry->wad, data.data(), entry->entry.size);
        // A name of eight letters fills its field with no terminator, hence the limit.
        std::string name(entry->entry.name, strnlen(entry->entry.name, 8));
        items.push_back(name + "<" + BaseName(entry->wad->fileName) + ">=" + data);
    }
    return items;
}
