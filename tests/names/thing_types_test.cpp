// The Thing type vocabulary against the game's table: classes, names, colours, radii and words.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/settings.h"
#include "names/things.h"

namespace {

// Saves the global settings.color2 when made and writes it back when it goes out of scope, so a
// test can switch colour sets without changing what later tests see, even if an assertion returns
// early.
struct ColourSetGuard {
    int16_t saved = settings.color2;
    ~ColourSetGuard() { settings.color2 = saved; }
};

// One expected class. The two names pin the labels of the first and last entries of types, so the
// label table is checked at both ends of each class without listing all of it.
struct ClassRow {
    const char* title;
    std::vector<int16_t> types;
    const char* firstName;
    const char* lastName;
};

// Rows stand in the order of thingClasses, because the test pairs them by index. A type added to
// the game's table must be added here at the same position, and the totals 122 and 123 further
// down change with it.
const ClassRow classRows[] = {
    {"Player", {1, 2, 3, 4, 11}, "Player 1 Start", "DEATHMATCH Start"},
    {"Enemy",
     {9, 3004, 65, 3001, 3002, 58, 3006, 3005, 69, 3003, 68, 71, 66, 67, 64, 7, 16, 84},
     "Shotgun Guy",
     "Wolfenstein Soldier"},
    {"Weapon",
     {2001, 82, 2002, 2003, 2004, 2005, 2008, 2007, 2010, 2047, 2006, 2049, 2048, 2046, 17, 8},
     "Shotgun",
     "Backpack"},
    {"Bonus",
     {13,   6,    5,    38, 39,   40,   2015, 2018, 2019, 2014,
      2011, 2012, 2013, 83, 2024, 2026, 2025, 2045, 2023, 2022},
     "Red KeyCard",
     "Invulnerability"},
    {"Decoration", {2035, 48, 30, 32, 31, 33, 36, 37, 41, 47, 43, 54}, "Barrel", "Tall Brown Tree"},
    {"Decoration (light sources)",
     {34, 2028, 86, 85, 35, 44, 45, 46, 55, 56, 57, 70},
     "Candle",
     "Burning Barrel"},
    {"Decoration (dead bodies)",
     {15, 18, 19, 20, 21, 22, 10, 12, 24, 79, 80, 27, 28, 29, 25, 26, 42, 81},
     "Dead Player (Green)",
     "Pool of Brains"},
    {"Decoration (hanging bodies)",
     {49, 50, 51, 52, 53, 63, 59, 61, 60, 62, 73, 74, 75, 76, 78, 77},
     "Swaying Body",
     "Torso, Looking Up"},
    {"Special...", {14, 72, 88, 89, 87}, "Teleport exit", "Final Enemy Target"},
};

// Compares just the nine characters of the prefix, so the number formatted after it does not
// matter.
bool IsUnknownName(int16_t type) {
    return strncmp(ThingTypeLabel(type), "<UNKNOWN ", 9) == 0;
}

} // namespace

TEST(ThingClasses, MatchTheMenuTitlesMembersAndOrder) {
    // A fatal check, because the loop below indexes classRows up to thingClassCount.
    ASSERT_EQ(thingClassCount, int16_t(std::size(classRows)));
    for (int i = 0; i < thingClassCount; i++) {
        const ThingClass& c = thingClasses[i];
        const ClassRow& row = classRows[i];
        EXPECT_STREQ(c.title, row.title) << "class " << i;
        // Copying the counted array into a vector lets one comparison cover length, members and
        // order.
        std::vector<int16_t> types(c.types, c.types + c.count);
        EXPECT_EQ(types, row.types) << "members of " << row.title;
        // An empty class has no first or last member: count - 1 would index before the array.
        if (c.count == 0) continue;
        EXPECT_STREQ(ThingTypeLabel(c.types[0]), row.firstName) << row.title;
        EXPECT_STREQ(ThingTypeLabel(c.types[c.count - 1]), row.lastName) << row.title;
    }
}

TEST(ThingTypes, EveryClassMemberIsKnownOnceAndOnlyType23StandsOutside) {
    std::set<int16_t> seen;
    for (int i = 0; i < thingClassCount; i++)
        for (int j = 0; j < thingClasses[i].count; j++) {
            int16_t type = thingClasses[i].types[j];
            // One set serves all the classes, so insert reports a repeat across two classes as
            // well as one within a class.
            EXPECT_TRUE(seen.insert(type).second) << "type " << type << " listed twice";
            EXPECT_FALSE(IsUnknownName(type)) << "type " << type;
            EXPECT_LE(strlen(ThingTypeLabel(type)), 22u) << "type " << type;
        }
    // The rows above add up to this: 5 + 18 + 16 + 20 + 12 + 12 + 18 + 16 + 5 = 122. Type 23 has a
    // label but no class, which makes the 123 known numbers counted below.
    EXPECT_EQ(seen.size(), 122u);
    EXPECT_EQ(seen.count(23), 0u);
    EXPECT_STREQ(ThingTypeLabel(23), "Dead Lost Soul");
    // 123 known numbers in all: nothing else between 0 and 4000 has a name.
    int known = 0;
    // The range begins below zero so that a negative number which gained a name would also upset
    // the count.
    for (int type = -100; type <= 4000; type++)
        known += !IsUnknownName(int16_t(type));
    EXPECT_EQ(known, 123);
}

TEST(ThingTypes, UnknownTypesGetTheFormattedNameWhiteAndRadius16) {
    ColourSetGuard guard;
    // The number is padded with zeros to four characters, and a minus sign takes one of them: -5
    // gives -005. A longer number is kept whole, as -32768 shows.
    const struct {
        int16_t type;
        const char* name;
    } cases[] = {{0, "<UNKNOWN 0000>"},
                 {90, "<UNKNOWN 0090>"},
                 {4000, "<UNKNOWN 4000>"},
                 {-5, "<UNKNOWN -005>"},
                 {-32768, "<UNKNOWN -32768>"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(ThingTypeLabel(c.type), c.name) << "type " << c.type;
        // The fallback colour must not depend on the colour set, so both are tried.
        for (int16_t set : {0, 1}) {
            settings.color2 = set;
            EXPECT_EQ(ThingMapColour(c.type), 15) << "type " << c.type << " colour set " << set;
        }
        EXPECT_EQ(ThingMapRadius(c.type), 16) << "type " << c.type;
    }
}

TEST(ThingTypes, ColoursInBothSetsAndRadii) {
    ColourSetGuard guard;
    // The normal colour goes by class but the alternate one need not: 1, 4 and 11 are all in the
    // Player class and share normal colour 2, yet in the alternate set 11 has 10 while the others
    // keep 2.
    const struct {
        int16_t type;
        int16_t normal, alternate, radius;
    } cases[] = {
        {1, 2, 2, 16},      {4, 2, 2, 16},      {11, 2, 10, 16},    {9, 12, 4, 20},
        {3006, 12, 4, 16},  {7, 12, 12, 128},   {16, 12, 12, 40},   {67, 12, 12, 48},
        {68, 12, 12, 64},   {3003, 12, 12, 24}, {58, 12, 4, 30},    {3002, 12, 4, 30},
        {84, 12, 4, 20},    {82, 6, 1, 20},     {2006, 6, 9, 20},   {2047, 6, 3, 20},
        {17, 6, 11, 20},    {8, 6, 13, 20},     {2013, 10, 13, 20}, {13, 10, 5, 20},
        {2019, 10, 11, 20}, {2022, 10, 13, 20}, {2035, 15, 14, 10}, {54, 15, 6, 32},
        {23, 15, 6, 20},    {2028, 15, 6, 16},  {72, 15, 14, 16},   {87, 15, 14, 20},
        {78, 15, 6, 16},    {77, 15, 6, 16},    {81, 15, 6, 20},    {14, 15, 14, 20},
    };
    for (const auto& c : cases) {
        // The colour set is a global and not an argument, so it must be set before each call. The
        // radius is looked up once, with the alternate set still on.
        settings.color2 = 0;
        EXPECT_EQ(ThingMapColour(c.type), c.normal) << "type " << c.type << " normal set";
        settings.color2 = 1;
        EXPECT_EQ(ThingMapColour(c.type), c.alternate) << "type " << c.type << " alternate set";
        EXPECT_EQ(ThingMapRadius(c.type), c.radius) << "type " << c.type;
    }
}

TEST(ThingTypes, NormalColourFollowsTheClassForEveryMember) {
    ColourSetGuard guard;
    settings.color2 = 0;
    // Indexed like thingClasses: Player 2, Enemy 12, Weapon 6, Bonus 10, then 15 for the four
    // Decoration classes and Special. A new class needs an entry here too.
    const int16_t classColour[] = {2, 12, 6, 10, 15, 15, 15, 15, 15};
    for (int i = 0; i < thingClassCount; i++) {
        for (int j = 0; j < thingClasses[i].count; j++) {
            EXPECT_EQ(ThingMapColour(thingClasses[i].types[j]), classColour[i])
                << "type " << thingClasses[i].types[j] << " in " << thingClasses[i].title;
        }
    }
}

TEST(ThingTypes, BarrelHasTheOnlyRadiusBelow16) {
    // Unknown numbers are in this range as well; their radius of exactly 16 passes because the
    // bound is inclusive.
    for (int type = -1; type <= 4000; type++) {
        if (type == 2035) continue;
        EXPECT_GE(ThingMapRadius(int16_t(type)), 16) << "type " << type;
    }
}

TEST(AngleLabel, NamesTheEightCompassAnglesOnly) {
    // Angles are matched exactly, neither rounded nor wrapped: 46 does not become NorthEast, 360
    // is not taken as 0, nor -45 as 315.
    const struct {
        int16_t angle;
        const char* name;
    } cases[] = {{0, "East"},
                 {45, "NorthEast"},
                 {90, "North"},
                 {135, "NorthWest"},
                 {180, "West"},
                 {225, "SouthWest"},
                 {270, "South"},
                 {315, "SouthEast"},
                 {46, "<ILLEGAL ANGLE>"},
                 {-45, "<ILLEGAL ANGLE>"},
                 {360, "<ILLEGAL ANGLE>"},
                 {1, "<ILLEGAL ANGLE>"},
                 {-32768, "<ILLEGAL ANGLE>"}};
    for (const auto& c : cases)
        EXPECT_STREQ(AngleLabel(c.angle), c.name) << "angle " << c.angle;
}

TEST(SkillFlagsText, ConcatenatesTheWordsOfTheSetBits) {
    // Bits 1, 2, 4, 8 and 16 give D12, D3, D45, Deaf and Multi in that order, so 24 = 8 + 16 reads
    // "Deaf Multi ". Higher bits add nothing: 32 gives an empty text, and -1, with every bit set,
    // reads the same as 31.
    const struct {
        int16_t flags;
        const char* text;
    } cases[] = {{0, ""},
                 {1, "D12 "},
                 {5, "D12 D45 "},
                 {32, ""},
                 {24, "Deaf Multi "},
                 {31, "D12 D3 D45 Deaf Multi "},
                 {-1, "D12 D3 D45 Deaf Multi "},
                 {7, "D12 D3 D45 "}};
    for (const auto& c : cases)
        EXPECT_STREQ(SkillFlagsText(c.flags), c.text) << "flags " << c.flags;
    // Each word brings its own trailing space: 4 + 3 + 4 + 5 + 6 = 22 characters, the longest text
    // there can be.
    EXPECT_EQ(strlen(SkillFlagsText(31)), 22u);
}
