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
// Stores a name of at most 8 characters in the entry, zero-padded.
void SetEntryName(WadDirEntry* entry, const char* name);

struct WadFile {
    WadFile* next;
    char* fileName; // the list's own copy, freed when the file leaves the list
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

// The entries that follow a level's marker, in the order the game stores them.
constexpr int kLevelEntryCount = 10;
extern const char* const levelEntryNames[kLevelEntryCount];
// A level marker's name: MAP and at most two more characters. Merging a patch WAD goes by the
// name alone, whatever the entry's size.
bool IsLevelMarkerName(const char name[8]);
// One of the entries that follow a level's marker (levelEntryNames).
bool IsLevelEntryName(const char name[8]);
// A level marker as the loader and the level chooser take it: that name, and no data.
bool IsEmptyLevelMarker(const MasterEntry& entry);

extern WadFile* wadList;             // first element: the main WAD
extern MasterEntry* masterDirectory; // head of the master directory

void LoadMainWad(const char* fileName);
void LoadPatchWad(const char* fileName);
void DropUnusedWads();
// The WAD list's file of that name, ignoring case, or any open WAD that is the same file under
// another name; null when it is not open.
WadFile* FindOpenWad(const char* fileName);
void CloseAllWads();
// Opens the file (again, if the list has it) and reads its directory; the list keeps a copy of
// the name.
WadFile* OpenWadFile(const char* fileName);
// A WAD file read without joining the list (the file a level is saved into): its header and
// directory, checked as OpenWadFile checks them; false, nothing left open, when the file is not a
// WAD or is damaged. CloseWadAside releases it.
bool OpenWadAside(const char* fileName, WadFile* wad);
void CloseWadAside(WadFile* wad);
// The open file now goes by another name (it was renamed on disk); the list keeps a copy.
void RenameWadFile(WadFile* wad, const char* fileName);
MasterEntry* FindEntry(MasterEntry* start, const char* name);
// The entry of that name among the level entries that follow the marker (THINGS ... BLOCKMAP,
// in any order, up to the first entry of another name), or null when the level lacks it.
MasterEntry* FindLevelEntry(MasterEntry* marker, const char* name);
void WadSeek(WadFile* wad, int32_t offset);
void WadRead(WadFile* wad, void* destination, int32_t count);
