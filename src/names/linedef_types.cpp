// LineDef type names, brief and full, and the categories of the LineDef type menu.
#include <iterator>

#include "names/names.h"
#include "names/type_table.h"

namespace {

// Turns LineDef type numbers into short or long names and groups the numbers into the categories
// of the type menu. Both name functions search one constant table, and differ in the field they
// read and in the text they give for a number without a row. The category lists hold bare numbers,
// so the wording for their entries has to come from that table. Table and lists are kept
// separately: a new type needs a row to have a name, and a place in a list to belong to a
// category.
struct LineDefTypeInfo {
    // Key of the look-ups, not an index: numbers are skipped in the table, such as 78, 85, 99 and
    // 100.
    int16_t type;
    const char* brief; // null: the type has a full name only
    // Set in each row, so LineDefTypeFull can hand it on without the null test that brief needs.
    const char* full;
};

// Sorted by type number for the look-ups.
constexpr LineDefTypeInfo lineDefTypes[] = {
    {0, "-- Normal", "-- Normal"},
    {1, "DR Door", "DR Open door (closes after 6 seconds)"},
    {2, "W1 Open door (O)", "W1 Open door (stays open)"},
    {3, "W1 Close door", "W1 Close door"},
    {4, "W1 Open door", "W1 Open door (closes after 6 seconds)"},
    {5, "W1 Raise floor?C", "W1 Raise floor to match Ne. ceiling/highest floor ?"},
    {6, "W1 Fast crushing", "W1 Start crushing ceiling (Fast)"},
    {7, "S1 Raise stairs", "S1 Raise stairs (several sectors 0/999)"},
    {8, "W1 Raise stairs", "W1 Raise stairs (several sectors 0/999)"},
    {9, "S1 Lower+neigh.T", "S1 Lower floor, raise Ne. floor & match outer texture"},
    {10, "W1 Lower lift", "W1 Lower lift (rises after 3 seconds)"},
    {11, "S- End level", "S- End level, go to next level"},
    {12, "W1 Lights max. N", "W1 Light level goes to maximum Ne. light level"},
    {13, "W1 Lights on!", "W1 Light level goes to 255"},
    {14, "S1 Raise floor>N", "S1 Raise floor to 64 above Ne. floor"},
    {15, "S1 Raise flr32 T", "S1 Raise floor up 32 and match Ne. texture and type"},
    {16, "W1 Close door 30", "W1 Close door for 30 seconds"},
    {17, "W? Blink light", "W? Start blinking lights"},
    {18, "S1 Raise floor N", "S1 Raise floor to match Ne. floor"},
    {19, "W1 Lower floor N", "W1 Lower floor to match Ne. floor"},
    {20, "S1 Raise floor T", "S1 Raise floor to match Ne. floor, texture and type"},
    {21, "S1 Lower floor<C", "S1 Lower floor for 3 seconds, then raise up to Ne. ceiling"},
    {22, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type"},
    {23, "S1 Lower floor<?", "S1 Lower floor to match lowest Ne. floor ?"},
    {24, "G1 Raise floor C", "G1 Raise floor to match Ne. ceiling"},
    {25, "W1 Crushing ceil", "W1 Start crushing ceiling (Slow)"},
    {26, "DR Blue door", "DR Open door (closes after 6 seconds), Blue key"},
    {27, "DR Yellow door", "DR Open door (closes after 6 seconds), Yellow key"},
    {28, "DR Red door", "DR Open door (closes after 6 seconds), Red key"},
    {29, "S1 Open door", "S1 Open door (closes after 6 seconds)"},
    {30, "W1 Raise floor>?", "W1 Raise floor to 100-128 above Ne. floor ?"},
    {31, "D1 Door (stay O)", "D1 Open door (stays open)"},
    {32, "D1 Blue door O", "D1 Open door (stays open), Blue key"},
    {33, "D1 Red door O", "D1 Open door (stays open), Red key"},
    {34, "D1 Yellow door O", "D1 Open door (stays open), Yellow key"},
    {35, "W1 Lights out!", "W1 Light level goes to 0"},
    {36, "W1 Lower floor>N", "W1 Lower floor to 8 above Ne. floor"},
    {37, "W1 Lower floor T", "W1 Lower floor to match Ne. floor, texture and type"},
    {38, "W1 Lower floor", "W1 Lower floor to match Ne. floor ?"},
    {39, "W1 Teleport", "W1 Teleport to another sector"},
    {40, "W1 Raise ceiling", "W1 Raise ceiling to match Ne. ceiling"},
    {41, "S1 Lower ceiling", "S1 Lower ceiling to floor"},
    {42, "SR Close door", "SR Close door"},
    {43, "SR Lower ceiling", "SR Lower ceiling to floor"},
    {44, "W1 Lower ceil. >", "W1 Lower ceiling to 8 above floor"},
    {45, "SR Raise floor N", "SR Lower floor to match Ne. floor"},
    {46, "G1 Shoot to open", "G1 Open door (stays open), when shot"},
    {47, "G1 Raise floor T", "G1 Raise floor to match Ne. floor, texture and type ?"},
    {48, "-- Animated wall", "-- Animated wall (scrolls horizontally)"},
    {49, "S1 Lower ceil. >", "S1 Lower ceiling to 8 above floor"},
    {50, "S1 Open door (O)", "S1 Open door (stays open) ?"},
    {51, "S- Secret level", "S- End level, go to secret level"},
    {52, "W- End level", "W- End level, go to next level"},
    {53, "W1 Moving floor", "W1 Start moving floor (up/down every 5 seconds)"},
    {54, "W1 Stop Moving f", "W1 Stop moving floor"},
    {55, "S1 Raise floor<C", "S1 Raise floor to 8 below Ne. ceiling"},
    {56, "W1 Raise floor<C", "W1 Raise floor to 8 below Ne. ceiling"},
    {57, "W1 Stop crushing", "W1 Stop crushing ceiling"},
    {58, "W1 Raise floor32", "W1 Raise floor up 32"},
    {59, "W1 Raise floor>T", "W1 Raise floor up 8 and match Ne. texture and type"},
    {60, "SR Lower floor N", "SR Lower floor to match Ne. floor ?"},
    {61, "SR Open door (O)", "SR Open door (stays open)"},
    {62, "SR Lower lift", "SR Lower lift (rises after 3 seconds)"},
    {63, "SR Open door", "SR Open door (closes after 6 seconds)"},
    {64, "SR Raise floor C", "SR Raise floor to match Ne. ceiling"},
    {65, "SR Raise floor<C", "SR Raise floor to 8 below Ne. ceiling"},
    {66, "SR Raise flr16 T", "SR Raise floor up 16 and match Ne. texture and type"},
    {67, "SR Raise flr32 T", "SR Raise floor up 32 and match Ne. texture and type"},
    {68, "S? Lower floor T", "S? Lower floor to match Ne. floor, texture and type"},
    {69, "SR Raise floor N", "SR Raise floor to match Ne. floor"},
    {70, "SR Lower floor>N", "SR Lower floor to 8 above Ne. floor"},
    {71, "S1 Lower floor>N", "S1 Lower floor to 8 above Ne. floor"},
    {72, nullptr, "WR Lower ceiling to 8 above floor"},
    {73, "WR Crushing ceil", "WR Start crushing ceiling (Slow)"},
    {74, "WR Stop crushing", "WR Stop crushing ceiling"},
    {75, "WR Close door", "WR Close door"},
    {76, "WR Close door 30", "WR Close door for 30 seconds"},
    {77, "WR Fast crushing", "WR Start crushing ceiling (Fast)"},
    {79, "WR Lights out!", "WR Light level goes to 0"},
    {80, "WR Lights max. N", "WR Light level goes to maximum Ne. light level"},
    {81, "WR Lights on!", "WR Light level goes to 255"},
    {82, "WR Lower floor N", "WR Lower floor to match Ne. floor"},
    {83, "WR Lower fl.maxN", "WR Lower floor to match Ne. floor ?"},
    {84, "WR Lower fl.minN", "WR Lower floor to match lowest Ne. floor ?"},
    {86, "WR Open door (O)", "WR Open door (stays open)"},
    {87, "WR Moving floor", "WR Start moving floor (up/down every 5 seconds)"},
    {88, "WR Lower lift", "WR Lower lift (rises after 3 seconds)"},
    {89, "WR Stop moving f", "WR Stop moving floor"},
    {90, "WR Open door", "WR Open door (closes after 6 seconds)"},
    {91, "WR Raise floor C", "WR Raise floor to match Ne. ceiling"},
    {92, "WR Raise floor24", "WR Raise floor up 24"},
    {93, "WR Raise flr.24T", "WR Raise floor up 24 and match Ne. texture and type"},
    {94, "WR Raise floor<C", "WR Raise floor to 8 below Ne. ceiling"},
    {95, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type ?"},
    {96, "WR Raise floor72", "WR Raise floor up 72"},
    {97, "WR Teleport", "WR Teleport to another sector"},
    {98, "WR Lower floor >", "WR Lower floor to 8 above Ne. floor"},
    {101, "S1 Raise floor C", "S1 Raise floor to match Ne. ceiling"},
    {102, "S? Lower floor", "S? Lower floor to match Ne. floor"},
    {103, "S1 Open Door (O)", "S1 Open door (stays open) ?"},
    {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
};

// Stops the build when a row is out of order, because the look-ups count on ascending numbers. A
// new row goes in its numeric place, not at the end: one for 78 would stand between 77 and 79.
static_assert(SortedByType(lineDefTypes));

// Grouped by effect, not by number: doors that close again (1 up to 4 in the list), doors that
// stay open (31 up to 46), closing doors (42, 75, 3), then the 30-second ones (76, 16). Each
// number here needs a row in the table, or both look-ups give their unknown text for it.
constexpr int16_t doorTypes[] = {1,  26,  27, 28, 63, 29, 90, 4,  31, 32, 34, 33,
                                 61, 103, 50, 86, 2,  46, 42, 75, 3,  76, 16};
// Lowering to the floor comes first, then to 8 above it, then the one raising type, 40. Type 72
// has a null brief name, so only LineDefTypeFull names it.
constexpr int16_t ceilingTypes[] = {43, 41, 72, 44, 40};
// Ordered by where the floor stops: at or above the neighbouring floor, then up by a fixed amount,
// then at the ceiling (64, 101, 91, 24), then 8 below it (65, 94, 56).
constexpr int16_t raiseFloorTypes[] = {69, 18, 20, 22, 95, 47, 5,   14, 30, 93, 59, 66,
                                       67, 15, 92, 58, 96, 64, 101, 91, 24, 65, 94, 56};
// Types that stop level with the neighbouring floor lead, followed by those stopping 8 above it
// (70, 71, 98, 36). Those that also change the texture, or raise something afterwards, come last.
constexpr int16_t lowerFloorTypes[] = {45, 60, 102, 82, 83, 19, 38, 70, 71,
                                       98, 36, 23,  84, 68, 37, 9,  21};
// Crushing ceilings (77 up to 57) and stairs (7, 8) are filed here too, not under ceilings or
// raised floors. Where a WR and a W1 type do the same, WR stands first.
constexpr int16_t liftTypes[] = {62, 88, 10, 77, 6, 73, 74, 57, 87, 53, 89, 54, 7, 8};
// Level exits, teleports and light changes, with the animated wall in front. Type 0, the normal
// line, is in no category at all, though it has a row and so a name.
constexpr int16_t specialTypes[] = {48, 11, 52, 51, 97, 39, 81, 13, 79, 35, 80, 12, 104, 17};

} // namespace

// The extern declaration in names.h gives this const array external linkage; without it the array
// would be private to this file. The lists above have static storage, so the pointers in the
// entries hold for the whole run.
const LineDefCategory lineDefCategories[] = {
    MakeTypeList<LineDefCategory>("Doors...", doorTypes),
    MakeTypeList<LineDefCategory>("Ceilings...", ceilingTypes),
    MakeTypeList<LineDefCategory>("Floors (raise)...", raiseFloorTypes),
    MakeTypeList<LineDefCategory>("Floors (lower)...", lowerFloorTypes),
    MakeTypeList<LineDefCategory>("Lifts & Moving things...", liftTypes),
    MakeTypeList<LineDefCategory>("Special...", specialTypes),
};
// Other files see the array declared without a size and cannot measure it, so they need this
// count. It is 6 now and follows by itself when a category is added.
const int16_t lineDefCategoryCount = int16_t(std::size(lineDefCategories));

// The result is a string literal, at most 16 characters long, which the caller must neither change
// nor free.
const char* LineDefTypeBrief(int16_t type) {
    const LineDefTypeInfo* info = FindRowOfType(lineDefTypes, type);
    // Two cases end in the same text: no row at all, as for 78, and a row with a null brief, as
    // for 72. The row pointer has to be tested before its field is read.
    return info && info->brief ? info->brief : "?? UNKNOWN";
}

// Differs from the brief look-up for type 72, which gets its real name here, and in the unknown
// text, which has one more question mark.
const char* LineDefTypeFull(int16_t type) {
    const LineDefTypeInfo* info = FindRowOfType(lineDefTypes, type);
    return info ? info->full : "?? UNKNOWN ?";
}
