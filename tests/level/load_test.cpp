// Loading levels from WAD files made by the tests: counts, renumbering, bounds and refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "support/level_wad.h"
#include "wad/wad.h"

namespace {

class LoadLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwapSetup();
        dir = MakeTempDir();
    }
    // Unloading also deletes swap files the level may have, so none are left for the next test.
    void TearDown() override {
        UnloadLevel();
        CloseAllWads();
    }
    // Writes an IWAD holding MAP01 with these records and opens it.
    void OpenLevel(const FixtureLevel& records) { Open(AddLevel(wad, "MAP01", records)); }
    // Works on a copy, so the caller's builder keeps its kind and can be added to afterwards. The
    // file name is fixed, so a second call in one test writes over the first file.
    void Open(const WadBuilder& builder) {
        WadBuilder main = builder;
        main.kind = "IWAD";
        OpenOnlyWad(main.WriteTo(dir + "/main.wad"));
    }

    std::string dir;
    WadBuilder wad;
};

// A second SideDef of -1 means that the LineDef has none, which makes one-sided LineDefs the
// default.
LineDef Line(int16_t start, int16_t end, int16_t first = 0, int16_t second = -1) {
    return LineDef{start, end, 1, 0, 0, first, second};
}

// Vertex i lies at (100 * i - 300, -50 * i), so no two are alike and the coordinates tell which
// old number a Vertex had after renumbering. Vertex 5, for example, is at (200, -250).
std::vector<Vertex> TenVertexes() {
    std::vector<Vertex> v;
    for (int16_t i = 0; i < 10; i++)
        v.push_back(Vertex{int16_t(100 * i - 300), int16_t(-50 * i)});
    return v;
}

} // namespace

TEST_F(LoadLevelTest, DropsUnusedVertexesAndRenumbersTheLineDefs) {
    FixtureLevel r;
    r.vertexes = TenVertexes();
    // Only Vertexes 2, 5 and 7 are used, and they are not named in rising order, so numbering them
    // by first use would give a different result from the one expected below.
    r.linedefs = {Line(5, 2), Line(7, 5), Line(2, 7)};
    r.sidedefs = {MakeSideDef(0)};
    r.sectors = {MakeSector(0, 128)};
    OpenLevel(r);
    ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    // Pointers into the level may be null while an array is swapped out, so the kinds are asked
    // for before their records are read. Counts can be read without this.
    EnsureInMemory({OT_LINEDEFS, OT_VERTEXES});
    ASSERT_EQ(level.vertexCount, 3);
    // Old numbers of the kept Vertexes; the index is the new number. They keep their order, so 2
    // becomes 0, 5 becomes 1 and 7 becomes 2.
    const int16_t kept[] = {2, 5, 7};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(level.vertexes[i].x, r.vertexes[kept[i]].x) << "Vertex " << i;
        EXPECT_EQ(level.vertexes[i].y, r.vertexes[kept[i]].y) << "Vertex " << i;
    }
    // The ends above in new numbers: 5 to 2 becomes 1 to 0, 7 to 5 becomes 2 to 1, and 2 to 7
    // becomes 0 to 2.
    const int16_t ends[][2] = {{1, 0}, {2, 1}, {0, 2}};
    ASSERT_EQ(level.linedefCount, 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(level.linedefs[i].startVertex, ends[i][0]) << "LineDef " << i;
        EXPECT_EQ(level.linedefs[i].endVertex, ends[i][1]) << "LineDef " << i;
    }
    // The bounds cover the kept Vertexes only: x -100..400, y -350..-100.
    EXPECT_EQ(level.minX, -100);
    // Comes from Vertex 7, 100 * 7 - 300. The dropped Vertex 9 lies at 600 and would have widened
    // the bounds.
    EXPECT_EQ(level.maxX, 400);
    EXPECT_EQ(level.minY, -350);
    EXPECT_EQ(level.maxY, -100);
    EXPECT_STREQ(levelRefusal, "");
}

TEST_F(LoadLevelTest, ReadsEveryFieldOfEveryKind) {
    FixtureLevel r;
    // Takes the ends of the 16-bit range and negative values, so a field read as unsigned or from
    // the wrong offset would show up in the comparison.
    r.things = {Thing{-32768, 32767, 270, 3004, 7}, Thing{1, -2, 45, -1, 24}};
    r.vertexes = {Vertex{-1, 2}, Vertex{-32767, 32767}};
    // Uses both Vertexes, so none is dropped and the stored numbers stay valid. Only then can the
    // LineDef and the Vertexes be compared byte for byte with the input.
    r.linedefs = {LineDef{1, 0, -1, 999, 12345, 1, -1}};
    r.sidedefs = {MakeSideDef(0, "BIGDOOR1", "STARTAN3", "-", -16, 48),
                  MakeSideDef(1, "SW1COMP", "", "")};
    r.sectors = {MakeSector(-64, 200, "NUKAGE1", "F_SKY1", 255, 16, -3),
                 MakeSector(8, 72, "FLOOR7_1", "FLAT5_40", 0, 0, 0)};
    OpenLevel(r);
    ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    ASSERT_EQ(level.thingCount, 2);
    // Comparing raw bytes covers each field at once, and for SideDefs and Sectors also the bytes
    // that fill up short names.
    EXPECT_EQ(memcmp(level.things, r.things.data(), sizeof(Thing) * 2), 0);
    ASSERT_EQ(level.linedefCount, 1);
    EXPECT_EQ(memcmp(level.linedefs, r.linedefs.data(), sizeof(LineDef)), 0);
    ASSERT_EQ(level.sidedefCount, 2);
    EXPECT_EQ(memcmp(level.sidedefs, r.sidedefs.data(), sizeof(SideDef) * 2), 0);
    EXPECT_EQ(std::string(level.sidedefs[0].normalTexture, 8), "BIGDOOR1")
        << "an 8-character name has no terminator";
    ASSERT_EQ(level.vertexCount, 2);
    EXPECT_EQ(memcmp(level.vertexes, r.vertexes.data(), sizeof(Vertex) * 2), 0);
    ASSERT_EQ(level.sectorCount, 2);
    EXPECT_EQ(memcmp(level.sectors, r.sectors.data(), sizeof(Sector) * 2), 0);
}

TEST_F(LoadLevelTest, CountsWholeRecordsAndTakesMissingOrEmptyEntriesAsNone) {
    std::string things = ThingsBytes({Thing{1, 2, 0, 1, 7}, Thing{3, 4, 90, 2, 7}});
    FixtureLevel r;
    r.vertexes = {Vertex{0, 0}, Vertex{64, 0}};
    r.linedefs = {Line(0, 1)};
    // A LineDef takes 14 bytes, so 13 more are one short of a second record: 27 / 14 gives 1. A
    // Vertex takes 4 bytes, so the 11 bytes of VERTEXES hold 2.
    std::string linedefs = LineDefsBytes(r.linedefs);
    // THINGS of 25 bytes: two Things and 5 bytes that are no record. No SIDEDEFS, no SECTORS.
    wad.Add("MAP01")
        .Add("THINGS", things + "12345")
        .Add("LINEDEFS", linedefs + std::string(13, '\xff'))
        .Add("VERTEXES", VertexesBytes(r.vertexes) + "xyz");
    Open(wad);
    ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    EXPECT_EQ(level.thingCount, 2);
    EXPECT_EQ(level.linedefCount, 1);
    EXPECT_EQ(level.vertexCount, 2);
    EXPECT_EQ(level.sidedefCount, 0);
    EXPECT_EQ(level.sidedefs, nullptr);
    EXPECT_EQ(level.sectorCount, 0);
    EXPECT_EQ(level.sectors, nullptr);
    // The second Thing's angle shows that the records start at the right place in an entry with
    // trailing bytes.
    EnsureInMemory({OT_THINGS});
    EXPECT_EQ(level.things[1].angle, 90);
}

// Stored play data is kept for a save only when it fits: Vertexes as stored, and segs and
// sub-sectors for the LineDefs (a recovery file of a changed level has none).
TEST_F(LoadLevelTest, PlayDataFitsOnlyWithStoredVertexesSegsAndSubSectors) {
    struct Case {
        const char* what;
        // unusedVertex leaves Vertex 0 out of the LineDefs, so loading drops it and renumbers the
        // rest. The stored play data then no longer matches the Vertexes.
        bool withLineDefs, unusedVertex;
        std::string segs, subSectors;
        int16_t unfit;
    } cases[] = {
        {"segs and sub-sectors stored", true, false, "s", "s", 0},
        {"no segs", true, false, "", "s", 1},
        {"no sub-sectors", true, false, "s", "", 1},
        {"Vertexes renumbered", true, true, "s", "s", 1},
        {"no LineDefs, nothing to divide", false, false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureLevel r;
        if (c.withLineDefs) {
            r.vertexes = TenVertexes();
            r.vertexes.resize(4); // Vertex 0 unused when the LineDefs start at 1
            // With 1 the LineDefs run 1-2, 2-3 and 3-1 and never touch Vertex 0. With 0 they run
            // 0-2, 2-3 and 3-0.
            int16_t first = c.unusedVertex ? 1 : 0;
            r.linedefs = {Line(first, 2), Line(2, 3), Line(3, first)};
            // Without this LineDef, Vertex 1 would be unused and dropped, and the cases meant to
            // keep the stored Vertexes would be renumbered too.
            if (!c.unusedVertex) r.linedefs.push_back(Line(0, 1));
        }
        WadBuilder w;
        w.Add("MAP01")
            .Add("THINGS")
            .Add("LINEDEFS", LineDefsBytes(r.linedefs))
            .Add("SIDEDEFS", SideDefsBytes({MakeSideDef(0)}))
            .Add("VERTEXES", VertexesBytes(r.vertexes))
            .Add("SEGS", c.segs)
            .Add("SSECTORS", c.subSectors)
            .Add("SECTORS", SectorsBytes({MakeSector(0, 128)}));
        // Each pass writes main.wad anew at the same path, so the level and the WAD of the pass
        // before are let go first.
        UnloadLevel();
        CloseAllWads();
        Open(w);
        ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
        EXPECT_EQ(level.playDataUnfit, c.unfit);
    }
}

TEST_F(LoadLevelTest, EmptyLevelLoadsWithNoArraysAndKeepsTheBounds) {
    // Four different values that no Vertex supplied. A level without Vertexes has nothing to work
    // out bounds from, so they must still be there after the load.
    level.minX = 11, level.maxX = 22, level.minY = 33, level.maxY = 44;
    OpenLevel(FixtureLevel{});
    ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    EXPECT_EQ(level.thingCount + level.linedefCount + level.sidedefCount + level.vertexCount +
                  level.sectorCount,
              0);
    EXPECT_EQ(level.things, nullptr);
    EXPECT_EQ(level.vertexes, nullptr);
    EXPECT_EQ(level.minX, 11);
    EXPECT_EQ(level.maxY, 44);
    ASSERT_NE(level.levelEntry, nullptr);
    EXPECT_EQ(std::string(level.levelEntry->entry.name), "MAP01");
}

TEST_F(LoadLevelTest, TakesTheEntriesAfterItsOwnMarkerOnly) {
    FixtureLevel first, second;
    first.things = {Thing{1, 1, 0, 1, 7}};
    second.things = {Thing{2, 2, 0, 2, 7}, Thing{3, 3, 0, 3, 7}};
    second.sectors = {MakeSector(0, 8)};
    // MAP02 stands before MAP05 and MAP07 after it, both with two Things and a Sector, so taking
    // entries from either neighbour would change the counts checked for MAP05.
    AddLevel(wad, "MAP02", second);
    // MAP05 lacks its SECTORS; MAP07, which follows, has some: they are not MAP05's.
    wad.Add("MAP05").Add("THINGS", ThingsBytes(first.things));
    AddLevel(wad, "MAP07", second);
    Open(wad);
    ASSERT_TRUE(LoadLevel(5)) << levelRefusal;
    EXPECT_EQ(level.thingCount, 1);
    EXPECT_EQ(level.sectorCount, 0);
    EXPECT_EQ(std::string(level.levelEntry->entry.name), "MAP05");
    UnloadLevel();
    // The same WAD then gives MAP07 its own Sector, which shows that the entry was there to be
    // found and that MAP05 did not take it.
    ASSERT_TRUE(LoadLevel(7)) << levelRefusal;
    EXPECT_EQ(level.thingCount, 2);
    EXPECT_EQ(level.sectorCount, 1);
}

TEST_F(LoadLevelTest, ReadsALevelThatAPatchWadReplaced) {
    // The two versions differ in their number of Things, one stored and two patched, so the count
    // alone tells which WAD a level was read from.
    FixtureLevel stored, patched;
    stored.things = {Thing{1, 1, 0, 1, 7}};
    patched.things = {Thing{9, 9, 180, 2, 7}, Thing{8, 8, 90, 3, 7}};
    patched.vertexes = {Vertex{5, 6}, Vertex{7, 8}};
    patched.linedefs = {Line(1, 0)};
    AddLevel(wad, "MAP01", stored);
    AddLevel(wad, "MAP02", stored);
    Open(wad);
    WadBuilder patch;
    AddLevel(patch, "MAP02", patched);
    ::testing::internal::CaptureStdout();
    // The name is duplicated because the string returned by WriteTo is gone at the end of this
    // statement, while the copy stays valid.
    LoadPatchWad(strdup(patch.WriteTo(dir + "/patch.wad").c_str()));
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(LoadLevel(2)) << levelRefusal;
    // The main WAD was opened first and the patch second, so the patch is the second node of
    // wadList.
    EXPECT_EQ(level.levelEntry->wad, wadList->next) << "the marker comes from the patch WAD";
    ASSERT_EQ(level.thingCount, 2);
    EnsureInMemory({OT_THINGS, OT_LINEDEFS});
    EXPECT_EQ(level.things[1].angle, 90);
    // The patched LineDef runs from 1 to 0 and so uses both Vertexes. None is dropped, and the
    // start keeps its number.
    EXPECT_EQ(level.linedefs[0].startVertex, 1);
    UnloadLevel();
    ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    EXPECT_EQ(level.thingCount, 1) << "MAP01 still comes from the main WAD";
}

TEST_F(LoadLevelTest, RefusesALineDefWhoseVertexDoesNotExist) {
    // The level below has Vertexes 0 to 2, so 3 is the first number past the end and -1 lies below
    // the range. The message must name the LineDef at fault, not merely the first one: in the
    // second case LineDefs 0 and 1 are in order.
    const struct {
        std::vector<LineDef> linedefs;
        const char* message;
    } cases[] = {
        {{Line(0, 1), Line(1, 3)}, "LineDef #1 refers to Vertex #3, which does not exist"},
        {{Line(0, 1), Line(1, 2), Line(-1, 0)},
         "LineDef #2 refers to Vertex #-1, which does not exist"},
        {{Line(3, 0)}, "LineDef #0 refers to Vertex #3, which does not exist"},
    };
    for (const auto& c : cases) {
        FixtureLevel r;
        r.things = {Thing{0, 0, 0, 1, 7}};
        r.vertexes = {Vertex{0, 0}, Vertex{64, 0}, Vertex{64, 64}};
        r.linedefs = c.linedefs;
        // The Thing, SideDef and Sector are valid, so the refusal rests on the Vertex reference
        // alone, and the zero counts below show that valid arrays are not kept either.
        r.sidedefs = {MakeSideDef(0)};
        r.sectors = {MakeSector(0, 128)};
        // Starts a new builder for each case; otherwise a further MAP01 would be added behind the
        // one from the case before.
        wad = WadBuilder{};
        OpenLevel(r);
        EXPECT_FALSE(LoadLevel(1)) << c.message;
        EXPECT_STREQ(levelRefusal, c.message);
        EXPECT_EQ(level.thingCount + level.linedefCount + level.sidedefCount + level.vertexCount +
                      level.sectorCount,
                  0)
            << "a refused level leaves the arrays empty";
        EXPECT_EQ(level.things, nullptr);
        EXPECT_EQ(level.linedefs, nullptr);
    }
    // A level without any Vertexes refuses its first LineDef.
    wad = WadBuilder{};
    FixtureLevel r;
    r.linedefs = {Line(0, 0)};
    OpenLevel(r);
    EXPECT_FALSE(LoadLevel(1));
    EXPECT_STREQ(levelRefusal, "LineDef #0 refers to Vertex #0, which does not exist");
}

TEST_F(LoadLevelTest, RefusesMoreRecordsThanObjectNumbersCanCount) {
    // Object numbers are int16_t, which ends at 32767. At 10 bytes to a Thing, this entry holds
    // exactly one record more than that.
    wad.Add("MAP01").Add("THINGS", std::string(32768 * 10, '\0'));
    Open(wad);
    EXPECT_FALSE(LoadLevel(1));
    EXPECT_STREQ(levelRefusal, "The level has 32768 Things; at most 32767 can be edited");
    EXPECT_EQ(level.thingCount, 0);
}

TEST_F(LoadLevelTest, LoadsSideDefAndSectorReferencesThatPointNowhere) {
    FixtureLevel r;
    r.vertexes = {Vertex{0, 0}, Vertex{64, 0}};
    // SideDef 0 faces the missing Sector 9999, SideDef 1 a real one; LineDef 1 names SideDef 7.
    r.linedefs = {Line(0, 1, 0, 1), Line(1, 0, 7, -1), Line(0, 1, -5, 1)};
    // Unlike a missing Vertex, a missing Sector or SideDef does not make LoadLevel refuse the
    // level. The stored number stays in the record, and the lookup functions tested below turn it
    // into -1.
    r.sidedefs = {MakeSideDef(9999), MakeSideDef(0), MakeSideDef(-2)};
    r.sectors = {MakeSector(0, 128)};
    OpenLevel(r);
    ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    EXPECT_EQ(level.sidedefs[0].sector, 9999) << "the reference is kept for the checks to repair";
    // SideDefs 0 and 2 exist but name Sectors 9999 and -2, which do not. The numbers 3, -1 and
    // 32767 are no SideDefs at all. Both kinds of miss give -1, and only SideDef 1 leads to a
    // Sector.
    const struct {
        int16_t sidedef, sector;
    } sectors[] = {{0, -1}, {1, 0}, {2, -1}, {3, -1}, {-1, -1}, {32767, -1}};
    for (const auto& c : sectors)
        EXPECT_EQ(SectorOfSideDef(c.sidedef), c.sector) << "SideDef " << c.sidedef;
    // LineDef 1 names SideDef 7 of three, so its first side reads as -1. LineDef 2 has -5 as its
    // first side and a valid second, which shows that each side is judged by itself. 3 and -1 are
    // no LineDefs.
    const struct {
        int16_t linedef, first, second;
    } sides[] = {{0, 0, 1}, {1, -1, -1}, {2, -1, 1}, {3, -1, -1}, {-1, -1, -1}};
    for (const auto& c : sides) {
        EXPECT_EQ(FirstSideDefOf(c.linedef), c.first) << "LineDef " << c.linedef;
        EXPECT_EQ(SecondSideDefOf(c.linedef), c.second) << "LineDef " << c.linedef;
    }
    // Valid numbers run from 0 to the count minus 1. With 3 LineDefs, 2 Vertexes, 1 Sector and 3
    // SideDefs, the checks sit on both sides of that limit.
    EXPECT_TRUE(IsLineDefNumber(2));
    EXPECT_FALSE(IsLineDefNumber(3));
    EXPECT_TRUE(IsVertexNumber(1));
    EXPECT_FALSE(IsVertexNumber(2));
    EXPECT_FALSE(IsSectorNumber(1));
    EXPECT_TRUE(IsSideDefNumber(2));
}

TEST_F(LoadLevelTest, UnloadEmptiesTheArraysAndKeepsMarkerBoundsAndFlags) {
    FixtureLevel r;
    r.things = {Thing{5, 5, 0, 1, 7}};
    r.vertexes = {Vertex{-8, 3}, Vertex{16, 9}};
    r.linedefs = {Line(0, 1)};
    r.sidedefs = {MakeSideDef(0)};
    r.sectors = {MakeSector(0, 128)};
    OpenLevel(r);
    ASSERT_TRUE(LoadLevel(1));
    // Raised by hand to show that unloading leaves it alone; whoever unloads a level must deal
    // with the flag separately.
    level.levelChanged = 1;
    MasterEntry* marker = level.levelEntry;
    UnloadLevel();
    EXPECT_EQ(level.thingCount + level.linedefCount + level.sidedefCount + level.vertexCount +
                  level.sectorCount,
              0);
    EXPECT_TRUE(!level.things && !level.linedefs && !level.sidedefs && !level.vertexes &&
                !level.sectors);
    // Unloading does not clear the marker pointer, so it still names the level's entry while the
    // WAD stays open.
    EXPECT_EQ(level.levelEntry, marker);
    EXPECT_EQ(level.minX, -8);
    EXPECT_EQ(level.maxY, 9);
    EXPECT_EQ(level.levelChanged, 1);
    // The level is global and unloading keeps this flag, so it would otherwise carry over into the
    // next test.
    level.levelChanged = 0;
}

TEST_F(LoadLevelTest, MissingLevelIsFatal) {
    // The WAD holds only MAP01, so level 2 has no marker. That ends the program with exit code 5,
    // whereas bad records only make LoadLevel return false.
    OpenLevel(FixtureLevel{});
    // Fatal messages go to standard output; the death test reads standard error.
    EXPECT_EXIT((dup2(2, 1), LoadLevel(2)), ::testing::ExitedWithCode(5), "level data not found");
}
