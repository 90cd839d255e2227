// Test fixtures for levels: records packed into the game's entry bytes, and level WADs.
#include "support/level_wad.h"

#include <algorithm>
#include <cstring>

#include "wad/wad.h"

namespace {

// Converts levels between record lists and the bytes of the game's entries. On the way out, each
// record is written field by field as 16-bit words and 8-byte names, and AddLevel puts the entries
// behind a marker. On the way back, LevelOfWad finds the marker, collects the entries it needs and
// has Records cut them up with a RecordCursor. Both directions spell out the field order
// separately, so a change to one needs the same change to the other.
std::string Name8(const char (&name)[8]) {
    // The explicit length keeps the zero padding, so a name takes 8 bytes however short it is, and
    // a full field needs no terminator.
    return std::string(name, 8);
}

} // namespace

std::string ThingsBytes(const std::vector<Thing>& things) {
    std::string s;
    for (const Thing& t : things)
        s += Le16(t.x) + Le16(t.y) + Le16(t.angle) + Le16(t.type) + Le16(t.whenAppears);
    return s;
}

std::string LineDefsBytes(const std::vector<LineDef>& linedefs) {
    std::string s;
    for (const LineDef& l : linedefs)
        s += Le16(l.startVertex) + Le16(l.endVertex) + Le16(l.flags) + Le16(l.type) +
             Le16(l.sectorTag) + Le16(l.firstSideDef) + Le16(l.secondSideDef);
    return s;
}

std::string SideDefsBytes(const std::vector<SideDef>& sidedefs) {
    std::string s;
    // A record comes to 30 bytes: two offsets, three names of 8 bytes and the Sector number.
    for (const SideDef& d : sidedefs)
        s += Le16(d.xOffset) + Le16(d.yOffset) + Name8(d.upperTexture) + Name8(d.lowerTexture) +
             Name8(d.normalTexture) + Le16(d.sector);
    return s;
}

std::string VertexesBytes(const std::vector<Vertex>& vertexes) {
    std::string s;
    for (const Vertex& v : vertexes)
        s += Le16(v.x) + Le16(v.y);
    return s;
}

std::string SectorsBytes(const std::vector<Sector>& sectors) {
    std::string s;
    for (const Sector& c : sectors)
        s += Le16(c.floorHeight) + Le16(c.ceilingHeight) + Name8(c.floorTexture) +
             Name8(c.ceilingTexture) + Le16(c.lightLevel) + Le16(c.type) + Le16(c.tag);
    return s;
}

WadBuilder& AddLevel(WadBuilder& wad, const std::string& marker, const FixtureLevel& records) {
    // The engine finds these entries by their position after the marker, so the order is fixed and
    // none may be left out. Those without data here are the ones FixtureLevel has no records for.
    return wad.Add(marker)
        .Add("THINGS", ThingsBytes(records.things))
        .Add("LINEDEFS", LineDefsBytes(records.linedefs))
        .Add("SIDEDEFS", SideDefsBytes(records.sidedefs))
        .Add("VERTEXES", VertexesBytes(records.vertexes))
        .Add("SEGS")
        .Add("SSECTORS")
        .Add("NODES")
        .Add("SECTORS", SectorsBytes(records.sectors))
        .Add("REJECT")
        .Add("BLOCKMAP");
}

namespace {

// Reads fixed-size records: `read` takes the record's bytes from a cursor of 16-bit words and
// 8-character names.
struct RecordCursor {
    // The cursor only refers to the string, which must outlive it.
    const std::string& bytes;
    size_t at;
    int16_t Word() {
        // The position moves on before the value is returned, which is why the two bytes are read
        // at at - 2 and at - 1.
        at += 2;
        return int16_t(uint8_t(bytes[at - 2]) | uint8_t(bytes[at - 1]) << 8);
    }
    void Name(char (&field)[8]) {
        std::memcpy(field, bytes.data() + at, 8);
        at += 8;
    }
};

template <typename T, typename Read> std::vector<T> Records(const std::string& bytes, Read read) {
    std::vector<T> records;
    // The struct's size serves as the record size in the file, which holds only while the struct
    // has no padding: seven words make 14 bytes for a LineDef. Bytes too few for a whole record
    // are dropped.
    for (size_t at = 0; at + sizeof(T) <= bytes.size(); at += sizeof(T)) {
        RecordCursor cursor{bytes, at};
        records.push_back(read(cursor));
    }
    return records;
}

} // namespace

FixtureLevel LevelOfWad(const std::string& wadBytes, const std::string& marker) {
    const auto entries = WadEntries(wadBytes);
    std::string things, linedefs, sidedefs, vertexes, sectors;
    const std::pair<const char*, std::string*> wanted[] = {{"THINGS", &things},
                                                           {"LINEDEFS", &linedefs},
                                                           {"SIDEDEFS", &sidedefs},
                                                           {"VERTEXES", &vertexes},
                                                           {"SECTORS", &sectors}};
    for (size_t i = 0; i < entries.size(); i++) {
        if (entries[i].first != marker) continue;
        // Entry names repeat from level to level, so the search stops ten entries after the
        // marker. With MAP01 at index 0 it covers 1 to 10 and does not reach a MAP02 at 11. An
        // entry that is not found leaves its string empty and so gives an empty list.
        for (size_t j = i + 1; j < entries.size() && j <= i + 10; j++)
            for (const auto& [name, data] : wanted)
                if (entries[j].first == name) *data = entries[j].second;
        break;
    }
    FixtureLevel f;
    f.things = Records<Thing>(things, [](RecordCursor& c) {
        // Values in braces are evaluated from left to right, so the calls take the words in file
        // order. Function arguments in parentheses would not guarantee that.
        return Thing{c.Word(), c.Word(), c.Word(), c.Word(), c.Word()};
    });
    f.linedefs = Records<LineDef>(linedefs, [](RecordCursor& c) {
        return LineDef{c.Word(), c.Word(), c.Word(), c.Word(), c.Word(), c.Word(), c.Word()};
    });
    f.sidedefs = Records<SideDef>(sidedefs, [](RecordCursor& c) {
        SideDef d{};
        d.xOffset = c.Word();
        d.yOffset = c.Word();
        c.Name(d.upperTexture);
        c.Name(d.lowerTexture);
        c.Name(d.normalTexture);
        d.sector = c.Word();
        return d;
    });
    f.vertexes = Records<Vertex>(vertexes, [](RecordCursor& c) {
        return Vertex{c.Word(), c.Word()};
    });
    f.sectors = Records<Sector>(sectors, [](RecordCursor& c) {
        Sector s{};
        s.floorHeight = c.Word();
        s.ceilingHeight = c.Word();
        c.Name(s.floorTexture);
        c.Name(s.ceilingTexture);
        s.lightLevel = c.Word();
        s.type = c.Word();
        s.tag = c.Word();
        return s;
    });
    return f;
}

// The normal texture is the first one in the parameters, while the record in the file has upper,
// lower and then normal.
SideDef MakeSideDef(int16_t sector, const char* normal, const char* upper, const char* lower,
                    int16_t xOffset, int16_t yOffset) {
    SideDef d{};
    d.xOffset = xOffset;
    d.yOffset = yOffset;
    SetName8(d.upperTexture, upper);
    SetName8(d.lowerTexture, lower);
    SetName8(d.normalTexture, normal);
    d.sector = sector;
    return d;
}

Sector MakeSector(int16_t floor, int16_t ceiling, const char* floorTexture,
                  const char* ceilingTexture, int16_t light, int16_t type, int16_t tag) {
    Sector c{};
    c.floorHeight = floor;
    c.ceilingHeight = ceiling;
    SetName8(c.floorTexture, floorTexture);
    SetName8(c.ceilingTexture, ceilingTexture);
    c.lightLevel = light;
    c.type = type;
    c.tag = tag;
    return c;
}

void OpenOnlyWad(const std::string& path) {
    // Closing the others first leaves the given WAD as the only one that entries can come from.
    CloseAllWads();
    LoadMainWad(path.c_str());
}
