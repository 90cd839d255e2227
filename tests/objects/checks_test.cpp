// The consistency checks' findings and repairs, the start check and the statistics' sizes, on
// fixtures built to fail them.
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "level/swap.h"
#include "level/textures.h"
#include "list_helpers.h"
#include "objects/checks.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"

namespace {

// Runs the consistency checks on small fixture levels and compares their findings and repairs with
// exact expected values. A test typically builds a FixtureLevel, damages it, passes it to
// SetUpLevel and then calls a check, which reads the global `level`. Text and Texts flatten
// findings to strings so that a failure prints readably, and Repair takes one reference repair
// from its list to the mended level. Since `settings` and `level` outlive a test, TearDown resets
// both, or one test's game or geometry would leak into the next.
class Checks : public ::testing::Test {
  protected:
    void TearDown() override {
        settings = Settings{};
        ClearLevel();
    }
};

// A finding as "line1 / line2 -> kind number", for readable failures.
std::string Text(const CheckFinding& f) {
    // The number after the arrow is the finding's object kind, and the last one is the object's
    // index: "-> 2 5 fatal" is LineDef 5, with kinds 3, 4 and 8 standing for SideDefs, Vertexes
    // and Sectors in the expectations below. An empty second line is left out together with its
    // slash.
    std::string text = f.line1;
    if (f.line2[0]) text += std::string(" / ") + f.line2;
    return text + " -> " + std::to_string(f.kind) + " " + std::to_string(f.number) +
           (f.fatal ? " fatal" : "");
}

// Keeps the findings' order, so a test that compares the whole vector also pins the order in which
// the check reports.
std::vector<std::string> Texts(const std::vector<CheckFinding>& findings) {
    std::vector<std::string> texts;
    for (const CheckFinding& f : findings)
        texts.push_back(Text(f));
    return texts;
}

FixtureLevel Square() {
    // The corners run clockwise, (0, 0) up to (0, 128), then right, down and back, which puts each
    // LineDef's first side, on its right, inside the room. Reversing one line is therefore enough
    // to turn its side outward.
    FixtureLevel f;
    f.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    return f;
}

TEST_F(Checks, AClosedSquareIsClosed) {
    SetUpLevel(Square());
    EXPECT_EQ(Texts(UnclosedSectorFindings()), std::vector<std::string>{});
    SetUpLevel(TwoRooms());
    EXPECT_EQ(Texts(UnclosedSectorFindings()), std::vector<std::string>{});
}

TEST_F(Checks, AReversedLineDefOpensTheSquare) {
    FixtureLevel f = Square();
    // LineDef 0 still ends at Vertex 1 and LineDef 1 now ends there too, so no side starts at 1.
    // At Vertex 2 both LineDef 1 and LineDef 2 start, so no side ends there. Those are the two
    // Vertex findings expected first.
    std::swap(f.linedefs[1].startVertex, f.linedefs[1].endVertex); // 2-1, first side outward
    SetUpLevel(f);
    const std::vector<std::string> texts = Texts(UnclosedSectorFindings());
    // Must be an ASSERT: the lines below index the first two texts and form begin() + 2, which
    // would run past the end of a shorter vector.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              "Sector #0 is not closed! / There is no SideDef starting at Vertex #1 -> 4 1");
    EXPECT_EQ(texts[1],
              "Sector #0 is not closed! / There is no SideDef ending at Vertex #2 -> 4 2");
    // Its first side now faces outside, where there is no Sector; the LineDef across the room
    // finds the back of it.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
              (std::vector<std::string>{
                  "Sector #0 is not closed! / Check LineDef #1 (first SideDef: #1) -> 2 1",
                  "Sector #0 is not closed! / Check LineDef #3 (first SideDef: #3) -> 2 3"}));
}

TEST_F(Checks, SidesFacingAnotherSectorThanTheyName) {
    FixtureLevel f = TwoRooms();
    // SideDefs 2 and 3 are the two sides of LineDef 2, so after this change both sides of the
    // shared wall name Sector 0, while the walls of the right room still name Sector 1.
    f.sidedefs[3].sector = 0; // the shared wall's second side, in the right room, names the left
    SetUpLevel(f);
    std::vector<std::string> texts = Texts(UnclosedSectorFindings());
    // Looks only for this one finding, since the same damage may also produce others; the whole
    // list is printed if it is absent.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Sectors #0 and #1 are not closed! / Check LineDef #2 (second SideDef: "
                        "#3) and the one facing it -> 2 2"),
              texts.end())
        << testing::PrintToString(texts);
}

TEST_F(Checks, LineDefsTheGameCannotPlayAreFatal) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        // Each one changes a fresh TwoRooms, which keeps the cases independent of each other.
        void (*damage)(FixtureLevel&);
        const char* expected;
    };
    // Each case relies on the numbering of TwoRooms: LineDef 3 already has SideDef 4 as its first
    // side, and LineDef 4 already starts at Vertex 2, so setting one field is enough to make the
    // duplicate.
    const Case cases[] = {
        {"no first side", [](FixtureLevel& f) { f.linedefs[2].firstSideDef = -1; },
         "ERROR: LineDef #2 has no first SideDef! -> 2 2 fatal"},
        {"same side twice", [](FixtureLevel& f) { f.linedefs[3].secondSideDef = 4; },
         "ERROR: LineDef #3 uses the same SideDef twice (#4) -> 2 3 fatal"},
        {"same Vertex twice", [](FixtureLevel& f) { f.linedefs[4].endVertex = 2; },
         "ERROR: LineDef #4 uses the same Vertex twice (#2) -> 2 4 fatal"},
    };
    CheckFinding fault;
    SetUpLevel(TwoRooms());
    // The undamaged level comes first, to show that the faults found in the loop come from the
    // damage and not from the fixture.
    EXPECT_FALSE(FirstReferenceFault(&fault));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureLevel f = TwoRooms();
        c.damage(f);
        SetUpLevel(f);
        // `fault` is shared by all the cases, so the test ends here when nothing is found rather
        // than compare the text left by the previous case.
        ASSERT_TRUE(FirstReferenceFault(&fault));
        EXPECT_EQ(Text(fault), c.expected);
    }
}

// Runs one reference repair as the check does with `expert` on; returns what it listed.
std::vector<int16_t> Repair(ReferenceRepair which) {
    SelectionList list = ReferenceRepairList(which);
    // The entries are copied before the repair runs, because the repair takes the list by address
    // and must leave it null. A null list means there is nothing to mend, and then the repair is
    // not called at all.
    std::vector<int16_t> listed = Entries(list);
    if (list != nullptr) MakeReferenceRepair(which, &list);
    EXPECT_EQ(list, nullptr);
    return listed;
}

TEST_F(Checks, TheHigherOfTwoLineDefsBetweenTheSameVertexesIsRedundant) {
    FixtureLevel f = TwoRooms();
    // The direction of a line does not matter: 3-2 duplicates LineDef 2, which runs 2-3. In both
    // pairs the lower number survives, so LineDefs 7 and 8 go and the count returns to the seven
    // of TwoRooms.
    f.Line(3, 2, 1, -1); // LineDef 7: the shared wall again, the other way round
    f.Line(0, 1, 0, -1); // LineDef 8: LineDef 0 again
    SetUpLevel(f);
    EXPECT_EQ(Repair(REPAIR_REDUNDANT_LINEDEFS), (std::vector<int16_t>{7, 8}));
    EXPECT_EQ(level.linedefCount, 7);
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Checks, FlagRepairsOfOneAndTwoSidedLineDefs) {
    FixtureLevel f = TwoRooms();
    // Bit 1 is Im and bit 4 is 2S. LineDef 0 goes from 4 to 5 when the first repair adds Im, then
    // to 1 when the second clears 2S; LineDef 5 goes straight from 5 to 1, and LineDef 2 from 0 to
    // 4.
    f.linedefs[0].flags = 4; // one-sided with 2S and without Im: in two lists
    f.linedefs[2].flags = 0; // two-sided without 2S
    f.linedefs[5].flags = 5; // one-sided with both
    SetUpLevel(f);
    EXPECT_EQ(Repair(REPAIR_IMPASSABLE_FLAG), (std::vector<int16_t>{0}));
    EXPECT_EQ(Repair(REPAIR_CLEAR_TWO_SIDED), (std::vector<int16_t>{0, 5}));
    EXPECT_EQ(Repair(REPAIR_SET_TWO_SIDED), (std::vector<int16_t>{2}));
    EXPECT_EQ(level.linedefs[0].flags, 1);
    EXPECT_EQ(level.linedefs[2].flags, 4);
    EXPECT_EQ(level.linedefs[5].flags, 1);
    EXPECT_EQ(level.levelChanged, 1) << "a repair is a change to save";
    // Asks for every list from REPAIR_MISSING_SIDEDEFS up to REFERENCE_REPAIRS again, which shows
    // that no repair above left or created work for another one.
    for (int r = REPAIR_MISSING_SIDEDEFS; r < REFERENCE_REPAIRS; r++) {
        SCOPED_TRACE(r);
        SelectionList list = ReferenceRepairList(ReferenceRepair(r));
        EXPECT_EQ(Entries(list), std::vector<int16_t>{}) << "all mended";
        ClearSelection(&list);
    }
}

TEST_F(Checks, UnusedObjectsAreDeleted) {
    FixtureLevel f = TwoRooms();
    f.AddVertex(500, 500).AddVertex(600, 600); // Vertexes 6 and 7
    f.sidedefs.push_back(FixtureSideDef(1));   // SideDef 8, on no LineDef
    f.AddSector();                             // Sector 2, faced by nothing
    f.sidedefs.push_back(FixtureSideDef(2));   // SideDef 9 faces it, but is on no LineDef
    SetUpLevel(f);
    // The repairs run one after another on the same level. By the time unused Sectors are listed,
    // SideDef 9, the only one that named Sector 2, has been deleted, and the counts are back to
    // the 6 Vertexes, 8 SideDefs and 2 Sectors of TwoRooms.
    EXPECT_EQ(Repair(REPAIR_UNUSED_VERTEXES), (std::vector<int16_t>{6, 7}));
    EXPECT_EQ(Repair(REPAIR_UNUSED_SIDEDEFS), (std::vector<int16_t>{8, 9}));
    EXPECT_EQ(Repair(REPAIR_UNUSED_SECTORS), (std::vector<int16_t>{2}));
    EXPECT_EQ(level.vertexCount, 6);
    EXPECT_EQ(level.sidedefCount, 8);
    EXPECT_EQ(level.sectorCount, 2);
    EXPECT_TRUE(LevelIsConsistent());
}

TEST_F(Checks, ReferencesToObjectsThatDoNotExistAreMended) {
    // Loading lets these through; every reader takes them for "none".
    FixtureLevel f = TwoRooms();
    // TwoRooms has SideDefs 0 to 7 and Sectors 0 and 1, so 99, 120 and 7 are all out of range.
    // Pointing LineDef 5 at 120 also leaves SideDef 6 without a LineDef.
    f.linedefs[4].secondSideDef = 99;
    f.linedefs[5].firstSideDef = 120;
    f.sidedefs[6].sector = 7;  // LineDef 5's... SideDef 6 belongs to LineDef 5: first side
    f.sidedefs[7].sector = -1; // LineDef 6's first side faces nothing
    SetUpLevel(f);
    // This repair keeps the LineDef and sets just the bad reference to -1, so LineDef 4 goes on
    // with its first side.
    EXPECT_EQ(Repair(REPAIR_MISSING_SIDEDEFS), (std::vector<int16_t>{4, 5}));
    EXPECT_EQ(level.linedefs[4].secondSideDef, -1);
    EXPECT_EQ(level.linedefs[4].firstSideDef, 5) << "a sound reference stays";
    EXPECT_EQ(level.linedefs[5].firstSideDef, -1);
    // Here the SideDef itself is deleted, and a LineDef that used it is left with -1. SideDefs 6
    // and 7 are the last two, so the numbers held by the other LineDefs stay right.
    EXPECT_EQ(Repair(REPAIR_MISSING_SECTORS), (std::vector<int16_t>{6, 7}));
    EXPECT_EQ(level.sidedefCount, 6);
    EXPECT_EQ(level.linedefs[6].firstSideDef, -1);
    // What is left is a level the fault check names, which the user can mend and save.
    CheckFinding fault;
    // LineDefs 5 and 6 both lack a first side by now; the check reports the lower number.
    ASSERT_TRUE(FirstReferenceFault(&fault));
    EXPECT_EQ(Text(fault), "ERROR: LineDef #5 has no first SideDef! -> 2 5 fatal");
}

Sector SectorOf(int16_t floor, int16_t ceiling, const char* floorFlat, const char* ceilingFlat) {
    // Starts from the fixture's ordinary Sector, so that the heights and flats given here are the
    // only differences a case can be reported for.
    Sector s = FixtureSector();
    s.floorHeight = floor;
    s.ceilingHeight = ceiling;
    SetName8(s.floorTexture, floorFlat);
    SetName8(s.ceilingTexture, ceilingFlat);
    return s;
}

TEST_F(Checks, SectorsTheGameCannotDraw) {
    struct Case {
        Sector sector;
        const char* expected; // empty: sound
    };
    // The last two cases bracket the height limit: 1024 - 0 is one too many and is reported, while
    // 1023 - 0 is still sound. The third has its ceiling 64 units below its floor.
    const Case cases[] = {
        {SectorOf(0, 128, "FLOOR4_8", "-"),
         "Error: Sector #1 has no ceiling texture / You probaly used a brain-damaged editor to "
         "do that... -> 8 1 fatal"},
        {SectorOf(0, 128, "-", "CEIL3_5"),
         "Error: Sector #1 has no floor texture / You probaly used a brain-damaged editor to do "
         "that... -> 8 1 fatal"},
        {SectorOf(64, 0, "FLOOR4_8", "CEIL3_5"),
         "Error: Sector #1 has its ceiling lower than its floor / The textures will never be "
         "displayed if you cannot go there -> 8 1 fatal"},
        {SectorOf(0, 1024, "FLOOR4_8", "CEIL3_5"),
         "Error: Sector #1 has its ceiling too high / The maximum difference allowed is 1023 "
         "(ceiling - floor) -> 8 1 fatal"},
        {SectorOf(0, 1023, "FLOOR4_8", "CEIL3_5"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FixtureLevel f = TwoRooms();
        f.sectors[1] = c.sector;
        SetUpLevel(f);
        CheckFinding fault;
        const bool found = FirstSectorTextureFault(&fault);
        // When nothing is found `fault` is not read, and the empty string stands for a sound
        // Sector.
        EXPECT_EQ(found ? Text(fault) : "", c.expected);
    }
}

TEST_F(Checks, MissingTexturesAreFoundAndFilled) {
    FixtureLevel f = TwoRooms();
    // The left room spans 0 to 128 and the right one now 16 to 96. Seen from the left, the wall is
    // open to view from 0 to 16 and from 96 to 128, so SideDef 2, which faces the left room, needs
    // both textures and SideDef 3 needs neither.
    f.sectors[1].floorHeight = 16;   // the left room's side of the wall needs a lower texture
    f.sectors[1].ceilingHeight = 96; // and an upper one
    SetName8(f.sidedefs[0].normalTexture, "-"); // LineDef 0, one-sided
    SetUpLevel(f);
    std::vector<std::string> texts;
    for (const MissingTexture& m : MissingTextureFindings())
        texts.push_back(Text(m.report));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Error in one-sided Linedef #0: SideDef #0 has no normal texture / Do "
                         "you want to set the texture to \"GRAY4\" and continue? -> 2 0",
                         "Error in first SideDef of Linedef #2: SideDef #2 has no upper texture "
                         "/ Do you want to set the texture to \"ICKWALL2\" and continue? -> 2 2",
                         "Error in first SideDef of Linedef #2: SideDef #2 has no lower texture "
                         "/ Do you want to set the texture to \"GRAY1\" and continue? -> 2 2",
                     }));
    // The findings are gathered once, before the loop starts, so filling one texture does not
    // change the list being walked. Each entry has to be missing just before its own fill and
    // present just after it, even though LineDef 2 has two entries.
    for (const MissingTexture& m : MissingTextureFindings()) {
        EXPECT_TRUE(TextureStillMissing(m));
        FillMissingTexture(m);
        EXPECT_FALSE(TextureStillMissing(m));
    }
    // The length is given because an eight-letter name such as this one fills the whole field and
    // leaves no room for a terminating zero.
    EXPECT_EQ(std::string(level.sidedefs[2].upperTexture, 8), std::string("ICKWALL2"));
    EXPECT_EQ(MissingTextureFindings().size(), 0u);
    EXPECT_EQ(level.levelChanged, 1);

    // Under a sky on both sides the upper texture is never drawn.
    FixtureLevel sky = TwoRooms();
    // Ceilings at 128 and 96 would need an upper texture 32 high on the left side, as in the first
    // half of the test; the sky on both sides is what removes the finding.
    sky.sectors[1].ceilingHeight = 96;
    SetName8(sky.sectors[0].ceilingTexture, "F_SKY1");
    SetName8(sky.sectors[1].ceilingTexture, "F_SKY1");
    SetUpLevel(sky);
    EXPECT_EQ(MissingTextureFindings().size(), 0u);
}

// Name lists as the texture list readers make them: 9-byte blocks, sorted.
char** NameList(const std::vector<const char*>& names) {
    // The names keep the order they are passed in, so callers must give them sorted. The array and
    // each name are separate allocations that the caller hands over to the global list, and nine
    // bytes hold eight letters and the terminating zero.
    auto** list = static_cast<char**>(BigAlloc(uint32_t(names.size() * sizeof(char*))));
    for (size_t n = 0; n < names.size(); n++) {
        list[n] = static_cast<char*>(MemAlloc(9));
        snprintf(list[n], 9, "%s", names[n]);
    }
    return list;
}

TEST_F(Checks, TextureNamesNotInTheLists) {
    FixtureLevel f = TwoRooms();
    SetName8(f.sectors[0].floorTexture, "floor4_8"); // lower case: found all the same
    SetName8(f.sectors[1].ceilingTexture, "NOSUCH");
    SetName8(f.sidedefs[5].lowerTexture, "BADWALL1");
    SetUpLevel(f);
    // The counts are set by hand and must match the lists. "-" is among the wall textures, so a
    // side with no texture there is not reported as having an unknown one.
    flatNames = NameList({"CEIL3_5", "FLOOR4_8"});
    flatCount = 2;
    wallTextures = NameList({"-", "STARTAN3"});
    wallTextureCount = 2;
    EXPECT_EQ(Texts(TextureNameFindings()),
              (std::vector<std::string>{
                  "Invalid ceiling texture in Sector #1 / The name \"NOSUCH\" is not a "
                  "floor/ceiling texture -> 8 1",
                  "Invalid lower texture in SideDef #5 / The name \"BADWALL1\" is not a wall "
                  "texture -> 3 5"}));
    // Frees the lists made above, which TearDown does not do. The EXPECT before it does not end
    // the test on failure, so this point is reached either way.
    FreeFlatNames();
    FreeWallTextureNames();
}

TEST_F(Checks, PlayerStartWarnings) {
    struct Case {
        std::vector<int16_t> types;
        bool expert;
        StartsVerdict verdict;
        const char* line1;
    };
    // Types 1 to 4 are the player starts and 11 is a DeathMatch start. `expert` silences the
    // warnings about players 2 to 4 and DeathMatch but not the one about player 1, which is why
    // {2, 3, 4} gives the same verdict twice. Four DeathMatch starts are enough; none, one and
    // three each have their own wording.
    const Case cases[] = {
        {{2, 3, 4},
         false,
         STARTS_NO_PLAYER1,
         "Warning: there is no player 1 starting point!  DOOM will crash if"},
        {{2, 3, 4},
         true,
         STARTS_NO_PLAYER1,
         "Warning: there is no player 1 starting point!  DOOM will crash if"},
        {{1, 3, 4},
         false,
         STARTS_LACKING,
         "Warning: there is no player 2 starting point.  You will not be able to"},
        {{1, 3, 4}, true, STARTS_FINE, ""},
        {{1, 2, 3, 4},
         false,
         STARTS_LACKING,
         "Warning: there are no DeathMatch starting points.  You need at least four"},
        {{1, 2, 3, 4, 11},
         false,
         STARTS_LACKING,
         "Warning: there is only one DeathMatch starting point.  You need at least four"},
        {{1, 2, 3, 4, 11, 11, 11},
         false,
         STARTS_LACKING,
         "Warning: there are only 3 DeathMatch starting points.  You need at least four"},
        {{1, 2, 3, 4, 11, 11, 11, 11}, false, STARTS_FINE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.types) + (c.expert ? " expert" : ""));
        FixtureLevel f = TwoRooms();
        for (int16_t type : c.types)
            f.AddThing(64, 64, type);
        SetUpLevel(f);
        char line1[96] = "", line2[96] = "";
        EXPECT_EQ(CheckPlayerStarts(c.expert, line1, line2), c.verdict);
        // For STARTS_FINE the buffer's content is not compared; the verdict alone decides.
        EXPECT_STREQ(c.verdict == STARTS_FINE ? "" : line1, c.line1);
    }
}

// The game stops at the start of a level with a Thing type it does not know; 0 and below it
// passes over.
TEST_F(Checks, ThingTypesTheGameDoesNotKnow) {
    const struct {
        std::vector<int16_t> types;
        const char* line1; // null: nothing to warn about
    } cases[] = {
        {{1, 3004, 9, 77, 81, 2023, 11}, nullptr},
        {{1, 0, -1, -32768}, nullptr},
        {{1, 90}, "Warning: Thing #1 is of type 90, unknown to DOOM II."},
        {{4000, 1, 90, 5001},
         "Warning: Thing #0 is of type 4000, unknown to DOOM II (and 2 more)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.types));
        FixtureLevel f = TwoRooms();
        f.things.clear();
        for (int16_t type : c.types)
            f.AddThing(64, 64, type);
        SetUpLevel(f);
        char line1[96] = "", line2[96] = "";
        ASSERT_EQ(CheckThingTypes(line1, line2), c.line1 != nullptr);
        // The return value has already been checked, and a null expectation has no text to
        // compare.
        if (!c.line1) continue;
        EXPECT_STREQ(line1, c.line1);
        EXPECT_STREQ(line2,
                     "DOOM stops when it starts this level.  Do you really want to save it?");
    }
}

// Under DOOM II Boom's numbers are findings; under Boom and MBF21 only the numbers of neither.
TEST_F(Checks, TypeNumbersTheGameDoesNotKnow) {
    const char* saved = settings.game;
    const struct {
        const char* game;
        std::vector<std::string> findings;
    } cases[] = {
        {"doom2",
         {"LineDef #0 has type 15635, a Boom type: DOOM II ignores it",
          "LineDef #1 has type 142, a Boom type: DOOM II ignores it",
          "LineDef #3 has type 1024, a Boom type: DOOM II ignores it",
          "LineDef #4 has type 270: DOOM II ignores it",
          "LineDef #6 has type 12161, a Boom type: DOOM II ignores it",
          "Sector #0 has type 136, a Boom type: DOOM II stops when a player enters it",
          "Sector #1 has type 6, which DOOM II does not know",
          "Thing #1 has type 5001: DOOM II stops at the start of the level",
          "Thing #2 has type 90: DOOM II stops at the start of the level"}},
        {"boom",
         {"LineDef #3 has type 1024: Boom ignores it", "LineDef #4 has type 270: Boom ignores it",
          "LineDef #6 has type 12161, a walk-over crusher: Boom ignores it",
          "Sector #1 has type 6, which Boom does not know",
          "Thing #2 has type 90: Boom stops at the start of the level"}},
        {"mbf21",
         {"LineDef #2 has flag 2048: MBF21 then ignores its flags above 256",
          "LineDef #3 has type 1024 without a tag: MBF21 stops when the level loads",
          "LineDef #4 has type 270: MBF21 ignores it",
          "Sector #1 has type 6, which MBF21 does not know",
          "Thing #1 has option 256: MBF21 then ignores its options above 16",
          "Thing #2 has type 90: MBF21 stops at the start of the level"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        settings.game = c.game;
        FixtureLevel f = TwoRooms();
        // One type for each of the seven LineDefs of TwoRooms. Types 1 and 141 appear in no
        // finding about types; the other five are judged differently from game to game.
        const int16_t lineTypes[] = {15635, 142, 1, 1024, 270, 141, 12161}; // WR crusher last
        for (size_t i = 0; i < f.linedefs.size(); i++)
            f.linedefs[i].type = lineTypes[i % std::size(lineTypes)];
        f.sectors[0].type = 136;
        f.sectors[1].type = 6;
        f.things.clear();
        // Thing 3 has type 0, which the game passes over, so it must not appear under any of the
        // three games.
        f.AddThing(64, 64, 1).AddThing(70, 70, 5001).AddThing(80, 80, 90).AddThing(90, 90, 0);
        // LineDef 2 has a known type, so its flags are all there is to report, and only under
        // MBF21. In the same way Thing 1, whose type 5001 Boom and MBF21 accept, is listed for its
        // option under MBF21 alone.
        f.linedefs[2].flags |= 2048 | 512; // junk to MBF21, which then drops 512
        f.things[1].whenAppears |= 256 | 64;
        SetUpLevel(f);
        std::vector<std::string> lines;
        for (const CheckFinding& finding : GameTypeFindings()) {
            lines.push_back(finding.line1);
            // What the game ignores lets the check go on; the rest stops the game.
            EXPECT_EQ(finding.fatal, strstr(finding.line1, "ignores") == nullptr) << finding.line1;
        }
        EXPECT_EQ(lines, c.findings);
    }
    // With a tag, MBF21's scroller is the game's.
    settings.game = "mbf21";
    FixtureLevel f = TwoRooms();
    f.linedefs[3].type = 1024;
    // Type 1024 without a tag stopped the level in the "mbf21" case above; the tag is the only
    // thing that makes it acceptable here.
    f.linedefs[3].sectorTag = 1;
    SetUpLevel(f);
    EXPECT_TRUE(GameTypeFindings().empty());
    settings.game = saved;
}

TEST_F(Checks, StatisticsRoundToTheNearestKilobyte) {
    EXPECT_EQ(StatisticsKilobytes(103, OT_THINGS), 1u); // (1030 + 512) / 1024
    EXPECT_EQ(StatisticsKilobytes(51, OT_THINGS), 0u);  // 510 bytes
    EXPECT_EQ(StatisticsKilobytes(52, OT_THINGS), 1u);  // 520 bytes
    // A SideDef takes 30 bytes: (30000 + 512) / 1024 is 29 in whole numbers.
    EXPECT_EQ(StatisticsKilobytes(1000, OT_SIDEDEFS), 29u);
}

} // namespace
