// WAD files: the WAD list, the master directory, and reading entries from the open files.
#include "wad/wad.h"

#include <strings.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/cleanup.h"
#include "base/fatal.h"
#include "base/memory.h"
#include "platform/files.h"

static_assert(std::endian::native == std::endian::little,
              "WAD headers and directories are read as they lie in the file");

WadFile* wadList = nullptr;
MasterEntry* masterDirectory = nullptr;

const char* const levelEntryNames[kLevelEntryCount] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                                       "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                                       "REJECT", "BLOCKMAP"};

bool IsLevelMarkerName(const char name[8]) {
    return strncmp(name, "MAP", 3) == 0 && name[5] == '\0';
}

bool IsLevelEntryName(const char name[8]) {
    for (const char* levelName : levelEntryNames)
        if (strncmp(name, levelName, 8) == 0) return true;
    return false;
}

bool IsEmptyLevelMarker(const MasterEntry& entry) {
    return entry.entry.size == 0 && IsLevelMarkerName(entry.entry.name);
}

namespace {

constexpr uint32_t streamBufferSize = 65536;

bool SameName(const char* a, const char* b) {
    return strncmp(a, b, 8) == 0;
}

// The place of a level entry's name in the game's order, or -1 for any other name.
int LevelEntryOrder(const char name[8]) {
    for (int i = 0; i < kLevelEntryCount; i++) {
        if (SameName(name, levelEntryNames[i])) return i;
    }
    return -1;
}

// While a patch level replaces a master level, the master level lacks the patch's entry when
// what follows in the master comes after that entry in the game's order (or is no level entry):
// a level written by another tool without its REJECT, say. The patch brings it in.
bool MasterGroupLacks(const MasterEntry* next, const char name[8]) {
    int order = LevelEntryOrder(name);
    return order >= 0 && (!next || LevelEntryOrder(next->entry.name) > order ||
                          LevelEntryOrder(next->entry.name) < 0);
}

MasterEntry* InsertMasterEntryAfter(MasterEntry* before, MasterEntry** last) {
    MasterEntry* added = static_cast<MasterEntry*>(MemAlloc(sizeof(MasterEntry)));
    added->next = before->next;
    before->next = added;
    if (*last == before) *last = added;
    return added;
}

MasterEntry* LastMasterEntry() {
    MasterEntry* last = masterDirectory;
    while (last && last->next)
        last = last->next;
    return last;
}

MasterEntry* AppendMasterEntry(MasterEntry** last, WadFile* wad, const WadDirEntry& entry) {
    MasterEntry* added = static_cast<MasterEntry*>(MemAlloc(sizeof(MasterEntry)));
    added->next = nullptr;
    added->wad = wad;
    added->entry = entry;
    if (*last) {
        (*last)->next = added;
    } else {
        masterDirectory = added;
    }
    *last = added;
    return added;
}

char* CopyName(const char* fileName) {
    const size_t length = strlen(fileName);
    char* copy = static_cast<char*>(BigAlloc(uint32_t(length + 1)));
    memcpy(copy, fileName, length + 1);
    return copy;
}

void CloseWadFile(WadFile* wad) {
    if (wad->stream) fclose(wad->stream);
    wad->stream = nullptr;
    if (wad->directory) BigFree(wad->directory);
    wad->directory = nullptr;
    if (wad->streamBuffer) BigFree(wad->streamBuffer);
    wad->streamBuffer = nullptr;
}

void FreeWadFile(WadFile* wad) {
    CloseWadFile(wad);
    BigFree(wad->fileName);
    MemFree(wad);
}

int32_t ReadInt32(WadFile* wad) {
    int32_t value;
    WadRead(wad, &value, 4);
    return value;
}

// Header and directory, checked against the file's size before anything is allocated, so a
// damaged header cannot make the program allocate or read without bounds.
void ReadWadDirectory(WadFile* wad) {
    WadRead(wad, wad->kind, 4);
    if (memcmp(wad->kind, "IWAD", 4) != 0 && memcmp(wad->kind, "PWAD", 4) != 0)
        FatalError("\"%s\" is not a valid WAD file", wad->fileName);
    wad->entryCount = ReadInt32(wad);
    wad->directoryStart = ReadInt32(wad);
    if (fseek(wad->stream, 0, SEEK_END) != 0)
        FatalError("error reading from \"%s\"", wad->fileName);
    long fileSize = ftell(wad->stream);
    int64_t directorySize = int64_t(wad->entryCount) * int64_t(sizeof(WadDirEntry));
    if (wad->entryCount < 0 || wad->directoryStart < 0 || fileSize < 0 ||
        wad->directoryStart + directorySize > fileSize || directorySize > int64_t(UINT32_MAX))
        FatalError("error reading from \"%s\"", wad->fileName);
    wad->directory = static_cast<WadDirEntry*>(BigAlloc(uint32_t(directorySize)));
    WadSeek(wad, wad->directoryStart);
    // Read in pieces so a directory of any size is read whatever WadRead's count type allows.
    char* destination = reinterpret_cast<char*>(wad->directory);
    for (int64_t done = 0; done < directorySize;) {
        int32_t piece = int32_t(std::min<int64_t>(directorySize - done, 1 << 30));
        WadRead(wad, destination + done, piece);
        done += piece;
    }
}

} // namespace

WadFile* OpenWadFile(const char* fileName) {
    AddCleanUp([](Ending) { CloseAllWads(); });
    WadFile* wad = wadList;
    while (wad && strcmp(wad->fileName, fileName) != 0)
        wad = wad->next;
    if (wad) {
        CloseWadFile(wad);
    } else {
        wad = static_cast<WadFile*>(MemAlloc(sizeof(WadFile)));
        memset(wad, 0, sizeof *wad);
        wad->fileName = CopyName(fileName);
        WadFile** link = &wadList;
        while (*link)
            link = &(*link)->next;
        *link = wad;
    }
    wad->stream = OpenFile(fileName, "rb");
    if (!wad->stream) FatalError("error opening \"%s\"", fileName);
    // Entries are mostly small and read one after another: a larger buffer saves system calls.
    wad->streamBuffer = static_cast<char*>(BigAlloc(streamBufferSize));
    setvbuf(wad->stream, wad->streamBuffer, _IOFBF, streamBufferSize);
    ReadWadDirectory(wad);
    return wad;
}

void LoadMainWad(const char* fileName) {
    printf("\nLoading main WAD file: %s...\n", fileName);
    WadFile* wad = OpenWadFile(fileName);
    if (memcmp(wad->kind, "IWAD", 4) != 0) FatalError("\"%s\" is not the main WAD file", fileName);
    MasterEntry* last = LastMasterEntry();
    for (int32_t i = 0; i < wad->entryCount; i++)
        AppendMasterEntry(&last, wad, wad->directory[i]);
}

void LoadPatchWad(const char* fileName) {
    FILE* test = OpenFile(fileName, "rb");
    if (!test) {
        printf("Warning: patch WAD file \"%s\" doesn't exist.  Ignored.\n", fileName);
        return;
    }
    fclose(test);
    printf("Loading patch WAD file: %s...\n", fileName);
    WadFile* wad = OpenWadFile(fileName);
    if (memcmp(wad->kind, "PWAD", 4) != 0) FatalError("\"%s\" is not a patch WAD file", fileName);
    MasterEntry* last = LastMasterEntry();
    MasterEntry* current = nullptr;
    int groupPending = 0;    // entries still to come of a level that replaces a master level
    int newLevelPending = 0; // entries still to come of a level the master directory lacks
    for (int32_t i = 0; i < wad->entryCount; i++) {
        const WadDirEntry& entry = wad->directory[i];
        if (groupPending > 0) {
            MasterEntry* next = current->next;
            if (next && SameName(next->entry.name, entry.name))
                current = next;
            else if (MasterGroupLacks(next, entry.name))
                current = InsertMasterEntryAfter(current, &last);
            else
                FatalError("%s\" is not an understandable PWAD file (error with %.8s)", fileName,
                           entry.name);
            groupPending--;
        } else if (newLevelPending > 0 && IsLevelEntryName(entry.name)) {
            // A new level's entries belong to it: matching them by name would overwrite the
            // data of the first level in the master directory.
            current = AppendMasterEntry(&last, wad, entry);
            newLevelPending--;
        } else {
            newLevelPending = 0;
            MasterEntry* found = FindEntry(masterDirectory, entry.name);
            if (found && IsLevelMarkerName(entry.name)) {
                printf("   [Updating level %.8s]\n", entry.name);
                groupPending = kLevelEntryCount;
                current = found;
            } else if (found) {
                printf("   [Updating entry %.8s]\n", entry.name);
                current = found;
            } else {
                printf("   [Adding new entry %.8s]\n", entry.name);
                current = AppendMasterEntry(&last, wad, entry);
                if (IsLevelMarkerName(entry.name)) newLevelPending = kLevelEntryCount;
            }
        }
        current->wad = wad;
        current->entry = entry;
    }
}

void DropUnusedWads() {
    // The main WAD always stays first in the list, even if patches replaced all its entries:
    // the shell and the directory tools tell it from the patch WADs by its place.
    if (!wadList) return;
    WadFile** link = &wadList->next;
    while (WadFile* wad = *link) {
        MasterEntry* user = masterDirectory;
        while (user && user->wad != wad)
            user = user->next;
        if (user) {
            link = &wad->next;
            continue;
        }
        *link = wad->next;
        FreeWadFile(wad);
    }
}

void CloseAllWads() {
    while (WadFile* wad = wadList) {
        wadList = wad->next;
        FreeWadFile(wad);
    }
    while (MasterEntry* entry = masterDirectory) {
        masterDirectory = entry->next;
        MemFree(entry);
    }
}

void SetEntryName(WadDirEntry* entry, const char* name) {
    memset(entry->name, 0, sizeof entry->name);
    memcpy(entry->name, name, strnlen(name, sizeof entry->name));
}

MasterEntry* FindLevelEntry(MasterEntry* marker, const char* name) {
    for (MasterEntry* entry = marker->next; entry && IsLevelEntryName(entry->entry.name);
         entry = entry->next) {
        if (SameName(entry->entry.name, name)) return entry;
    }
    return nullptr;
}

WadFile* FindOpenWad(const char* fileName) {
    for (WadFile* wad = wadList; wad; wad = wad->next) {
        if (strcasecmp(wad->fileName, fileName) == 0) return wad;
    }
    // Another spelling of an open file (a path, a link) must not be overwritten either: the
    // program is still reading from it.
    for (WadFile* wad = wadList; wad; wad = wad->next) {
        if (SameFile(wad->fileName, fileName)) return wad;
    }
    return nullptr;
}

MasterEntry* FindEntry(MasterEntry* start, const char* name) {
    for (MasterEntry* entry = start; entry; entry = entry->next) {
        if (SameName(entry->entry.name, name)) return entry;
    }
    return nullptr;
}

void WadSeek(WadFile* wad, int32_t offset) {
    if (offset < 0 || fseek(wad->stream, offset, SEEK_SET) != 0)
        FatalError("error reading from \"%s\"", wad->fileName);
}

void WadRead(WadFile* wad, void* destination, int32_t count) {
    if (count < 0 || fread(destination, 1, size_t(count), wad->stream) != size_t(count))
        FatalError("error reading from \"%s\"", wad->fileName);
}

bool OpenWadAside(const char* fileName, WadFile* wad) {
    memset(wad, 0, sizeof *wad);
    wad->stream = OpenFile(fileName, "rb");
    if (!wad->stream) return false;
    // The same checks as for an opened WAD, but a file that fails them is simply not one.
    int32_t header[2];
    long fileSize = -1;
    bool valid = fread(wad->kind, 1, 4, wad->stream) == 4 &&
                 (memcmp(wad->kind, "IWAD", 4) == 0 || memcmp(wad->kind, "PWAD", 4) == 0) &&
                 fread(header, 4, 2, wad->stream) == 2 && fseek(wad->stream, 0, SEEK_END) == 0 &&
                 (fileSize = ftell(wad->stream)) >= 0;
    const int64_t directorySize = int64_t(header[0]) * int64_t(sizeof(WadDirEntry));
    valid = valid && header[0] >= 0 && header[1] >= 0 && header[1] + directorySize <= fileSize &&
            directorySize <= int64_t(1) << 30;
    if (valid) {
        wad->entryCount = header[0];
        wad->directoryStart = header[1];
        wad->directory = static_cast<WadDirEntry*>(BigAlloc(uint32_t(directorySize)));
        valid =
            fseek(wad->stream, header[1], SEEK_SET) == 0 &&
            fread(wad->directory, 1, size_t(directorySize), wad->stream) == size_t(directorySize);
    }
    if (!valid) CloseWadAside(wad);
    return valid;
}

void CloseWadAside(WadFile* wad) {
    CloseWadFile(wad);
}

void RenameWadFile(WadFile* wad, const char* fileName) {
    char* copy = CopyName(fileName);
    BigFree(wad->fileName);
    wad->fileName = copy;
}
