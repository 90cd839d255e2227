// Sorted wall texture and flat name lists, read from the master directory when editing starts;
// texture name fields.
#include "level/textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/cleanup.h"
#include "base/memory.h"
#include "level/entry_read.h"
#include "wad/wad.h"

char** wallTextures = nullptr;
int16_t wallTextureCount = 0;
char** flatNames = nullptr;
int16_t flatCount = 0;

namespace {

// The counts are 16-bit: a list never holds more names than this.
constexpr int32_t maxNames = 32767;

char* NewName(const char* text, size_t length) {
    char* name = static_cast<char*>(MemAlloc(9));
    memset(name, 0, 9);
    memcpy(name, text, std::min<size_t>(length, 8));
    return name;
}

void SortNames(char** names, int16_t count) {
    std::sort(names, names + count, [](const char* a, const char* b) { return strcmp(a, b) < 0; });
}

void FreeNames(char**& names, int16_t& count) {
    for (int16_t i = 0; i < count; i++)
        MemFree(names[i]);
    if (names) BigFree(names);
    names = nullptr;
    count = 0;
}

bool IsNamed(const MasterEntry* entry, const char* name) {
    return strncmp(entry->entry.name, name, 8) == 0;
}

// The entries after the start marker up to the end marker (or the end of the directory).
int32_t CountGroup(const MasterEntry* start, const char* endName) {
    int32_t count = 0;
    for (const MasterEntry* e = start->next; e && !IsNamed(e, endName); e = e->next)
        count++;
    return count;
}

// Appends the names of the group that follows the start marker; reports a missing marker.
void AppendFlatGroup(const char* startName, const char* endName) {
    const MasterEntry* start = FindEntry(masterDirectory, startName);
    if (!start) {
        printf("No \"%s\" entry in the WAD files: no flats read from that group.\n", startName);
        return;
    }
    int32_t count = std::min(CountGroup(start, endName), maxNames - flatCount);
    if (count == 0) return;
    uint32_t bytes = uint32_t(flatCount + count) * sizeof(char*);
    flatNames = static_cast<char**>(flatNames ? BigRealloc(flatNames, bytes) : BigAlloc(bytes));
    const MasterEntry* e = start->next;
    for (int32_t i = 0; i < count; i++, e = e->next)
        flatNames[flatCount++] = NewName(e->entry.name, 8);
}

} // namespace

void LoadWallTextureNames() {
    AddCleanUp([](Ending) { FreeWallTextureNames(); });
    printf("Reading wall texture names\n");
    const MasterEntry* entry = FindEntry(masterDirectory, "TEXTURE1");
    if (!entry) {
        printf("No \"TEXTURE1\" entry in the WAD files: the wall texture list is empty.\n");
        return;
    }
    // A damaged directory entry may give any size; a negative one holds nothing.
    const int32_t size = std::max(entry->entry.size, 0);
    uint8_t header[4] = {};
    if (size >= 4) ReadEntryBytes(entry, 0, header, 4);
    // The low 16 bits; no more offsets than the entry can hold, no more names than a count.
    int32_t n = header[0] | header[1] << 8;
    n = std::min({n, (size - std::min(size, 4)) / 4, maxNames - 1});
    // No block of size 0: the allocation routines take only real requests.
    uint8_t* offsets = static_cast<uint8_t*>(BigAlloc(uint32_t(std::max(n, 1)) * 4));
    ReadEntryBytes(entry, 4, offsets, n * 4);
    wallTextures = static_cast<char**>(BigAlloc(uint32_t(n + 1) * sizeof(char*)));
    wallTextures[0] = NewName("-", 1);
    wallTextureCount = 1;
    int32_t outside = 0;
    for (int32_t i = 0; i < n; i++) {
        const uint8_t* o = offsets + 4 * i;
        int32_t offset = int32_t(uint32_t(o[0] | o[1] << 8 | o[2] << 16) | uint32_t(o[3]) << 24);
        // A damaged entry: a name from outside it would be none of its textures.
        if (offset < 0 || int64_t(offset) + 8 > size) {
            outside++;
            continue;
        }
        char text[8];
        ReadEntryBytes(entry, offset, text, 8);
        wallTextures[wallTextureCount++] = NewName(text, 8);
    }
    BigFree(offsets);
    if (outside > 0)
        printf("Warning: %ld texture definitions lie outside \"TEXTURE1\" and are ignored.\n",
               long(outside));
    SortNames(wallTextures, wallTextureCount);
}

void FreeWallTextureNames() {
    FreeNames(wallTextures, wallTextureCount);
}

void LoadFlatNames() {
    AddCleanUp([](Ending) { FreeFlatNames(); });
    printf("Reading floor/ceiling texture names\n");
    AppendFlatGroup("F1_START", "F1_END");
    AppendFlatGroup("F2_START", "F2_END");
    SortNames(flatNames, flatCount);
}

void FreeFlatNames() {
    FreeNames(flatNames, flatCount);
}

void SetTextureName(char (&field)[8], const char* name) {
    const size_t length = strnlen(name, 8);
    std::memcpy(field, name, length);
    std::memset(field + length, 0, 8 - length);
}

bool IsNoTexture(const char (&field)[8]) {
    return std::strncmp(field, "-", 8) == 0;
}

TextureText TextureName(const char (&field)[8]) {
    TextureText name{};
    std::memcpy(name.text, field, 8);
    return name;
}
