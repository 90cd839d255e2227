// In-memory fixture levels: set up the `level` arrays from record lists, and read them back.
#include "support/level_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/memory.h"
#include "level/swap.h"

// Builds levels as vectors of records, copies them into the global level and reads them back for
// comparison. The adding methods return the fixture so that calls chain, and records refer to each
// other by index, so a caller must know the numbers of the Vertexes and Sectors it passes to Line.
// SetUpLevel frees the former arrays before it copies the new ones in, and CurrentLevel makes an
// independent copy that stays valid when the level changes. Names are zero-padded here because
// records are later compared byte by byte.
void SetName8(char (&field)[8], const char* name) {
    size_t length = strnlen(name, 8);
    std::memcpy(field, name, length);
    std::memset(field + length, 0, 8 - length);
}

// The offsets stay 0 and "-" means no texture, so only the middle part is covered. Line uses this
// for two-sided LineDefs as well, which therefore carry STARTAN3 in the opening until a caller
// clears it, as RoomsInARow does.
SideDef FixtureSideDef(int16_t sector) {
    SideDef s{};
    SetName8(s.upperTexture, "-");
    SetName8(s.lowerTexture, "-");
    SetName8(s.normalTexture, "STARTAN3");
    s.sector = sector;
    return s;
}

Sector FixtureSector() {
    Sector s{};
    s.floorHeight = 0;
    s.ceilingHeight = 128;
    SetName8(s.floorTexture, "FLOOR4_8");
    SetName8(s.ceilingTexture, "CEIL3_5");
    s.lightLevel = 160;
    return s;
}

FixtureLevel& FixtureLevel::AddVertex(int16_t x, int16_t y) {
    vertexes.push_back({x, y});
    return *this;
}

FixtureLevel& FixtureLevel::UnusedVertexFirst(int16_t x, int16_t y) {
    vertexes.insert(vertexes.begin(), Vertex{x, y});
    // Every old Vertex moved up by one, so a LineDef 0->1 must become 1->2 to keep its place on
    // the map. LineDefs added later have to use the new numbers.
    for (LineDef& l : linedefs) {
        l.startVertex++;
        l.endVertex++;
    }
    return *this;
}

namespace {

LineEnds EndsOf(const std::vector<LineDef>& linedefs, const std::vector<Vertex>& vertexes) {
    LineEnds ends;
    auto at = [&](int16_t n) {
        // A bad index gives a marker point instead of a read outside the vector, so broken
        // references can still be compared.
        return n >= 0 && size_t(n) < vertexes.size() ? vertexes[size_t(n)] : Vertex{-32768, -32768};
    };
    for (const LineDef& l : linedefs) {
        Vertex a = at(l.startVertex), b = at(l.endVertex);
        ends.push_back({a.x, a.y, b.x, b.y});
    }
    return ends;
}

int16_t Word(const std::string& bytes, size_t at) {
    // The casts to uint8_t stop a low byte of 0x80 or more from spreading its sign over the high
    // byte: 80 FF (hex) gives 0xFF80, or -128.
    return int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

} // namespace

LineEnds LineDefEnds(const FixtureLevel& level) {
    return EndsOf(level.linedefs, level.vertexes);
}

LineEnds LineDefEnds(const std::string& linedefs, const std::string& vertexes) {
    std::vector<LineDef> l;
    // Only the first two words of each 14-byte LINEDEFS record matter here; the rest are filled
    // with 0. An incomplete record at the end is skipped.
    for (size_t at = 0; at + 14 <= linedefs.size(); at += 14)
        l.push_back({Word(linedefs, at), Word(linedefs, at + 2), 0, 0, 0, 0, 0});
    std::vector<Vertex> v;
    for (size_t at = 0; at + 4 <= vertexes.size(); at += 4)
        v.push_back({Word(vertexes, at), Word(vertexes, at + 2)});
    return EndsOf(l, v);
}

FixtureLevel& FixtureLevel::AddSector() {
    sectors.push_back(FixtureSector());
    return *this;
}

FixtureLevel& FixtureLevel::AddThing(int16_t x, int16_t y, int16_t type) {
    things.push_back({x, y, 0, type, 7});
    return *this;
}

FixtureLevel& FixtureLevel::Line(int16_t start, int16_t end, int16_t firstSector,
                                 int16_t secondSector) {
    // A second Sector makes the flags 4 (two-sided), otherwise they are 1 (impassable). Both sides
    // start as -1 and keep that unless a Sector is given.
    LineDef l{start, end, int16_t(secondSector >= 0 ? 4 : 1), 0, 0, -1, -1};
    if (firstSector >= 0) {
        // The index is taken before the push, so it names the SideDef about to be added. The first
        // side always comes before the second.
        l.firstSideDef = int16_t(sidedefs.size());
        sidedefs.push_back(FixtureSideDef(firstSector));
    }
    if (secondSector >= 0) {
        l.secondSideDef = int16_t(sidedefs.size());
        sidedefs.push_back(FixtureSideDef(secondSector));
    }
    linedefs.push_back(l);
    return *this;
}

FixtureLevel& FixtureLevel::Room(std::initializer_list<Vertex> corners) {
    // The Vertex and Sector numbers are read before anything is added, so a room can be appended
    // to a level that already has others.
    auto first = int16_t(vertexes.size());
    auto sector = int16_t(sectors.size());
    AddSector();
    for (const Vertex& v : corners)
        vertexes.push_back(v);
    auto n = int16_t(corners.size());
    // The remainder joins the last corner to the first: four corners starting at Vertex 4 give
    // 4-5, 5-6, 6-7 and 7-4.
    for (int16_t i = 0; i < n; i++)
        Line(int16_t(first + i), int16_t(first + (i + 1) % n), sector, -1);
    return *this;
}

FixtureLevel ThreeRooms() {
    FixtureLevel f;
    f.AddSector().AddSector().AddSector();
    f.AddVertex(0, 0).AddVertex(0, 128).AddVertex(128, 128).AddVertex(128, 0);
    f.AddVertex(160, 128).AddVertex(160, 0).AddVertex(288, 128).AddVertex(288, 0);
    // The order of these calls fixes the numbers tests rely on. LineDef 2 takes SideDefs 2 and 3,
    // and LineDef 5 takes 6 and 7, for 10 LineDefs and 12 SideDefs in all.
    f.Line(0, 1, 0, -1).Line(1, 2, 0, -1).Line(2, 3, 0, 1).Line(3, 0, 0, -1);
    f.Line(2, 4, 1, -1).Line(4, 5, 1, 2).Line(5, 3, 1, -1);
    f.Line(4, 6, 2, -1).Line(6, 7, 2, -1).Line(7, 5, 2, -1);
    return f;
}

FixtureLevel TwoRooms() {
    FixtureLevel f;
    f.AddSector().AddSector();
    f.AddVertex(0, 0).AddVertex(0, 128).AddVertex(128, 128).AddVertex(128, 0);
    f.AddVertex(256, 128).AddVertex(256, 0);
    f.Line(0, 1, 0, -1).Line(1, 2, 0, -1).Line(2, 3, 0, 1).Line(3, 0, 0, -1);
    f.Line(2, 4, 1, -1).Line(4, 5, 1, -1).Line(5, 3, 1, -1);
    return f;
}

FixtureLevel RoomsInARow(std::initializer_list<RowRoom> rooms) {
    FixtureLevel f;
    int16_t x = 0;
    f.AddVertex(x, 0).AddVertex(x, 128);
    for (const RowRoom& r : rooms) {
        f.AddSector();
        f.sectors.back().floorHeight = r.floor;
        f.sectors.back().ceilingHeight = r.ceiling;
        // Widths add up: rooms 128 and 64 wide have their east edges at x = 128 and x = 192.
        x = int16_t(x + r.width);
        f.AddVertex(x, 0).AddVertex(x, 128);
    }
    const auto n = int16_t(rooms.size());
    f.Line(0, 1, 0, -1);
    // The north wall runs east and the south wall runs west, so the first (right) side of both
    // faces into room k. For k = 0 these are 1->3 and 2->0.
    for (int16_t k = 0; k < n; k++)
        f.Line(int16_t(2 * k + 1), int16_t(2 * k + 3), k, -1)
            .Line(int16_t(2 * k + 2), int16_t(2 * k), k, -1);
    // Downwards the first side is the room to the west; the last line closes the last room.
    for (int16_t k = 0; k < n; k++)
        f.Line(int16_t(2 * k + 3), int16_t(2 * k + 2), k, k + 1 < n ? int16_t(k + 1) : int16_t(-1));
    // The last LineDef is the east wall, so the one before it joins the last two rooms. This needs
    // at least two rooms: with two there are 7 LineDefs, and index 5 is the shared one.
    f.linedefs[f.linedefs.size() - 2].type = 52; // W1 exit
    for (const LineDef& l : f.linedefs)
        if (l.secondSideDef >= 0)
            for (int16_t side : {l.firstSideDef, l.secondSideDef})
                SetName8(f.sidedefs[side].normalTexture, "-");
    // The first room must be wider than 64 for the player to start inside it.
    f.AddThing(64, 64, 1);
    return f;
}

namespace {

template <typename T> void Fill(T*& array, int16_t& count, const std::vector<T>& records) {
    count = int16_t(records.size());
    // An empty list leaves a null array with count 0, the pairing that LevelIsConsistent demands.
    array = nullptr;
    if (records.empty()) return;
    array = static_cast<T*>(BigAlloc(uint32_t(records.size() * sizeof(T))));
    std::memcpy(array, records.data(), records.size() * sizeof(T));
}

template <typename T> void Free(T*& array, int16_t& count) {
    if (array != nullptr) BigFree(array);
    array = nullptr;
    count = 0;
}

template <typename T> std::vector<T> Read(const T* array, int16_t count) {
    return count > 0 ? std::vector<T>(array, array + count) : std::vector<T>{};
}

} // namespace

void ClearLevel() {
    {
        // The arrays must be in memory while their pointers are freed. The inner block ends this
        // hold before the declared needs are reset below.
        const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
        Free(level.things, level.thingCount);
        Free(level.linedefs, level.linedefCount);
        Free(level.sidedefs, level.sidedefCount);
        Free(level.vertexes, level.vertexCount);
        Free(level.sectors, level.sectorCount);
    }
    // Nothing a test declared lasts into the next one.
    EnsureInMemory({});
    // The bounds start inside out so that the first Vertex sets both ends: (64, 0) alone gives
    // minX = maxX = 64. A level without Vertexes keeps them inverted.
    level.minX = 32767;
    level.maxX = -32767;
    level.minY = 32767;
    level.maxY = -32767;
    level.levelChanged = 0;
    level.geometryChanged = 0;
}

void SetUpLevel(const FixtureLevel& fixture) {
    ClearLevel();
    Fill(level.things, level.thingCount, fixture.things);
    Fill(level.linedefs, level.linedefCount, fixture.linedefs);
    Fill(level.sidedefs, level.sidedefCount, fixture.sidedefs);
    Fill(level.vertexes, level.vertexCount, fixture.vertexes);
    Fill(level.sectors, level.sectorCount, fixture.sectors);
    // The bounds come from the fixture's own vector, so the level's arrays need not be held in
    // memory here.
    for (const Vertex& v : fixture.vertexes) {
        if (v.x < level.minX) level.minX = v.x;
        if (v.x > level.maxX) level.maxX = v.x;
        if (v.y < level.minY) level.minY = v.y;
        if (v.y > level.maxY) level.maxY = v.y;
    }
}

FixtureLevel CurrentLevel() {
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    FixtureLevel f;
    f.things = Read(level.things, level.thingCount);
    f.linedefs = Read(level.linedefs, level.linedefCount);
    f.sidedefs = Read(level.sidedefs, level.sidedefCount);
    f.vertexes = Read(level.vertexes, level.vertexCount);
    f.sectors = Read(level.sectors, level.sectorCount);
    return f;
}

bool operator==(const Thing& a, const Thing& b) {
    // All bytes count, including those after the end of a texture name, so names that print alike
    // can still differ.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool operator==(const LineDef& a, const LineDef& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool operator==(const SideDef& a, const SideDef& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool operator==(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y;
}
bool operator==(const Sector& a, const Sector& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace {
std::string Name8(const char* field) {
    // A name of 8 characters has no terminator, so the length is capped at the field's size.
    return std::string(field, strnlen(field, 8));
}
} // namespace

// These operators let a failed expectation print records as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Thing& t) {
    return out << "Thing{(" << t.x << "," << t.y << ") angle " << t.angle << " type " << t.type
               << " when " << t.whenAppears << "}";
}
std::ostream& operator<<(std::ostream& out, const LineDef& l) {
    return out << "LineDef{" << l.startVertex << "->" << l.endVertex << " flags " << l.flags
               << " type " << l.type << " tag " << l.sectorTag << " sides " << l.firstSideDef << "/"
               << l.secondSideDef << "}";
}
std::ostream& operator<<(std::ostream& out, const SideDef& s) {
    return out << "SideDef{" << s.xOffset << "," << s.yOffset << " " << Name8(s.upperTexture) << "/"
               << Name8(s.lowerTexture) << "/" << Name8(s.normalTexture) << " sector " << s.sector
               << "}";
}
std::ostream& operator<<(std::ostream& out, const Vertex& v) {
    return out << "(" << v.x << "," << v.y << ")";
}
std::ostream& operator<<(std::ostream& out, const Sector& s) {
    return out << "Sector{" << s.floorHeight << "/" << s.ceilingHeight << " "
               << Name8(s.floorTexture) << "/" << Name8(s.ceilingTexture) << " light "
               << s.lightLevel << " type " << s.type << " tag " << s.tag << "}";
}

bool operator==(const FixtureLevel& a, const FixtureLevel& b) {
    return a.things == b.things && a.linedefs == b.linedefs && a.sidedefs == b.sidedefs &&
           a.vertexes == b.vertexes && a.sectors == b.sectors;
}

void ExpectSameRecords(const FixtureLevel& expected, const FixtureLevel& actual) {
    // EXPECT rather than ASSERT lets one run report differences in several kinds.
    EXPECT_EQ(expected.things, actual.things);
    EXPECT_EQ(expected.linedefs, actual.linedefs);
    EXPECT_EQ(expected.sidedefs, actual.sidedefs);
    EXPECT_EQ(expected.vertexes, actual.vertexes);
    EXPECT_EQ(expected.sectors, actual.sectors);
}
