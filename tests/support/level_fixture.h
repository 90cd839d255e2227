// In-memory fixture levels: set up the `level` arrays from record lists, and read them back.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/swap.h"

struct FixtureLevel {
    std::vector<Thing> things;
    std::vector<LineDef> linedefs;
    std::vector<SideDef> sidedefs;
    std::vector<Vertex> vertexes;
    std::vector<Sector> sectors;

    // A closed room: one Vertex per corner, a new Sector, and one-sided LineDefs from each
    // corner to the next whose first SideDef faces that Sector. Give the corners clockwise
    // (map y grows upwards) so that the first sides face the inside.
    FixtureLevel& Room(std::initializer_list<Vertex> corners);
    // A LineDef between two existing Vertexes with the given SideDefs' Sectors (-1: no side).
    FixtureLevel& Line(int16_t start, int16_t end, int16_t firstSector, int16_t secondSector);
    FixtureLevel& AddVertex(int16_t x, int16_t y);
    FixtureLevel& AddSector();
    FixtureLevel& AddThing(int16_t x, int16_t y, int16_t type = 1);
    // Puts a Vertex that no LineDef uses before all others (as other editors leave them), so
    // that loading renumbers every Vertex.
    FixtureLevel& UnusedVertexFirst(int16_t x, int16_t y);
};

// Each LineDef's two ends as coordinates (x1, y1, x2, y2), from records or from the LINEDEFS
// and VERTEXES bytes of a file; an end whose Vertex does not exist is (-32768, -32768).
using LineEnds = std::vector<std::array<int16_t, 4>>;
LineEnds LineDefEnds(const FixtureLevel& level);
LineEnds LineDefEnds(const std::string& linedefs, const std::string& vertexes);

// Stores a name in an 8-character field: zero-padded, not terminated when 8 characters long.
void SetName8(char (&field)[8], const char* name);
SideDef FixtureSideDef(int16_t sector);
Sector FixtureSector();

// Empties `level`, then fills its arrays (allocated as the program does), counts and bounds from
// the fixture; clears both change flags.
void SetUpLevel(const FixtureLevel& fixture);
// Frees the arrays and resets counts, bounds and flags.
void ClearLevel();
// The current contents of `level`.
FixtureLevel CurrentLevel();
// Holds every level array in memory while it lives, for a test's own reads of the records
// (without it an allocation may send them to their swap files).
struct HeldLevel : KeepInMemory {
    HeldLevel() : KeepInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS}) {}
};

// Two square rooms side by side, Sector 0 on the left and Sector 1 on the right, sharing a wall:
//   Vertexes 0 (0,0)  1 (0,128)  2 (128,128)  3 (128,0)  4 (256,128)  5 (256,0)
//   LineDefs 0: 0-1, 1: 1-2, 3: 3-0 (left room, SideDefs 0, 1, 4);
//            2: 2-3 two-sided, flags 4, first SideDef 2 facing Sector 0, second 3 facing 1;
//            4: 2-4, 5: 4-5, 6: 5-3 (right room, SideDefs 5, 6, 7).
FixtureLevel TwoRooms();
// Left room (Sector 0), a narrow Sector 1 between, right room (Sector 2):
//   Vertexes 0 (0,0) 1 (0,128) 2 (128,128) 3 (128,0) 4 (160,128) 5 (160,0) 6 (288,128) 7 (288,0)
//   LineDef 2 (2-3) has Sector 1 on its second side, LineDef 5 (4-5) on its first side;
//   LineDefs 4 (2-4) and 6 (5-3) are Sector 1's one-sided walls.
FixtureLevel ThreeRooms();

// Rooms in a row along x, each 128 units deep and a Sector of its own (Sector k is room k),
// with the given widths and heights; between neighbours a two-sided LineDef whose first side is
// the room to the west, and the one between the last two rooms ends the level (W1 exit). Walls
// are STARTAN3, the two-sided LineDefs have no textures. The player starts at (64, 64) facing
// east. Vertex 2k is (x_k, 0) and 2k + 1 is (x_k, 128), x_k the west edge of room k.
struct RowRoom {
    int16_t width;
    int16_t floor = 0;
    int16_t ceiling = 128;
};
FixtureLevel RoomsInARow(std::initializer_list<RowRoom> rooms);

// Every record of the five kinds equal, in the same order.
bool operator==(const FixtureLevel& a, const FixtureLevel& b);
// The same as five expectations, one a kind, so that a failure names the kind.
void ExpectSameRecords(const FixtureLevel& expected, const FixtureLevel& actual);

bool operator==(const Thing& a, const Thing& b);
bool operator==(const LineDef& a, const LineDef& b);
bool operator==(const SideDef& a, const SideDef& b);
bool operator==(const Vertex& a, const Vertex& b);
bool operator==(const Sector& a, const Sector& b);
std::ostream& operator<<(std::ostream& out, const Thing& t);
std::ostream& operator<<(std::ostream& out, const LineDef& l);
std::ostream& operator<<(std::ostream& out, const SideDef& s);
std::ostream& operator<<(std::ostream& out, const Vertex& v);
std::ostream& operator<<(std::ostream& out, const Sector& s);
