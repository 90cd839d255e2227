// Thing type vocabulary: the names, classes, map colours and radii of the game's Thing types.
#include "names/things.h"
#include "names/type_table.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "base/settings.h"
#include "names/game.h"

namespace {

// Answers what a Thing type number means for the game being edited: its label, map colour and
// radius, and whether it is known at all. These queries all go through FindThingType, which
// searches the common table first and then, if the current game allows it, the small table of
// added Things; a miss becomes a fallback value in the caller. The menu classes are separate
// hand-ordered lists of type numbers that carry no names, so a type added to a list needs a table
// row too. Angle and skill flag texts are worked out without the tables.
struct ThingTypeInfo {
    int16_t type;
    // A string literal, so a pointer handed out by ThingTypeLabel for a known type stays valid for
    // the whole run.
    const char* name;
    int16_t colour;    // normal colour set: follows the class
    int16_t altColour; // alternate colour set: finer groups
    int16_t radius;
};

// Sorted by type number for the look-ups.
constexpr ThingTypeInfo thingTypes[] = {
    {1, "Player 1 Start", 2, 2, 16},
    {2, "Player 2 Start", 2, 2, 16},
    {3, "Player 3 Start", 2, 2, 16},
    {4, "Player 4 Start", 2, 2, 16},
    {5, "Blue KeyCard", 10, 5, 20},
    {6, "Yellow KeyCard", 10, 5, 20},
    {7, "Spider Mastermind", 12, 12, 128},
    {8, "Backpack", 6, 13, 20},
    {9, "Shotgun Guy", 12, 4, 20},
    {10, "Guts and Bones", 15, 6, 20},
    {11, "DEATHMATCH Start", 2, 10, 16},
    {12, "Guts and Bones 2", 15, 6, 20},
    {13, "Red KeyCard", 10, 5, 20},
    {14, "Teleport exit", 15, 14, 20},
    {15, "Dead Player (Green)", 15, 6, 20},
    {16, "Cyber Demon", 12, 12, 40},
    {17, "Energy Pack", 6, 11, 20},
    {18, "Dead Zombieman", 15, 6, 20},
    {19, "Dead Shotgun Guy", 15, 6, 20},
    {20, "Dead Imp", 15, 6, 20},
    {21, "Dead Demon", 15, 6, 20},
    {22, "Dead CacoDemon", 15, 6, 20},
    {23, "Dead Lost Soul", 15, 6, 20},
    {24, "Pool of Blood", 15, 6, 20},
    {25, "Impaled body", 15, 6, 16},
    {26, "Twitching Impaled Body", 15, 6, 16},
    {27, "Pole with Skull", 15, 6, 16},
    {28, "Skewer with Heads", 15, 6, 16},
    {29, "Pile of Skulls", 15, 6, 16},
    {30, "Tall Green Pillar", 15, 6, 16},
    {31, "Short Green Pillar", 15, 6, 16},
    {32, "Tall Red Pillar", 15, 6, 16},
    {33, "Short Red Pillar", 15, 6, 16},
    {34, "Candle", 15, 6, 20},
    {35, "Candelabra", 15, 6, 16},
    {36, "Pillar w/Heart", 15, 6, 16},
    {37, "Red Pillar w/Skull", 15, 6, 16},
    {38, "Red Skull Key", 10, 13, 20},
    {39, "Yellow Skull Key", 10, 13, 20},
    {40, "Blue Skull Key", 10, 13, 20},
    {41, "Eye in Symbol", 15, 6, 16},
    {42, "Skulls in Flames", 15, 6, 16},
    {43, "Grey Tree", 15, 6, 16},
    {44, "Tall Blue Torch", 15, 6, 16},
    {45, "Tall Green Torch", 15, 6, 16},
    {46, "Tall Red Torch", 15, 6, 16},
    {47, "Brown Stub", 15, 6, 16},
    {48, "Technical Column", 15, 6, 16},
    {49, "Swaying Body", 15, 6, 16},
    {50, "Hanging Arms Out", 15, 6, 16},
    {51, "One-legged Body", 15, 6, 16},
    {52, "Hanging Torso", 15, 6, 16},
    {53, "Hanging Leg", 15, 6, 16},
    {54, "Tall Brown Tree", 15, 6, 32},
    {55, "Short Blue Torch", 15, 6, 16},
    {56, "Short Green Torch", 15, 6, 16},
    {57, "Short Red Torch", 15, 6, 16},
    {58, "Spector", 12, 4, 30},
    {59, "Hanging Arms Out 2", 15, 6, 20},
    {60, "Hanging Torso 2", 15, 6, 20},
    {61, "One-legged Body 2", 15, 6, 20},
    {62, "Hanging Leg 2", 15, 6, 20},
    {63, "Swaying Body 2", 15, 6, 20},
    {64, "Arch-Vile", 12, 12, 20},
    {65, "Heavy Weapon Dude", 12, 4, 20},
    {66, "Revenant", 12, 12, 20},
    {67, "Mancubus", 12, 12, 48},
    {68, "Arachnotron", 12, 12, 64},
    {69, "Hell Knight", 12, 12, 24},
    {70, "Burning Barrel", 15, 6, 16},
    {71, "Pain Elemental", 12, 12, 31},
    {72, "Hanging KEEN", 15, 14, 16},
    {73, "Victim, Guts Removed", 15, 6, 16},
    {74, "Victim, No Guts/Brain", 15, 6, 16},
    {75, "Torso, Looking Down", 15, 6, 16},
    {76, "Torso, Open Skull", 15, 6, 16},
    {77, "Torso, Looking Up", 15, 6, 16},
    {78, "Torso, Brain Removed", 15, 6, 16},
    {79, "Pool of Blood 2", 15, 6, 20},
    {80, "Pool of Blood (small)", 15, 6, 20},
    {81, "Pool of Brains", 15, 6, 20},
    {82, "Super Shotgun", 6, 1, 20},
    {83, "Mega Sphere", 10, 13, 20},
    {84, "Wolfenstein Soldier", 12, 4, 20},
    {85, "Large Lamp", 15, 6, 16},
    {86, "Medium Lamp", 15, 6, 16},
    {87, "Final Enemy Target", 15, 14, 20},
    {88, "Final Enemy", 15, 14, 16},
    {89, "Final Enemy Shot", 15, 14, 20},
    {2001, "Shotgun", 6, 1, 20},
    {2002, "Chaingun", 6, 1, 20},
    {2003, "Rocket Launcher", 6, 9, 20},
    {2004, "Plasma Gun", 6, 9, 20},
    {2005, "Chainsaw", 6, 1, 20},
    {2006, "BFG9000", 6, 9, 20},
    {2007, "Ammo Clip", 6, 3, 20},
    {2008, "Shells", 6, 3, 20},
    {2010, "Rocket", 6, 3, 20},
    {2011, "Stim Pack", 10, 3, 20},
    {2012, "Medical Kit", 10, 11, 20},
    {2013, "Soul Sphere", 10, 13, 20},
    {2014, "Health Potion", 10, 5, 20},
    {2015, "Armour Helmet", 10, 5, 20},
    {2018, "Green Armour", 10, 3, 20},
    {2019, "Blue Armour", 10, 11, 20},
    {2022, "Invulnerability", 10, 13, 20},
    {2023, "Berserk Pack", 10, 13, 20},
    {2024, "Blur Sphere", 10, 13, 20},
    {2025, "Radiation Suit", 10, 13, 20},
    {2026, "Computer Map", 10, 13, 20},
    {2028, "Small Lamp", 15, 6, 16},
    {2035, "Barrel", 15, 14, 10},
    {2045, "Lite Amp. Goggles", 10, 13, 20},
    {2046, "Box of Rockets", 6, 11, 20},
    {2047, "Energy Cell", 6, 3, 20},
    {2048, "Box of Ammo", 6, 11, 20},
    {2049, "Box of Shells", 6, 11, 20},
    {3001, "Imp", 12, 4, 20},
    {3002, "Demon", 12, 4, 30},
    {3003, "Baron of Hell", 12, 12, 24},
    {3004, "Zombieman", 12, 4, 20},
    {3005, "Cacodemon", 12, 12, 31},
    {3006, "Lost Soul", 12, 4, 16},
};
// The Things that Boom (the point pusher and puller) and MBF (the helper dog) add.
constexpr ThingTypeInfo boomThingTypes[] = {
    {888, "Helper Dog", 12, 4, 16},
    {5001, "Point Pusher", 15, 14, 16},
    {5002, "Point Puller", 15, 14, 16},
};
// FindRowOfType does a binary search, so a row out of order could be missed without any error;
// this stops the build instead.
static_assert(SortedByType(boomThingTypes));
// Singled out because its row shares a table with the Boom Things but is valid in fewer games than
// they are.
constexpr int16_t kHelperDog = 888;
// The same number as the normal colour of decorations, so an unknown Thing is drawn like one of
// them in that set.
constexpr int16_t unknownColour = 15;
constexpr int16_t unknownRadius = 16;

// Equal neighbours pass this check: of two rows with the same number the search returns the first,
// and the second is never found.
static_assert(SortedByType(thingTypes));

// This list and those below are in menu order, not number order, and are never searched. They need
// static storage because the classes keep pointers to them rather than copies.
constexpr int16_t playerTypes[] = {1, 2, 3, 4, 11};
constexpr int16_t enemyTypes[] = {9,    3004, 65, 3001, 3002, 58, 3006, 3005, 69,
                                  3003, 68,   71, 66,   67,   64, 7,    16,   84};
constexpr int16_t weaponTypes[] = {2001, 82,   2002, 2003, 2004, 2005, 2008, 2007,
                                   2010, 2047, 2006, 2049, 2048, 2046, 17,   8};
constexpr int16_t bonusTypes[] = {13,   6,    5,    38, 39,   40,   2015, 2018, 2019, 2014,
                                  2011, 2012, 2013, 83, 2024, 2026, 2025, 2045, 2023, 2022};
constexpr int16_t decorationTypes[] = {2035, 48, 30, 32, 31, 33, 36, 37, 41, 47, 43, 54};
constexpr int16_t lightSourceTypes[] = {34, 2028, 86, 85, 35, 44, 45, 46, 55, 56, 57, 70};
constexpr int16_t deadBodyTypes[] = {15, 18, 19, 20, 21, 22, 10, 12, 24,
                                     79, 80, 27, 28, 29, 25, 26, 42, 81};
constexpr int16_t hangingBodyTypes[] = {49, 50, 51, 52, 53, 63, 59, 61,
                                        60, 62, 73, 74, 75, 76, 78, 77};
constexpr int16_t specialTypes[] = {14, 72, 88, 89, 87};
constexpr int16_t boomTypes[] = {5001, 5002};
// Repeats the two Boom types because this list replaces boomTypes in the menu instead of adding to
// it. The dog belongs here alone, matching the test in FindThingType; in the Boom list it would be
// offered but labelled unknown.
constexpr int16_t mbf21Types[] = {5001, 5002, 888};

// The row of a type in the current game's vocabulary, or null.
const ThingTypeInfo* FindThingType(int16_t type) {
    // The common rows hold for every game, so they are tried before the game is asked about.
    if (const ThingTypeInfo* info = FindRowOfType(thingTypes, type)) return info;
    // The dog needs its own test since BoomFeatures() alone would let it through: under plain
    // Boom, 888 gives null while 5001 is still found.
    if (!BoomFeatures() || (type == kHelperDog && CurrentGame() != GAME_MBF21)) return nullptr;
    return FindRowOfType(boomThingTypes, type);
}

} // namespace

// Namespace-scope constants are local to their file by default; the extern declarations in
// things.h are what make these visible to other files.
const ThingClass thingClasses[] = {
    MakeTypeList<ThingClass>("Player", playerTypes),
    MakeTypeList<ThingClass>("Enemy", enemyTypes),
    MakeTypeList<ThingClass>("Weapon", weaponTypes),
    MakeTypeList<ThingClass>("Bonus", bonusTypes),
    MakeTypeList<ThingClass>("Decoration", decorationTypes),
    MakeTypeList<ThingClass>("Decoration (light sources)", lightSourceTypes),
    MakeTypeList<ThingClass>("Decoration (dead bodies)", deadBodyTypes),
    MakeTypeList<ThingClass>("Decoration (hanging bodies)", hangingBodyTypes),
    MakeTypeList<ThingClass>("Special...", specialTypes),
};
// The header declares the array without a size, so other files can learn its length only from
// here.
const int16_t thingClassCount = int16_t(std::size(thingClasses));
const ThingClass boomThingClass = MakeTypeList<ThingClass>("Boom...", boomTypes);
const ThingClass mbf21ThingClass = MakeTypeList<ThingClass>("Boom & MBF...", mbf21Types);

// For an unknown type the text sits in one static buffer that the next unknown type overwrites, so
// copy it before asking again. Type 99 gives "<UNKNOWN 0099>"; the longest case, -32768, takes 17
// bytes with its terminator.
const char* ThingTypeLabel(int16_t type) {
    static char unknown[24];
    if (const ThingTypeInfo* info = FindThingType(type)) return info->name;
    snprintf(unknown, sizeof unknown, "<UNKNOWN %04d>", type);
    return unknown;
}

// The setting is read on each call, so a change shows at the next drawing. Type 9 gives 12 in the
// normal set and 4 in the alternate one; an unknown type gives the same colour in both.
int16_t ThingMapColour(int16_t type) {
    const ThingTypeInfo* info = FindThingType(type);
    if (!info) return unknownColour;
    return settings.color2 ? info->altColour : info->colour;
}

// Never fails: an unknown type still gets a usable size, 16.
int16_t ThingMapRadius(int16_t type) {
    const ThingTypeInfo* info = FindThingType(type);
    return info ? info->radius : unknownRadius;
}

bool ThingTypeKnown(int16_t type) {
    return FindThingType(type) != nullptr;
}

const char* AngleLabel(int16_t angle) {
    static const char* const names[] = {"East", "NorthEast", "North", "NorthWest",
                                        "West", "SouthWest", "South", "SouthEast"};
    // Both range tests are needed beside the remainder test, because -45 and 360 are multiples of
    // 45 too and would index outside the eight names. 135 passes and gives entry 3, "NorthWest".
    if (angle < 0 || angle > 315 || angle % 45 != 0) return "<ILLEGAL ANGLE>";
    return names[angle / 45];
}

// Returns a static buffer that the next call overwrites. Each word brings its own trailing space,
// so 7 gives "D12 D3 D45 " and no known bit gives an empty string.
const char* SkillFlagsText(int16_t whenAppears) {
    static const struct {
        int16_t bit;
        const char* word;
        // Compared with <= below, so the GameFormat values must ascend from DOOM II through Boom
        // to MBF21.
        GameFormat since;
    } words[] = {{1, "D12 ", GAME_DOOM2},    {2, "D3 ", GAME_DOOM2},      {4, "D45 ", GAME_DOOM2},
                 {8, "Deaf ", GAME_DOOM2},   {16, "Multi ", GAME_DOOM2},  {32, "NoDM ", GAME_BOOM},
                 {64, "NoCoop ", GAME_BOOM}, {128, "Friend ", GAME_MBF21}};
    // All eight words together take 41 characters plus the terminator. strcat checks no bounds, so
    // enlarge this when adding words.
    static char text[48];
    // The buffer keeps the previous call's text, and strcat would append to it without this reset.
    text[0] = '\0';
    // Table order fixes word order. A set bit that the current game lacks is left out silently: 39
    // shows NoDM under Boom but only the three skill words under DOOM II.
    for (const auto& w : words)
        if (w.since <= CurrentGame() && (whenAppears & w.bit)) strcat(text, w.word);
    return text;
}
