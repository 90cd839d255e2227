// Doors and lifts made from one Sector: LineDef types, flags, tags, textures and heights.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/constructions.h"
#include "objects/geometry.h"
#include "objects/refusal.h"
#include "objects/selection.h"

namespace {

constexpr int16_t kDoorType = 1;        // "DR Door"
constexpr int16_t kLiftType = 62;       // "SR Lower lift"
constexpr int16_t kLiftFacingType = 88; // "WR Lower lift"
constexpr int16_t kTrackFlags = LINEDEF_IMPASSABLE | LINEDEF_LOWER_UNPEGGED;

// The LineDefs around Sector s, sorted as the door and lift rules need them.
struct SectorEdges {
    std::vector<int16_t> sides;     // two-sided, s on the second side
    std::vector<int16_t> toReverse; // two-sided, s on the first side
    std::vector<int16_t> walls;     // one-sided, facing s
};

SectorEdges EdgesOfSector(int16_t s) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    SectorEdges edges;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const int16_t first = FirstSideDefOf(n), second = SecondSideDefOf(n);
        if (first >= 0 && second >= 0) {
            // A LineDef with s on both sides counts on both lists.
            if (SectorOfSideDef(second) == s) edges.sides.push_back(n);
            if (SectorOfSideDef(first) == s) edges.toReverse.push_back(n);
        } else if (first >= 0 && SectorOfSideDef(first) == s) {
            edges.walls.push_back(n);
        }
    }
    return edges;
}

// Reverses the listed LineDefs (Vertexes swapped too), so that s comes to their second side.
void ReverseAll(const std::vector<int16_t>& linedefs) {
    SelectionList list = nullptr;
    for (int16_t n : linedefs)
        SelectObject(&list, n);
    ReverseLineDefs(list, true);
    ClearSelection(&list);
}

// Moves a SideDef's normal texture to its upper or lower texture (unless that already has one),
// leaving the opening free, then fills an empty one with `fill`.
void MoveNormalTexture(SideDef& side, char (&to)[8], const char* fill) {
    if (!IsNoTexture(side.normalTexture)) {
        if (IsNoTexture(to)) std::memcpy(to, side.normalTexture, 8);
        SetTextureName(side.normalTexture, "-");
    }
    if (IsNoTexture(to)) SetTextureName(to, fill);
}

// A one-sided wall of a door or lift: its flags, and its own texture where it had none.
void MakeWall(int16_t linedef, int16_t flags, const char* texture) {
    LineDef& l = level.linedefs[linedef];
    l.flags = flags;
    const int16_t side = FirstSideDefOf(linedef);
    if (side < 0) return;
    SideDef& d = level.sidedefs[side];
    if (IsNoTexture(d.normalTexture)) SetTextureName(d.normalTexture, texture);
    SetTextureName(d.upperTexture, "-");
    SetTextureName(d.lowerTexture, "-");
}

} // namespace

void BuildDoor(int16_t s) {
    SectorEdges edges = EdgesOfSector(s);
    const size_t count = edges.sides.size() + edges.toReverse.size();
    if (count < 2) {
        Refuse("The door must be connected to two other Sectors.", nullptr);
        return;
    }
    if (count > 2 && !ConfirmUnlessExpert("The door will have more than two sides.",
                                          "Do you still want to create it?"))
        return;
    ReverseAll(edges.toReverse);
    edges.sides.insert(edges.sides.end(), edges.toReverse.begin(), edges.toReverse.end());
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    for (int16_t n : edges.sides) {
        LineDef& l = level.linedefs[n];
        l.type = kDoorType;
        l.flags = LINEDEF_TWO_SIDED;
        if (const int16_t outside = FirstSideDefOf(n); outside >= 0) {
            SideDef& d = level.sidedefs[outside];
            MoveNormalTexture(d, d.upperTexture, "BIGDOOR2");
        }
        if (const int16_t inside = SecondSideDefOf(n); inside >= 0)
            SetTextureName(level.sidedefs[inside].normalTexture, "-");
    }
    for (int16_t n : edges.walls)
        MakeWall(n, kTrackFlags, "DOORTRAK");
    if (IsSectorNumber(s)) level.sectors[s].ceilingHeight = level.sectors[s].floorHeight;
}

void BuildLift(int16_t s) {
    SectorEdges edges = EdgesOfSector(s);
    std::vector<int16_t> neighbours;
    auto addNeighbour = [&](int16_t sector) {
        if (sector < 0 || sector == s) return;
        for (int16_t n : neighbours)
            if (n == sector) return;
        neighbours.push_back(sector);
    };
    for (int16_t n : edges.sides)
        addNeighbour(SectorOfSideDef(FirstSideDefOf(n)));
    for (int16_t n : edges.toReverse)
        addNeighbour(SectorOfSideDef(SecondSideDefOf(n)));
    if (neighbours.empty()) {
        Refuse("The lift must be connected to at least one other Sector.", nullptr);
        return;
    }
    ReverseAll(edges.toReverse);
    edges.sides.insert(edges.sides.end(), edges.toReverse.begin(), edges.toReverse.end());
    const int16_t tag = FirstFreeTag();

    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    int16_t minFloor = 32767, maxFloor = -32767;
    for (int16_t n : neighbours) {
        minFloor = std::min(minFloor, level.sectors[n].floorHeight);
        maxFloor = std::max(maxFloor, level.sectors[n].floorHeight);
    }
    if (IsSectorNumber(s)) {
        Sector& lift = level.sectors[s];
        if (lift.floorHeight < maxFloor) lift.floorHeight = maxFloor;
        if (lift.ceilingHeight < maxFloor + 56) lift.ceilingHeight = int16_t(maxFloor + 56);
        lift.tag = tag;
    }
    std::vector<int16_t> facing; // sides the player steps onto the lift from
    for (int16_t n : edges.sides) {
        LineDef& l = level.linedefs[n];
        l.type = kLiftType;
        l.flags = LINEDEF_TWO_SIDED;
        l.sectorTag = tag;
        const int16_t outside = FirstSideDefOf(n), inside = SecondSideDefOf(n);
        const int16_t next = SectorOfSideDef(outside);
        if (outside >= 0) {
            SideDef& d = level.sidedefs[outside];
            MoveNormalTexture(d, d.lowerTexture, "SHAWN2");
        }
        if (inside >= 0) {
            SideDef& d = level.sidedefs[inside];
            SetTextureName(d.normalTexture, "-");
            if (next >= 0 && level.sectors[next].floorHeight > minFloor) {
                if (IsNoTexture(d.lowerTexture)) SetTextureName(d.lowerTexture, "SHAWN2");
            } else {
                SetTextureName(d.lowerTexture, "-");
            }
            if (next >= 0 && IsSectorNumber(s) &&
                level.sectors[next].ceilingHeight < level.sectors[s].ceilingHeight &&
                IsNoTexture(d.upperTexture))
                SetTextureName(d.upperTexture, settings.uppertexture);
        }
        if (next >= 0 && IsSectorNumber(s) &&
            level.sectors[next].floorHeight >= level.sectors[s].floorHeight) {
            l.type = kLiftFacingType;
            facing.push_back(n);
        }
    }
    ReverseAll(facing);
    const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    for (int16_t n : edges.walls)
        MakeWall(n, LINEDEF_IMPASSABLE, settings.walltexture);
}
