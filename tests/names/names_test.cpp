// Object kind, edit mode, LineDef type, LineDef flag and Sector type names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "names/names.h"

// Pins the texts the editor shows for object kinds, edit modes, LineDef types and flags, and
// Sector types. Each lookup takes a number and gives a fixed fallback text for one it does not
// know; HasFullName and HasBriefName compare with that text to find which numbers are known.
// Tables check selected names word for word, while loops over whole ranges check counts, widths
// and the match between brief and full names. No test here sets the game, and the names expected
// are DOOM II's, so a test elsewhere that changes settings.game must restore it.
TEST(ObjectKindName, NamesTheTenKindsAndFlagsTheRest) {
    const char* expected[] = {"< Bug! >", "Thing", "LineDef", "SideDef", "Vertex",   "Segment",
                              "SSector",  "Node",  "Sector",  "Reject",  "Blockmap", "< Bug! >"};
    for (int kind = 0; kind <= 11; kind++)
        EXPECT_STREQ(ObjectKindName(ObjectType(kind)), expected[kind]) << "kind " << kind;
    EXPECT_STREQ(ObjectKindName(-1), "< Bug! >");
}

TEST(EditModeTitle, NamesTheModesAndFlagsTheRest) {
    // The position is the mode. Modes 2 and 3 share one title, and 9 and 10, which do have names
    // as object kinds, have no title as modes.
    const char* expected[] = {"< Bug! >",
                              "Things",
                              "LineDefs & SideDefs",
                              "LineDefs & SideDefs",
                              "Vertices",
                              "Segments",
                              "Seg-Sectors",
                              "Nodes",
                              "Sectors",
                              "< Bug! >",
                              "< Bug! >"};
    for (int mode = 0; mode <= 10; mode++)
        EXPECT_STREQ(EditModeTitle(ObjectType(mode)), expected[mode]) << "mode " << mode;
}

namespace {

// The expected content of one menu: its title and its LineDef types in the order they are listed.
struct CategoryRow {
    const char* title;
    std::vector<int16_t> types;
};

// Both orders count: row i is compared with lineDefCategories[i], and the members one by one. A
// type added to or moved within a menu must be put at the same place here. The rows hold 23 + 5 +
// 32 + 17 + 23 + 19 + 20 = 139 types.
const CategoryRow categoryRows[] = {
    {"Doors...",
     {1, 26, 27, 28, 63, 29, 90, 4, 31, 32, 34, 33, 61, 103, 50, 86, 2, 46, 42, 75, 3, 76, 16}},
    {"Ceilings...", {43, 41, 72, 44, 40}},
    {"Floors (raise)...", {69, 18, 20,  22, 95, 47, 5,  14, 30,  93,  59,  66,  67,  15,  92,  58,
                           96, 64, 101, 91, 24, 65, 94, 56, 119, 128, 130, 129, 131, 132, 140, 55}},
    {"Floors (lower)...", {45, 60, 102, 82, 83, 19, 38, 70, 71, 98, 36, 23, 84, 68, 37, 9, 21}},
    {"Lifts & Moving things...", {62, 88, 10,  77,  6,   73,  74,  57,  87,  53, 89, 54,
                                  7,  8,  123, 120, 121, 122, 100, 127, 141, 25, 49}},
    {"Special...",
     {48, 11, 52, 51, 97, 39, 81, 13, 79, 35, 80, 12, 104, 17, 124, 126, 125, 138, 139}},
    {"Doors (blazing)...", {117, 114, 111, 105, 108, 118, 115, 112, 106, 109,
                            116, 113, 107, 110, 99,  133, 134, 135, 136, 137}},
};

// The fallback texts of the two lookups differ: the full one ends in " ?", the brief one does not.
// Each must be matched exactly, for with a changed fallback every number would count as named.
bool HasFullName(int16_t type) {
    return strcmp(LineDefTypeFull(type), "?? UNKNOWN ?") != 0;
}
bool HasBriefName(int16_t type) {
    return strcmp(LineDefTypeBrief(type), "?? UNKNOWN") != 0;
}

} // namespace

TEST(LineDefCategories, MatchTheMenuTitlesMembersAndOrder) {
    // The loop reads categoryRows by the editor's count, so a differing count must end the test
    // before it reads past the end.
    ASSERT_EQ(lineDefCategoryCount, int16_t(std::size(categoryRows)));
    for (int i = 0; i < lineDefCategoryCount; i++) {
        EXPECT_STREQ(lineDefCategories[i].title, categoryRows[i].title);
        std::vector<int16_t> types(lineDefCategories[i].types,
                                   lineDefCategories[i].types + lineDefCategories[i].count);
        EXPECT_EQ(types, categoryRows[i].types) << "members of " << categoryRows[i].title;
    }
}

// The game's 139 numbers and 0 are named, and every one but 0 stands in one category; a
// category fits the keys of a menu (1-9, A-Z).
TEST(LineDefTypes, KnownNumbersStandInOneCategoryEach) {
    // One set for all the categories, so that a type listed in two menus is caught as well as one
    // listed twice in the same menu.
    std::set<int16_t> inCategory;
    for (int i = 0; i < lineDefCategoryCount; i++) {
        EXPECT_LE(lineDefCategories[i].count, 35) << lineDefCategories[i].title;
        for (int j = 0; j < lineDefCategories[i].count; j++) {
            int16_t type = lineDefCategories[i].types[j];
            // insert gives false in second when the type is already there.
            EXPECT_TRUE(inCategory.insert(type).second) << "type " << type << " listed twice";
            EXPECT_TRUE(HasFullName(type)) << "type " << type;
        }
    }
    std::set<int16_t> full, brief;
    // The range goes well beyond the known numbers on both sides, so a name given to a negative or
    // a large number shows up in the count.
    for (int type = -200; type <= 2000; type++) {
        if (HasFullName(int16_t(type))) full.insert(int16_t(type));
        if (HasBriefName(int16_t(type))) brief.insert(int16_t(type));
    }
    // 0 to 141 are 142 numbers; without 78 and 85 that leaves 140.
    EXPECT_EQ(full.size(), 140u);
    // Both lookups must know the same numbers, else a type would have a name in one place and be
    // unknown in another.
    EXPECT_EQ(brief, full);
    for (int16_t type : {78, 85, 142, -1})
        EXPECT_EQ(full.count(type), 0u) << type;
    // The other direction of the check: a named type that no menu offers. Type 0, the plain line,
    // is the one exception.
    std::set<int16_t> outside;
    for (int16_t type : full)
        if (!inCategory.count(type)) outside.insert(type);
    EXPECT_EQ(outside, (std::set<int16_t>{0}));
}

TEST(LineDefTypes, NamesFitTheirFieldsAndShareTheTriggerCode) {
    // These are the codes a name may begin with; "--" stands where nothing triggers the type, as
    // in "-- Normal".
    const std::set<std::string> triggers = {"W1", "WR", "W-", "S1", "SR",
                                            "D1", "DR", "G1", "GR", "--"};
    for (int type = 0; type <= 200; type++) {
        if (!HasFullName(int16_t(type))) continue;
        std::string full = LineDefTypeFull(int16_t(type));
        std::string brief = LineDefTypeBrief(int16_t(type));
        EXPECT_LE(full.size(), 58u) << "type " << type << ": " << full;
        // The order makes this valid for a short name too: with fewer than two characters the code
        // is not in the set, and full[2] is not read.
        EXPECT_TRUE(triggers.count(full.substr(0, 2)) && full[2] == ' ')
            << "type " << type << ": " << full;
        EXPECT_LE(brief.size(), 16u) << "type " << type << ": " << brief;
        // The first three characters are the trigger code and its space, so both names must tell
        // the same way of setting the line off.
        EXPECT_EQ(brief.substr(0, 3), full.substr(0, 3)) << "type " << type;
    }
}

// What the game does with these numbers, in words: the heights, the waits, which neighbour.
TEST(LineDefTypes, NamesOfSelectedTypes) {
    // Among the rows are pairs that are easily confused: 19 and 102 do the same by W1 and S1,
    // while 19 and 38 differ in highest and lowest neighbour floor. "W1 Lower fl.maxN" fills all
    // 16 characters that a brief name may have.
    const struct {
        int16_t type;
        const char* brief;
        const char* full;
    } cases[] = {
        {0, "-- Normal", "-- Normal"},
        {1, "DR Door", "DR Open door (closes after 4 seconds)"},
        {5, "W1 Raise floor C", "W1 Raise floor to lowest Ne. ceiling"},
        {14, "S1 Raise flr32 T", "S1 Raise floor up 32, take front Sector's texture"},
        {15, "S1 Raise flr24 T", "S1 Raise floor up 24, take front Sector's texture"},
        {16, "W1 Close door 30", "W1 Close door, open it again after 30 seconds"},
        {17, "W1 Blink light", "W1 Start blinking lights (every second)"},
        {19, "W1 Lower fl.maxN", "W1 Lower floor to highest Ne. floor"},
        {21, "S1 Lower lift", "S1 Lower lift (rises after 3 seconds)"},
        {30, "W1 Raise flr tex", "W1 Raise floor by the shortest lower texture"},
        {35, "W1 Lights to 35", "W1 Light level goes to 35"},
        {38, "W1 Lower fl.minN", "W1 Lower floor to lowest Ne. floor"},
        {46, "GR Shoot to open", "GR Open door (stays open), when shot"},
        {49, "S1 Crushing ceil", "S1 Start crushing ceiling (Slow)"},
        {50, "S1 Close door", "S1 Close door"},
        {53, "W1 Moving floor", "W1 Start moving floor (lowest/highest Ne. floor, 3 s)"},
        {59, "W1 Raise flr24 T", "W1 Raise floor up 24; front texture and type"},
        {68, "SR Raise floor T", "SR Raise floor to next Ne. floor; front texture, type 0"},
        {72, "WR Lower ceil. >", "WR Lower ceiling to 8 above floor"},
        {84, "WR Lower minN T", "WR Lower floor to lowest Ne. floor, its texture and type"},
        {99, "SR Blue blaze O", "SR Open door fast (stays open), Blue key"},
        {102, "S1 Lower fl.maxN", "S1 Lower floor to highest Ne. floor"},
        {124, "W- Secret level", "W- End level, go to secret level"},
        {125, "W1 Tele monsters", "W1 Teleport to another sector, monsters only"},
        {140, "S1 Raise flr 512", "S1 Raise floor up 512"},
        {141, "W1 Silent crush", "W1 Start crushing ceiling (Slow, silent)"},
        {78, "?? UNKNOWN", "?? UNKNOWN ?"},
        {85, "?? UNKNOWN", "?? UNKNOWN ?"},
        {142, "?? UNKNOWN", "?? UNKNOWN ?"},
        {-1, "?? UNKNOWN", "?? UNKNOWN ?"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(LineDefTypeBrief(c.type), c.brief) << "type " << c.type;
        EXPECT_STREQ(LineDefTypeFull(c.type), c.full) << "type " << c.type;
    }
}

TEST(LineDefFlags, AbbreviationRowAndHighestBitText) {
    // The row has nine places, highest bit first. A clear bit takes one "-" and a set bit two
    // letters, so the length is 9 plus the number of set bits: 6 gives "------2SMo-", 11
    // characters. Beyond 13 characters the first 13 are kept and "|" follows. The text names only
    // the highest known bit: 6 is 4 + 2 and gives the text of 4. Bits above 256 are passed over,
    // so -1 reads like 511.
    const struct {
        int16_t flags;
        const char* abbrev;
        const char* text;
    } cases[] = {
        {0, "---------", "UNKNOWN"},
        {1, "--------Im", "Impassible"},
        {4, "------2S--", "Two-sided (may be transparent)"},
        {6, "------2SMo-", "Two-sided (may be transparent)"},
        {2, "-------Mo-", "Monsters cannot cross this line"},
        {8, "-----Up---", "Upper texture is \"unpegged\""},
        {16, "----Lo----", "Lower texture is \"unpegged\""},
        {32, "---Se-----", "Secret (shown as normal on the map)"},
        {64, "--So------", "Blocks sound"},
        {128, "-In-------", "Invisible on the map"},
        {256, "Ma--------", "Already on the map at startup"},
        {512, "---------", "UNKNOWN"},
        {15, "-----Up2SMoIm", "Upper texture is \"unpegged\""},   // 4 bits: 13 characters
        {31, "----LoUp2SMoI|", "Lower texture is \"unpegged\""},  // 5 bits: cut, then "|"
        {511, "MaInSoSeLoUp2|", "Already on the map at startup"}, // all nine
        {-1, "MaInSoSeLoUp2|", "Already on the map at startup"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(LineDefFlagsAbbrev(c.flags), c.abbrev) << "flags " << c.flags;
        EXPECT_STREQ(LineDefFlagText(c.flags), c.text) << "flags " << c.flags;
    }
}

TEST(SectorTypes, KnownTypesAndTheWarningForTheRest) {
    // 6 and 15 are gaps among the known types, and 17 is the last; 18, 1000 and -1 try the numbers
    // outside. All unknown types get the same warning as brief and full text.
    const struct {
        int16_t type;
        const char* brief;
        const char* full;
    } cases[] = {
        {0, "Normal", "Normal"},
        {4, "-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
        {6, "DO NOT USE!", "DO NOT USE!"},
        {7, "-5% health", "-2/5% health (acid floor)"},
        {8, "Light glows", "Light glows between its own level and the darkest Ne."},
        {10, "Door shuts 30s", "Door closes 30 seconds after the level starts"},
        {11, "-20% & end lev", "-10/20% health and end level when health <= 10%"},
        {12, "Blink 1.0 sync", "Light blinks every second, in step"},
        {13, "Blink 0.5 sync", "Light blinks every 0.5 second, in step"},
        {14, "Door opens 5 m", "Door opens and closes 5 minutes after the level starts"},
        {15, "DO NOT USE!", "DO NOT USE!"},
        {16, "-20% health", "-10/20% health"},
        {17, "Fire flicker", "Light flickers like a fire"},
        {18, "DO NOT USE!", "DO NOT USE!"},
        {-1, "DO NOT USE!", "DO NOT USE!"},
        {1000, "DO NOT USE!", "DO NOT USE!"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(SectorTypeBrief(c.type), c.brief) << "type " << c.type;
        EXPECT_STREQ(SectorTypeFull(c.type), c.full) << "type " << c.type;
    }
    int known = 0;
    for (int type = -100; type <= 1000; type++) {
        const char* brief = SectorTypeBrief(int16_t(type));
        // Checked for the warning as well as for the names; "-20% & end lev" uses all 14
        // characters.
        EXPECT_LE(strlen(brief), 14u) << "type " << type;
        known += strcmp(brief, "DO NOT USE!") != 0;
    }
    // 0 to 17 are 18 types, less the gaps 6 and 15.
    EXPECT_EQ(known, 16);
}
