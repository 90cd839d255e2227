// Every map of the real game data loads whole: counts, used Vertexes and the records' bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "support/level_wad.h"
#include "wad/wad.h"

namespace {

// The bytes of the level's entry `name`, read straight from the file.
std::string EntryBytes(const std::string& file, const char* name) {
    // Works only while a level is loaded, as the search starts at its marker, and `file` must hold
    // the bytes of the WAD that is open. A missing entry gives an empty string.
    const MasterEntry* e = FindEntry(level.levelEntry, name);
    if (!e) return "";
    return file.substr(size_t(e->entry.start), size_t(e->entry.size));
}

std::string ArrayBytes(ObjectType kind, const void* records, int16_t count) {
    // Encodes the records in memory back to their stored form; the string gets its full size first
    // because EncodeRecords writes straight into it.
    std::string bytes(size_t(count) * RecordSize(kind), '\0');
    EncodeRecords(kind, records, reinterpret_cast<uint8_t*>(bytes.data()), count);
    return bytes;
}

// The number of distinct Vertexes that the LINEDEFS entry names.
size_t UsedVertexes(const std::string& linedefs) {
    // A LINEDEFS record has 14 bytes and starts with its two Vertex numbers. The set counts shared
    // ones once: LineDefs 0-1, 1-2 and 2-0 give 3.
    std::set<int> used;
    for (size_t i = 0; i + 14 <= linedefs.size(); i += 14) {
        auto at = [&](size_t o) {
            // The low byte must be made unsigned, or its sign would fill the high byte: 0x90 0x01
            // is 400, but with a signed char it would become -112.
            return int(int16_t(uint8_t(linedefs[o]) | linedefs[o + 1] << 8));
        };
        used.insert(at(i));
        used.insert(at(i + 2));
    }
    return used.size();
}

void CheckEveryMap(const char* path) {
    std::string file = ReadFileBytes(path);
    // A missing file fails the test instead of skipping it.
    ASSERT_FALSE(file.empty()) << path << " is missing (Debian packages freedoom, freedm)";
    SwapSetup();
    OpenOnlyWad(path);
    for (int16_t n = 1; n <= 32; n++) {
        SCOPED_TRACE("MAP" + std::to_string(n) + " of " + path);
        ASSERT_TRUE(LoadLevel(n)) << levelRefusal;
        std::string things = EntryBytes(file, "THINGS"), linedefs = EntryBytes(file, "LINEDEFS"),
                    sidedefs = EntryBytes(file, "SIDEDEFS"), sectors = EntryBytes(file, "SECTORS");
        EXPECT_EQ(size_t(level.thingCount), things.size() / 10);
        EXPECT_EQ(size_t(level.linedefCount), linedefs.size() / 14);
        EXPECT_EQ(size_t(level.sidedefCount), sidedefs.size() / 30);
        EXPECT_EQ(size_t(level.sectorCount), sectors.size() / 26);
        // The loader keeps only Vertexes that LineDefs use, so the count is not the entry's size
        // divided by 4.
        EXPECT_EQ(size_t(level.vertexCount), UsedVertexes(linedefs));
        // Arrays may have gone to swap files; all five are asked for together, so that every
        // pointer below is valid.
        EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
        // The game's maps store their used Vertexes first, so even the LineDefs come back as
        // they were.
        EXPECT_TRUE(ArrayBytes(OT_THINGS, level.things, level.thingCount) == things);
        EXPECT_TRUE(ArrayBytes(OT_LINEDEFS, level.linedefs, level.linedefCount) == linedefs);
        EXPECT_TRUE(ArrayBytes(OT_SIDEDEFS, level.sidedefs, level.sidedefCount) == sidedefs);
        EXPECT_TRUE(ArrayBytes(OT_SECTORS, level.sectors, level.sectorCount) == sectors);
        // Only the start of the entry is compared: with 100 Vertexes kept, its first 400 bytes.
        std::string vertexes = EntryBytes(file, "VERTEXES");
        EXPECT_TRUE(ArrayBytes(OT_VERTEXES, level.vertexes, level.vertexCount) ==
                    vertexes.substr(0, size_t(level.vertexCount) * 4));
        for (int16_t i = 0; i < level.vertexCount; i++) {
            const Vertex& v = level.vertexes[i];
            // ASSERT stops at the first Vertex outside, so that wrong bounds do not print a
            // failure for each one.
            ASSERT_TRUE(v.x >= level.minX && v.x <= level.maxX && v.y >= level.minY &&
                        v.y <= level.maxY)
                << "Vertex " << i << " outside the bounds";
        }
        UnloadLevel();
    }
    CloseAllWads();
}

} // namespace

TEST(RealData, EveryMapOfFreedoom2LoadsWhole) {
    CheckEveryMap("/usr/share/games/doom/freedoom2.wad");
}

TEST(RealData, EveryMapOfFreedmLoadsWhole) {
    CheckEveryMap("/usr/share/games/doom/freedm.wad");
}
