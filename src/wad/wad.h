// WAD files, the WAD list and the master directory that merges their directories.
#pragma once
#include <cstdint>
#include <cstdio>

struct WadDirEntry {
    int32_t start;
    int32_t size;
    char name[8]; // zero-padded, not terminated when 8 characters long
};
static_assert(sizeof(WadDirEntry) == 16);

struct WadFile {
    WadFile* next;
    const char* fileName; // the caller's text, not copied
    FILE* stream;
    char kind[4];
    int32_t entryCount;
    int32_t directoryStart;
    WadDirEntry* directory;
    char* streamBuffer; // the stream's read buffer, released with the stream
};

struct MasterEntry {
    MasterEntry* next;
    WadFile* wad;
    WadDirEntry entry;
};

extern WadFile* wadList;             // first element: the main WAD
extern MasterEntry* masterDirectory; // head of the master directory
// The names of a level's entries after its marker, in the order the game stores them.
extern const char* const levelEntryNames[10];

void LoadMainWad(const char* fileName);
void LoadPatchWad(const char* fileName);
void DropUnusedWads();
// The WAD list's file of that name, ignoring case, or any open WAD that is the same file under
// another name; null when it is not open.
WadFile* FindOpenWad(const char* fileName);
void CloseAllWads();
WadFile* OpenWadFile(const char* fileName);
MasterEntry* FindEntry(MasterEntry* start, const char* name);
// The entry of that name among the level entries that follow the marker (THINGS ... BLOCKMAP,
// in any order, up to the first entry of another name), or null when the level lacks it.
MasterEntry* FindLevelEntry(MasterEntry* marker, const char* name);
void WadSeek(WadFile* wad, int32_t offset);
void WadRead(WadFile* wad, void* destination, int32_t count);
