// Adding and deleting level objects, keeping every reference between the arrays consistent.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "base/tones.h"
#include "level/arrays.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/internal.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "objects/selection.h"

namespace {

constexpr int32_t kMostObjects = 32767; // object numbers are 16-bit: 0..32766

// Appends a record; false (and nothing added) when the kind is full. BigRealloc keeps a level
// array being resized in memory when the allocator has to swap the level out, and the 4 KB
// rounding of big blocks leaves most appends without a copy.
template <typename T>
bool AppendRecord(ObjectType kind, T*& array, int16_t& count, const T& record) {
    if (!RoomForObjects(kind, 1)) return false;
    const auto bytes = uint32_t(count + 1) * uint32_t(sizeof(T));
    array = static_cast<T*>(array ? BigRealloc(array, bytes) : BigAlloc(bytes));
    array[count] = record;
    count++;
    return true;
}

// Which objects of one kind a deletion takes, and the numbers the others get.
struct Deletion {
    std::vector<uint8_t> gone;  // per object
    std::vector<int32_t> below; // below[n]: gone objects numbered under n; one entry per object
                                // and a last one for the numbers beyond the array
    explicit Deletion(int16_t count) : gone(size_t(count), 0) {}
    bool Any() const { return below.empty() ? false : below.back() > 0; }
    bool Gone(int16_t n) const { return n >= 0 && size_t(n) < gone.size() && gone[size_t(n)]; }
    void Count() {
        below.assign(gone.size() + 1, 0);
        for (size_t n = 0; n < gone.size(); n++)
            below[n + 1] = below[n] + gone[n];
    }
    // A reference to an object that stays: lowered by the deleted ones below it, as deleting
    // them one by one would. References beyond the array stay beyond it; "none" stays none.
    int16_t Renumbered(int16_t n) const {
        if (n < 0) return n;
        return int16_t(n - below[std::min(size_t(n), gone.size())]);
    }
};

// Closes the gaps of the deleted records in one sweep; frees the array with its last record.
template <typename T> void Compact(T*& array, int16_t& count, const Deletion& deletion) {
    int16_t kept = 0;
    for (int16_t n = 0; n < count; n++)
        if (!deletion.gone[size_t(n)]) array[kept++] = array[n];
    count = kept;
    if (count == 0 && array != nullptr) {
        BigFree(array);
        array = nullptr;
    }
}

bool AddThing(int16_t source, int16_t x, int16_t y) {
    const KeepInMemory held({OT_THINGS});
    Thing t{x, y, 0, 9, 7};
    if (source >= 0 && source < level.thingCount) {
        t.angle = level.things[source].angle;
        t.type = level.things[source].type;
        t.whenAppears = level.things[source].whenAppears;
    }
    return AppendRecord(OT_THINGS, level.things, level.thingCount, t);
}

bool AddLineDef(int16_t source) {
    const KeepInMemory held({OT_LINEDEFS});
    LineDef l{0, int16_t(level.vertexCount - 1), 1, 0, 0, -1, -1};
    if (source >= 0 && source < level.linedefCount) {
        l = level.linedefs[source];
        l.firstSideDef = -1;
        l.secondSideDef = -1;
    }
    return AppendRecord(OT_LINEDEFS, level.linedefs, level.linedefCount, l);
}

bool AddSideDef(int16_t source) {
    const KeepInMemory held({OT_SIDEDEFS});
    SideDef s{};
    if (source >= 0 && source < level.sidedefCount) {
        s = level.sidedefs[source];
    } else {
        SetTextureName(s.upperTexture, "-");
        SetTextureName(s.lowerTexture, "-");
        SetTextureName(s.normalTexture, settings.walltexture);
        s.sector = int16_t(level.sectorCount - 1);
    }
    if (!AppendRecord(OT_SIDEDEFS, level.sidedefs, level.sidedefCount, s)) return false;
    level.geometryChanged = 1;
    return true;
}

bool AddVertex(int16_t source, int16_t x, int16_t y) {
    const KeepInMemory held({OT_VERTEXES});
    if (source == -2) {
        // The node builder's own Vertexes: exactly where it asks, without touching the bounds.
        return AppendRecord(OT_VERTEXES, level.vertexes, level.vertexCount, Vertex{x, y});
    }
    Vertex v{int16_t(x & ~7), int16_t(y & ~7)};
    if (!AppendRecord(OT_VERTEXES, level.vertexes, level.vertexCount, v)) return false;
    WidenBounds(v.x, v.y);
    level.geometryChanged = 1;
    return true;
}

bool AddSector(int16_t source) {
    const KeepInMemory held({OT_SECTORS});
    Sector s{};
    if (source >= 0 && source < level.sectorCount) {
        s = level.sectors[source];
    } else {
        s.floorHeight = settings.floorheight;
        s.ceilingHeight = settings.ceilheight;
        SetTextureName(s.floorTexture, settings.floortexture);
        SetTextureName(s.ceilingTexture, settings.ceiltexture);
        s.lightLevel = 255;
    }
    return AppendRecord(OT_SECTORS, level.sectors, level.sectorCount, s);
}

// Deleting objects takes everything bound to them along: a Vertex its LineDefs, a LineDef its
// SideDefs, a Sector the SideDefs facing it. Each kind is swept once whatever the number of
// objects deleted, with the result of deleting them one by one.

void DeleteSideDefs(Deletion& sidedefs) {
    sidedefs.Count();
    if (!sidedefs.Any()) return;
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++)
        for (int16_t* side : {&level.linedefs[n].firstSideDef, &level.linedefs[n].secondSideDef})
            *side = sidedefs.Gone(*side) ? int16_t(-1) : sidedefs.Renumbered(*side);
    Compact(level.sidedefs, level.sidedefCount, sidedefs);
    level.geometryChanged = 1;
}

void DeleteLineDefs(Deletion& linedefs) {
    linedefs.Count();
    if (!linedefs.Any()) return;
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    Deletion sidedefs(level.sidedefCount);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        if (!linedefs.gone[size_t(n)]) continue;
        for (int16_t side : {FirstSideDefOf(n), SecondSideDefOf(n)})
            if (side >= 0) sidedefs.gone[size_t(side)] = 1;
    }
    DeleteSideDefs(sidedefs);
    const KeepInMemory held2({OT_LINEDEFS});
    Compact(level.linedefs, level.linedefCount, linedefs);
    // The segs of the built nodes name LineDefs by number, so the play data is stale now.
    level.geometryChanged = 1;
}

void DeleteVertexes(Deletion& vertexes) {
    vertexes.Count();
    if (!vertexes.Any()) return;
    const KeepInMemory held({OT_LINEDEFS});
    Deletion linedefs(level.linedefCount);
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        linedefs.gone[size_t(n)] = vertexes.Gone(l.startVertex) || vertexes.Gone(l.endVertex);
    }
    DeleteLineDefs(linedefs);
    const KeepInMemory held2({OT_LINEDEFS, OT_VERTEXES});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        LineDef& l = level.linedefs[n];
        l.startVertex = vertexes.Renumbered(l.startVertex);
        l.endVertex = vertexes.Renumbered(l.endVertex);
    }
    Compact(level.vertexes, level.vertexCount, vertexes);
    level.geometryChanged = 1;
}

void DeleteSectors(Deletion& sectors) {
    sectors.Count();
    if (!sectors.Any()) return;
    const KeepInMemory held({OT_SIDEDEFS});
    Deletion sidedefs(level.sidedefCount);
    for (int16_t n = 0; n < level.sidedefCount; n++)
        sidedefs.gone[size_t(n)] = sectors.Gone(level.sidedefs[n].sector);
    DeleteSideDefs(sidedefs);
    const KeepInMemory held2({OT_SIDEDEFS, OT_SECTORS});
    for (int16_t n = 0; n < level.sidedefCount; n++)
        level.sidedefs[n].sector = sectors.Renumbered(level.sidedefs[n].sector);
    Compact(level.sectors, level.sectorCount, sectors);
    // The reject table is indexed by Sector number.
    level.geometryChanged = 1;
}

void DeleteThings(Deletion& things) {
    things.Count();
    if (!things.Any()) return;
    const KeepInMemory held({OT_THINGS});
    Compact(level.things, level.thingCount, things);
}

const char* PluralName(ObjectType kind) {
    switch (kind) {
    case OT_THINGS:
        return "Things";
    case OT_LINEDEFS:
        return "LineDefs";
    case OT_SIDEDEFS:
        return "SideDefs";
    case OT_VERTEXES:
        return "Vertexes";
    default:
        return "Sectors";
    }
}

} // namespace

bool RoomForObjects(ObjectType kind, int32_t more) {
    if (int32_t(LevelCount(kind)) + more <= kMostObjects) return true;
    char line2[128];
    FormatLine(line2, "A level holds at most %d %s", int(kMostObjects), PluralName(kind));
    Refuse("Cannot add the new objects:", line2);
    return false;
}

bool AddObject(ObjectType kind, int16_t source, int16_t x, int16_t y) {
    level.levelChanged = 1;
    switch (kind) {
    case OT_THINGS:
        return AddThing(source, x, y);
    case OT_LINEDEFS:
        return AddLineDef(source);
    case OT_SIDEDEFS:
        return AddSideDef(source);
    case OT_VERTEXES:
        return AddVertex(source, x, y);
    case OT_SECTORS:
        return AddSector(source);
    default:
        WarnTone();
        return false;
    }
}

void RemoveObject(ObjectType kind, int16_t number) {
    SelectionList list = nullptr;
    SelectObject(&list, number);
    RemoveObjects(kind, &list);
}

void RemoveObjects(ObjectType kind, SelectionList* list) {
    level.levelChanged = 1;
    if (!IsSwappableKind(kind)) {
        WarnTone();
        ClearSelection(list);
        return;
    }
    // Each entry names an object of the level as it was: the renumbering as entries are taken
    // one by one keeps them doing so. Numbers naming no object are dropped.
    Deletion deletion(LevelCount(kind));
    for (SelectionEntry* e = *list; e != nullptr; e = e->next)
        if (e->objnum < LevelCount(kind)) deletion.gone[size_t(e->objnum)] = 1;
    ClearSelection(list);
    switch (kind) {
    case OT_THINGS:
        DeleteThings(deletion);
        break;
    case OT_LINEDEFS:
        DeleteLineDefs(deletion);
        break;
    case OT_SIDEDEFS:
        DeleteSideDefs(deletion);
        break;
    case OT_VERTEXES:
        DeleteVertexes(deletion);
        break;
    case OT_SECTORS:
        DeleteSectors(deletion);
        break;
    }
}
