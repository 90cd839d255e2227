// Object kind, edit mode, LineDef type, LineDef flag and Sector type names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "names/names.h"

TEST(ObjectKindName, NamesTheTenKindsAndFlagsTheRest) {
    // Indexed by kind number: 1 to 10 are real kinds, while 0 and 11 are the first numbers outside
    // them on either side.
    const char* expected[] = {"< Bug! >", "Thing", "LineDef", "SideDef", "Vertex",   "Segment",
                              "SSector",  "Node",  "Sector",  "Reject",  "Blockmap", "< Bug! >"};
    for (int kind = 0; kind <= 11; kind++)
        EXPECT_STREQ(ObjectKindName(ObjectType(kind)), expected[kind]) << "kind " << kind;
    // Checked apart from the loop because a negative kind cannot index the expected names.
    EXPECT_STREQ(ObjectKindName(-1), "< Bug! >");
}

TEST(EditModeTitle, NamesTheModesAndFlagsTheRest) {
    // Indexed by mode number. Modes 2 and 3 share one title, and 9 and 10 have none, although the
    // same numbers do have names as object kinds.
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

// One expected menu category. The types are held in a vector, so the expected count follows from
// the members and need not be kept in step by hand.
struct CategoryRow {
    const char* title;
    std::vector<int16_t> types;
};

// The order of the rows and of the types within them is part of what is tested, so moving a menu
// entry means moving it here too.
const CategoryRow categoryRows[] = {
    {"Doors...",
     {1, 26, 27, 28, 63, 29, 90, 4, 31, 32, 34, 33, 61, 103, 50, 86, 2, 46, 42, 75, 3, 76, 16}},
    {"Ceilings...", {43, 41, 72, 44, 40}},
    {"Floors (raise)...", {69, 18, 20, 22, 95, 47, 5,   14, 30, 93, 59, 66,
                           67, 15, 92, 58, 96, 64, 101, 91, 24, 65, 94, 56}},
    {"Floors (lower)...", {45, 60, 102, 82, 83, 19, 38, 70, 71, 98, 36, 23, 84, 68, 37, 9, 21}},
    {"Lifts & Moving things...", {62, 88, 10, 77, 6, 73, 74, 57, 87, 53, 89, 54, 7, 8}},
    {"Special...", {48, 11, 52, 51, 97, 39, 81, 13, 79, 35, 80, 12, 104, 17}},
};

// Compares the whole text, because a question mark alone proves nothing: known types such as 103,
// "S1 Open door (stays open) ?", end in one too.
bool HasFullName(int16_t type) {
    return strcmp(LineDefTypeFull(type), "?? UNKNOWN ?") != 0;
}
// The brief text for an unknown type lacks the final " ?" of the full one, so each form needs its
// own comparison.
bool HasBriefName(int16_t type) {
    return strcmp(LineDefTypeBrief(type), "?? UNKNOWN") != 0;
}

} // namespace

TEST(LineDefCategories, MatchTheMenuTitlesMembersAndOrder) {
    // Has to stop the test on a mismatch, since the loop below uses the program's count to index
    // the expected rows.
    ASSERT_EQ(lineDefCategoryCount, int16_t(std::size(categoryRows)));
    for (int i = 0; i < lineDefCategoryCount; i++) {
        EXPECT_STREQ(lineDefCategories[i].title, categoryRows[i].title);
        std::vector<int16_t> types(lineDefCategories[i].types,
                                   lineDefCategories[i].types + lineDefCategories[i].count);
        // Comparing the vectors checks the count, the members and their order at once.
        EXPECT_EQ(types, categoryRows[i].types) << "members of " << categoryRows[i].title;
    }
}

TEST(LineDefTypes, KnownNumbersAndWhichOnesStandOutsideTheCategories) {
    std::set<int16_t> inCategory;
    for (int i = 0; i < lineDefCategoryCount; i++)
        for (int j = 0; j < lineDefCategories[i].count; j++) {
            int16_t type = lineDefCategories[i].types[j];
            // insert reports false in second when the type is already there, so a type listed in
            // two categories, or twice in one, fails here.
            EXPECT_TRUE(inCategory.insert(type).second) << "type " << type << " listed twice";
            EXPECT_TRUE(HasFullName(type)) << "type " << type;
        }
    std::set<int16_t> full, brief;
    // Runs well past both ends of the known numbers, so a stray name elsewhere in this range would
    // change the totals. The counter is an int and is narrowed for each call.
    for (int type = -200; type <= 2000; type++) {
        if (HasFullName(int16_t(type))) full.insert(int16_t(type));
        if (HasBriefName(int16_t(type))) brief.insert(int16_t(type));
    }
    // The numbers 0 to 104 are 105 in all; without 78, 85, 99 and 100 that leaves 101. The brief
    // names are one fewer because type 72 has only a full name.
    EXPECT_EQ(full.size(), 101u);
    EXPECT_EQ(brief.size(), 100u);
    for (int16_t type : {78, 85, 99, 100, 105, -1})
        EXPECT_EQ(full.count(type), 0u) << type;
    EXPECT_EQ(brief.count(72), 0u);
    std::set<int16_t> outside;
    for (int16_t type : full)
        if (!inCategory.count(type)) outside.insert(type);
    // These four have names but no place in a category: 97 types in the categories and these make
    // up the 101.
    EXPECT_EQ(outside, (std::set<int16_t>{0, 25, 49, 55}));
}

TEST(LineDefTypes, NamesFitTheirFieldsAndShareTheTriggerCode) {
    // The two-letter codes that may open a name, "--" included. A type with a new code needs it
    // added here.
    const std::set<std::string> triggers = {"W1", "WR", "W?", "S1", "SR", "S?",
                                            "S-", "W-", "D1", "DR", "G1", "--"};
    for (int type = 0; type <= 104; type++) {
        std::string full = LineDefTypeFull(int16_t(type));
        std::string brief = LineDefTypeBrief(int16_t(type));
        if (!HasFullName(int16_t(type))) continue;
        // Type 21 reaches this limit exactly, so a full name has no room to spare beyond 58
        // characters.
        EXPECT_LE(full.size(), 58u) << "type " << type << ": " << full;
        EXPECT_TRUE(triggers.count(full.substr(0, 2)) && full[2] == ' ')
            << "type " << type << ": " << full;
        // Type 72 leaves here: its full name has been checked, but it has no brief one to compare.
        if (!HasBriefName(int16_t(type))) continue;
        // "W1 Close door 30" already fills all 16 characters.
        EXPECT_LE(brief.size(), 16u) << "type " << type << ": " << brief;
        // Three characters are compared, so the space behind the code must match as well.
        EXPECT_EQ(brief.substr(0, 3), full.substr(0, 3)) << "type " << type;
    }
}

// Pins exact spellings, including pairs that are easy to merge by mistake. Types 22 and 95 share a
// brief name but differ in the full one by a final " ?", and the brief names of 50 and 103 differ
// only in the capital D.
TEST(LineDefTypes, NamesOfSelectedTypes) {
    const struct {
        int16_t type;
        const char* brief;
        const char* full;
    } cases[] = {
        {0, "-- Normal", "-- Normal"},
        {1, "DR Door", "DR Open door (closes after 6 seconds)"},
        {16, "W1 Close door 30", "W1 Close door for 30 seconds"},
        {72, "?? UNKNOWN", "WR Lower ceiling to 8 above floor"},
        {95, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type ?"},
        {22, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type"},
        {103, "S1 Open Door (O)", "S1 Open door (stays open) ?"},
        {50, "S1 Open door (O)", "S1 Open door (stays open) ?"},
        {45, "SR Raise floor N", "SR Lower floor to match Ne. floor"},
        {21, "S1 Lower floor<C", "S1 Lower floor for 3 seconds, then raise up to Ne. ceiling"},
        {48, "-- Animated wall", "-- Animated wall (scrolls horizontally)"},
        {17, "W? Blink light", "W? Start blinking lights"},
        {25, "W1 Crushing ceil", "W1 Start crushing ceiling (Slow)"},
        {49, "S1 Lower ceil. >", "S1 Lower ceiling to 8 above floor"},
        {55, "S1 Raise floor<C", "S1 Raise floor to 8 below Ne. ceiling"},
        {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
        {78, "?? UNKNOWN", "?? UNKNOWN ?"},
        {85, "?? UNKNOWN", "?? UNKNOWN ?"},
        {99, "?? UNKNOWN", "?? UNKNOWN ?"},
        {100, "?? UNKNOWN", "?? UNKNOWN ?"},
        {105, "?? UNKNOWN", "?? UNKNOWN ?"},
        {-1, "?? UNKNOWN", "?? UNKNOWN ?"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(LineDefTypeBrief(c.type), c.brief) << "type " << c.type;
        EXPECT_STREQ(LineDefTypeFull(c.type), c.full) << "type " << c.type;
    }
}

// The row has nine places, highest bit first. A clear bit gives one dash and a set bit its
// abbreviation, so the row grows as bits are set: 6 gives six dashes, "2S", "Mo" and a dash, 11
// characters. Beyond 13 characters it is cut there and ends in "|". The text names only the
// highest set bit of the nine, so 6 reads as two-sided.
TEST(LineDefFlags, AbbreviationRowAndHighestBitText) {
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
    // Bits above 256 have no place in either form: 512 reads like 0, and -1 like 511.
    for (const auto& c : cases) {
        EXPECT_STREQ(LineDefFlagsAbbrev(c.flags), c.abbrev) << "flags " << c.flags;
        EXPECT_STREQ(LineDefFlagText(c.flags), c.text) << "flags " << c.flags;
    }
}

TEST(SectorTypes, KnownTypesAndTheWarningForTheRest) {
    const struct {
        int16_t type;
        const char* brief;
        const char* full;
    } cases[] = {
        {0, "Normal", "Normal"},
        {4, "-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
        {6, "DO NOT USE!", "DO NOT USE!"},
        {7, "-5% health", "-2/5% health (acid floor)"},
        {10, "Unknown ???", "Unknown ??? (ceiling goes down)"},
        {11, "-20% & end lev", "-10/20% health and end level when health <= 10%"},
        {14, "Unknown ???", "Unknown ???"},
        {15, "DO NOT USE!", "DO NOT USE!"},
        {16, "-20% health", "-10/20% health"},
        {17, "DO NOT USE!", "DO NOT USE!"},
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
        // "-20% & end lev" uses all 14 characters.
        EXPECT_LE(strlen(brief), 14u) << "type " << type;
        known += strcmp(brief, "DO NOT USE!") != 0;
    }
    // The 17 numbers from 0 to 16, less 6 and 15.
    EXPECT_EQ(known, 15);
}
