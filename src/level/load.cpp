// Loading a level of the game from the master directory into LevelData, and freeing it again.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/cleanup.h"
#include "base/fatal.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/user.h"
#include "level/arrays.h"
#include "level/entry_read.h"
#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "names/names.h"

LevelData level;
char levelRefusal[96] = "";

namespace {

// Object numbers are 16-bit: no LineDef can name a Vertex past this many.
constexpr int32_t maxObjects = 32768;
// Stored Vertexes and segs are scanned this many at a time.
constexpr int32_t vertexPiece = 4096;
constexpr int32_t segPiece = 4096;
constexpr int32_t kSegSize = 12; // start and end Vertex first, 16 bits each

int32_t RecordCountOf(const MasterEntry* entry, ObjectType kind) {
    return entry && entry->entry.size > 0 ? entry->entry.size / RecordSize(kind) : 0;
}

__attribute__((format(printf, 1, 2))) bool Refuse(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(levelRefusal, sizeof levelRefusal, format, args);
    va_end(args);
    WriteLog("\t%s\n", levelRefusal);
    return false;
}

// Allocates the kind's array for `count` records and reads them from the entry.
void LoadArray(ObjectType kind, const MasterEntry* entry, int32_t count) {
    SetLevelCount(kind, int16_t(count));
    if (count == 0) return;
    void* array = BigAlloc(uint32_t(count) * RecordSize(kind));
    SetLevelArray(kind, array);
    ReadEntryRecords(entry, kind, 0, array, count);
}

void WidenBounds(const Vertex& v) {
    level.minX = std::min(level.minX, v.x);
    level.maxX = std::max(level.maxX, v.x);
    level.minY = std::min(level.minY, v.y);
    level.maxY = std::max(level.maxY, v.y);
}

// Keeps the marked Vertexes in stored order; `marks` becomes the table of their new numbers.
// Returns whether any Vertex got another number (an unused one came before a used one).
bool LoadUsedVertexes(const MasterEntry* entry, int16_t* marks, int32_t markCount) {
    int32_t used = 0;
    for (int32_t i = 0; i < markCount; i++)
        used += marks[i];
    level.vertexCount = int16_t(used);
    if (used == 0) return false;
    level.vertexes = static_cast<Vertex*>(BigAlloc(uint32_t(used) * sizeof(Vertex)));
    level.maxX = level.maxY = -32767;
    level.minX = level.minY = 32767;
    Vertex piece[vertexPiece];
    int16_t appended = 0;
    bool renumbered = false;
    for (int32_t first = 0; first < markCount; first += vertexPiece) {
        int32_t n = std::min(vertexPiece, markCount - first);
        ReadEntryRecords(entry, OT_VERTEXES, first, piece, n);
        for (int32_t i = 0; i < n; i++) {
            if (!marks[first + i]) continue;
            WidenBounds(piece[i]);
            level.vertexes[appended] = piece[i];
            renumbered = renumbered || appended != first + i;
            marks[first + i] = appended++;
        }
    }
    if (appended != used) FatalError("inconsistency in the Vertexes data\n");
    return renumbered;
}

// Marks the Vertexes that the LineDefs use; refuses a LineDef that names a missing one.
bool MarkUsedVertexes(int16_t* marks, int32_t markCount) {
    for (int16_t i = 0; i < level.linedefCount; i++) {
        const LineDef& l = level.linedefs[i];
        for (int16_t v : {l.startVertex, l.endVertex}) {
            if (v < 0 || v >= markCount)
                return Refuse("LineDef #%d refers to Vertex #%d, which does not exist", i, v);
            marks[v] = 1;
        }
    }
    return true;
}

void RenumberVertexes(const int16_t* newNumbers) {
    const KeepInMemory held({OT_LINEDEFS});
    for (int16_t i = 0; i < level.linedefCount; i++) {
        LineDef& l = level.linedefs[i];
        l.startVertex = newNumbers[l.startVertex];
        l.endVertex = newNumbers[l.endVertex];
    }
}

bool HasSegsAndSubSectors(MasterEntry* marker) {
    for (const char* name : {"SEGS", "SSECTORS"}) {
        const MasterEntry* e = FindLevelEntry(marker, name);
        if (!e || e->entry.size <= 0) return false;
    }
    return true;
}

// Whether every stored seg names Vertexes that the stored VERTEXES hold: segs written beside
// other Vertexes (as an older recovery file has them) do not fit the level.
bool SegsNameStoredVertexes(MasterEntry* marker, int32_t vertexCount) {
    const MasterEntry* e = FindLevelEntry(marker, "SEGS");
    const int32_t segs = e && e->entry.size > 0 ? e->entry.size / kSegSize : 0;
    uint8_t piece[segPiece * kSegSize];
    for (int32_t first = 0; first < segs; first += segPiece) {
        const int32_t n = std::min(segPiece, segs - first);
        ReadEntryBytes(e, first * kSegSize, piece, n * kSegSize);
        for (int32_t i = 0; i < n; i++) {
            const uint8_t* seg = piece + i * kSegSize;
            if ((seg[0] | seg[1] << 8) >= vertexCount || (seg[2] | seg[3] << 8) >= vertexCount)
                return false;
        }
    }
    return true;
}

// Refuses arrays whose records 16-bit object numbers cannot count.
bool CountsFit(const MasterEntry* const* entries) {
    for (int i = 0; i < 5; i++) {
        ObjectType kind = swappableKinds[i];
        int32_t count = RecordCountOf(entries[i], kind);
        if (kind != OT_VERTEXES && count >= maxObjects)
            return Refuse("The level has %ld %ss; at most %ld can be edited", long(count),
                          ObjectKindName(kind), long(maxObjects - 1));
    }
    return true;
}

} // namespace

bool LoadLevel(int16_t levelNumber) {
    AddCleanUp([](Ending) { UnloadLevel(); });
    levelRefusal[0] = '\0';
    level.playDataUnfit = 0;
    char name[16];
    snprintf(name, sizeof name, "MAP%02d", levelNumber);
    UserStatus("Reading data for level %s...", name);
    level.levelEntry = FindEntry(masterDirectory, name);
    if (!level.levelEntry) FatalError("level data not found");

    // In the order of swappableKinds.
    MasterEntry* marker = level.levelEntry;
    const MasterEntry* entries[] = {
        FindLevelEntry(marker, "THINGS"), FindLevelEntry(marker, "LINEDEFS"),
        FindLevelEntry(marker, "SIDEDEFS"), FindLevelEntry(marker, "VERTEXES"),
        FindLevelEntry(marker, "SECTORS")};
    if (!CountsFit(entries)) return false;
    const MasterEntry* vertexesEntry = entries[3];
    int32_t markCount = std::min(RecordCountOf(vertexesEntry, OT_VERTEXES), maxObjects);
    // No block of size 0: the allocation routines take only real requests.
    int16_t* marks = static_cast<int16_t*>(BigAlloc(uint32_t(std::max(markCount, 1)) * 2));
    memset(marks, 0, size_t(markCount) * 2);

    LoadArray(OT_THINGS, entries[0], RecordCountOf(entries[0], OT_THINGS));
    LoadArray(OT_LINEDEFS, entries[1], RecordCountOf(entries[1], OT_LINEDEFS));
    if (!MarkUsedVertexes(marks, markCount)) {
        BigFree(marks);
        UnloadLevel();
        return false;
    }
    LoadArray(OT_SIDEDEFS, entries[2], RecordCountOf(entries[2], OT_SIDEDEFS));
    // The stored play data counts the Vertexes as stored: it does not fit renumbered ones. A
    // level with LineDefs but without segs or sub-sectors (a recovery file, say), or with segs
    // that name Vertexes not stored, has none to keep.
    const bool renumbered = LoadUsedVertexes(vertexesEntry, marks, markCount);
    level.playDataUnfit =
        renumbered || (level.linedefCount > 0 && (!HasSegsAndSubSectors(marker) ||
                                                  !SegsNameStoredVertexes(marker, markCount)));
    if (markCount > 0) RenumberVertexes(marks);
    BigFree(marks);
    LoadArray(OT_SECTORS, entries[4], RecordCountOf(entries[4], OT_SECTORS));
    return true;
}

void UnloadLevel() {
    for (ObjectType kind : {OT_THINGS, OT_VERTEXES, OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS}) {
        const KeepInMemory held({kind});
        SetLevelCount(kind, 0);
        if (void* array = LevelArray(kind)) BigFree(array);
        SetLevelArray(kind, nullptr);
    }
}
