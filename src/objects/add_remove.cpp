// Adding and deleting level objects, keeping every reference between the arrays consistent.
#include <cstring>

#include "base/fatal.h"
#include "base/memory.h"
#include "base/settings.h"
#include "base/tones.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/internal.h"
#include "objects/objects.h"
#include "objects/selection.h"

namespace {

// Appends a record, returning its number. The array is grown into a fresh block rather than
// resized in place: an allocation that fails may swap the level arrays out, which would free
// the very block a resize was working on.
template <typename T>
void AppendRecord(T*& array, int16_t& count, const char* what, const T& record) {
    if (count == 32767) FatalError("cannot add another %s: the level already has 32767", what);
    auto* grown = static_cast<T*>(BigAlloc(uint32_t(count + 1) * sizeof(T)));
    if (count > 0) std::memcpy(grown, array, size_t(count) * sizeof(T));
    grown[count] = record;
    if (array != nullptr) BigFree(array);
    array = grown;
    count++;
}

// Closes the gap left by record `number`; the block is kept, or freed with the last record.
template <typename T> void DeleteRecord(T*& array, int16_t& count, int16_t number) {
    std::memmove(array + number, array + number + 1, size_t(count - number - 1) * sizeof(T));
    count--;
    if (count == 0) {
        BigFree(array);
        array = nullptr;
    }
}

void AddThing(int16_t source, int16_t x, int16_t y) {
    EnsureInMemory({OT_THINGS});
    Thing t{x, y, 0, 9, 7};
    if (source >= 0 && source < level.thingCount) {
        t.angle = level.things[source].angle;
        t.type = level.things[source].type;
        t.whenAppears = level.things[source].whenAppears;
    }
    AppendRecord(level.things, level.thingCount, "Thing", t);
}

void AddLineDef(int16_t source) {
    EnsureInMemory({OT_LINEDEFS});
    LineDef l{0, int16_t(level.vertexCount - 1), 1, 0, 0, -1, -1};
    if (source >= 0 && source < level.linedefCount) {
        l = level.linedefs[source];
        l.firstSideDef = -1;
        l.secondSideDef = -1;
    }
    AppendRecord(level.linedefs, level.linedefCount, "LineDef", l);
}

void AddSideDef(int16_t source) {
    EnsureInMemory({OT_SIDEDEFS});
    SideDef s{};
    if (source >= 0 && source < level.sidedefCount) {
        s = level.sidedefs[source];
    } else {
        SetTextureName(s.upperTexture, "-");
        SetTextureName(s.lowerTexture, "-");
        SetTextureName(s.normalTexture, settings.walltexture);
        s.sector = int16_t(level.sectorCount - 1);
    }
    AppendRecord(level.sidedefs, level.sidedefCount, "SideDef", s);
    level.geometryChanged = 1;
}

void AddVertex(int16_t source, int16_t x, int16_t y) {
    EnsureInMemory({OT_VERTEXES});
    if (source == -2) {
        // The node builder's own Vertexes: exactly where it asks, without touching the bounds.
        AppendRecord(level.vertexes, level.vertexCount, "Vertex", Vertex{x, y});
        return;
    }
    Vertex v{int16_t(x & ~7), int16_t(y & ~7)};
    AppendRecord(level.vertexes, level.vertexCount, "Vertex", v);
    WidenBounds(v.x, v.y);
    level.geometryChanged = 1;
}

void AddSector(int16_t source) {
    EnsureInMemory({OT_SECTORS});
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
    AppendRecord(level.sectors, level.sectorCount, "Sector", s);
}

void DeleteSideDef(int16_t b) {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        for (int16_t* side : {&level.linedefs[n].firstSideDef, &level.linedefs[n].secondSideDef}) {
            if (*side == b)
                *side = -1;
            else if (*side > b)
                (*side)--;
        }
    }
    DeleteRecord(level.sidedefs, level.sidedefCount, b);
    level.geometryChanged = 1;
}

void DeleteLineDef(int16_t b) {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    if (int16_t side = FirstSideDefOf(b); side >= 0) RemoveObject(OT_SIDEDEFS, side);
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    if (int16_t side = SecondSideDefOf(b); side >= 0) RemoveObject(OT_SIDEDEFS, side);
    EnsureInMemory({OT_LINEDEFS});
    DeleteRecord(level.linedefs, level.linedefCount, b);
    // The segs of the built nodes name LineDefs by number, so the play data is stale now.
    level.geometryChanged = 1;
}

// Deletes every record of `kind` (in `array`) that refers to object b, looking at the same number
// again after each deletion since the next record moves into it, and lets `lower` renumber the
// references of the others. `uses` tells whether a record refers to b.
template <typename T, typename Uses, typename Lower>
void DeleteReferrers(ObjectType kind, T*& array, const int16_t& count, Uses uses, Lower lower) {
    EnsureInMemory({kind});
    for (int16_t n = 0; n < count;) {
        if (uses(array[n])) {
            RemoveObject(kind, n);
            EnsureInMemory({kind});
            continue;
        }
        lower(array[n]);
        n++;
    }
}

void DeleteVertex(int16_t b) {
    DeleteReferrers(
        OT_LINEDEFS, level.linedefs, level.linedefCount,
        [b](const LineDef& l) { return l.startVertex == b || l.endVertex == b; },
        [b](LineDef& l) {
            if (l.startVertex > b) l.startVertex--;
            if (l.endVertex > b) l.endVertex--;
        });
    EnsureInMemory({OT_VERTEXES});
    DeleteRecord(level.vertexes, level.vertexCount, b);
    level.geometryChanged = 1;
}

void DeleteSector(int16_t b) {
    DeleteReferrers(
        OT_SIDEDEFS, level.sidedefs, level.sidedefCount,
        [b](const SideDef& s) { return s.sector == b; },
        [b](SideDef& s) {
            if (s.sector > b) s.sector--;
        });
    EnsureInMemory({OT_SECTORS});
    DeleteRecord(level.sectors, level.sectorCount, b);
    // The reject table is indexed by Sector number.
    level.geometryChanged = 1;
}

} // namespace

void AddObject(ObjectType kind, int16_t source, int16_t x, int16_t y) {
    level.levelChanged = 1;
    switch (kind) {
    case OT_THINGS:
        AddThing(source, x, y);
        break;
    case OT_LINEDEFS:
        AddLineDef(source);
        break;
    case OT_SIDEDEFS:
        AddSideDef(source);
        break;
    case OT_VERTEXES:
        AddVertex(source, x, y);
        break;
    case OT_SECTORS:
        AddSector(source);
        break;
    default:
        WarnTone();
        break;
    }
}

void RemoveObject(ObjectType kind, int16_t number) {
    SelectionList list = nullptr;
    SelectObject(&list, number);
    RemoveObjects(kind, &list);
}

void RemoveObjects(ObjectType kind, SelectionList* list) {
    level.levelChanged = 1;
    if (kind != OT_THINGS && kind != OT_LINEDEFS && kind != OT_SIDEDEFS && kind != OT_VERTEXES &&
        kind != OT_SECTORS) {
        WarnTone();
        ClearSelection(list);
        return;
    }
    while (*list != nullptr) {
        int16_t b = (*list)->objnum;
        // A number naming no object is dropped rather than deleting outside the array.
        if (b > LastObjectNumber(kind)) {
            UnSelectObject(list, b);
            continue;
        }
        {
            switch (kind) {
            case OT_THINGS:
                EnsureInMemory({OT_THINGS});
                DeleteRecord(level.things, level.thingCount, b);
                break;
            case OT_LINEDEFS:
                DeleteLineDef(b);
                break;
            case OT_SIDEDEFS:
                DeleteSideDef(b);
                break;
            case OT_VERTEXES:
                DeleteVertex(b);
                break;
            case OT_SECTORS:
                DeleteSector(b);
                break;
            }
        }
        // A later entry holding b itself named the object just deleted; it goes too, so that it
        // cannot delete the object that moved into b.
        FollowDeletion(&(*list)->next, b);
        UnSelectObject(list, b);
    }
}
