// LineDef type names, brief and full, and the categories of the LineDef type menu.
#include <iterator>

#include "names/names.h"
#include "names/type_table.h"

namespace {

struct LineDefTypeInfo {
    int16_t type;
    const char* brief; // null: the type has a full name only
    const char* full;
};

// Sorted by type number for the look-ups.
constexpr LineDefTypeInfo lineDefTypes[] = {
    {0, "-- Normal", "-- Normal"},
    {1, "DR Door", "DR Open door (closes after 4 seconds)"},
    {2, "W1 Open door (O)", "W1 Open door (stays open)"},
    {3, "W1 Close door", "W1 Close door"},
    {4, "W1 Open door", "W1 Open door (closes after 4 seconds)"},
    {5, "W1 Raise floor C", "W1 Raise floor to lowest Ne. ceiling"},
    {6, "W1 Fast crushing", "W1 Start crushing ceiling (Fast)"},
    {7, "S1 Raise stairs", "S1 Raise stairs (8 units a step, slow)"},
    {8, "W1 Raise stairs", "W1 Raise stairs (8 units a step, slow)"},
    {9, "S1 Lower+neigh.T", "S1 Lower floor, raise Ne. floor & match outer texture"},
    {10, "W1 Lower lift", "W1 Lower lift (rises after 3 seconds)"},
    {11, "S1 End level", "S1 End level, go to next level"},
    {12, "W1 Lights max. N", "W1 Light level goes to maximum Ne. light level"},
    {13, "W1 Lights on!", "W1 Light level goes to 255"},
    {14, "S1 Raise flr32 T", "S1 Raise floor up 32, take front Sector's texture"},
    {15, "S1 Raise flr24 T", "S1 Raise floor up 24, take front Sector's texture"},
    {16, "W1 Close door 30", "W1 Close door, open it again after 30 seconds"},
    {17, "W1 Blink light", "W1 Start blinking lights (every second)"},
    {18, "S1 Raise floor N", "S1 Raise floor to next higher Ne. floor"},
    {19, "W1 Lower fl.maxN", "W1 Lower floor to highest Ne. floor"},
    {20, "S1 Raise floor T", "S1 Raise floor to next Ne. floor; front texture, type 0"},
    {21, "S1 Lower lift", "S1 Lower lift (rises after 3 seconds)"},
    {22, "W1 Raise floor T", "W1 Raise floor to next Ne. floor; front texture, type 0"},
    {23, "S1 Lower fl.minN", "S1 Lower floor to lowest Ne. floor"},
    {24, "G1 Raise floor C", "G1 Raise floor to lowest Ne. ceiling"},
    {25, "W1 Crushing ceil", "W1 Start crushing ceiling (Slow)"},
    {26, "DR Blue door", "DR Open door (closes after 4 seconds), Blue key"},
    {27, "DR Yellow door", "DR Open door (closes after 4 seconds), Yellow key"},
    {28, "DR Red door", "DR Open door (closes after 4 seconds), Red key"},
    {29, "S1 Open door", "S1 Open door (closes after 4 seconds)"},
    {30, "W1 Raise flr tex", "W1 Raise floor by the shortest lower texture"},
    {31, "D1 Door (stay O)", "D1 Open door (stays open)"},
    {32, "D1 Blue door O", "D1 Open door (stays open), Blue key"},
    {33, "D1 Red door O", "D1 Open door (stays open), Red key"},
    {34, "D1 Yellow door O", "D1 Open door (stays open), Yellow key"},
    {35, "W1 Lights to 35", "W1 Light level goes to 35"},
    {36, "W1 Lower floor>N", "W1 Lower floor fast to 8 above highest Ne. floor"},
    {37, "W1 Lower minN T", "W1 Lower floor to lowest Ne. floor, its texture and type"},
    {38, "W1 Lower fl.minN", "W1 Lower floor to lowest Ne. floor"},
    {39, "W1 Teleport", "W1 Teleport to another sector"},
    {40, "W1 Raise ceiling", "W1 Raise ceiling to highest Ne. ceiling"},
    {41, "S1 Lower ceiling", "S1 Lower ceiling to floor"},
    {42, "SR Close door", "SR Close door"},
    {43, "SR Lower ceiling", "SR Lower ceiling to floor"},
    {44, "W1 Lower ceil. >", "W1 Lower ceiling to 8 above floor"},
    {45, "SR Lower fl.maxN", "SR Lower floor to highest Ne. floor"},
    {46, "GR Shoot to open", "GR Open door (stays open), when shot"},
    {47, "G1 Raise floor T", "G1 Raise floor to next Ne. floor; front texture, type 0"},
    {48, "-- Animated wall", "-- Animated wall (scrolls to the left)"},
    {49, "S1 Crushing ceil", "S1 Start crushing ceiling (Slow)"},
    {50, "S1 Close door", "S1 Close door"},
    {51, "S1 Secret level", "S1 End level, go to secret level"},
    {52, "W- End level", "W- End level, go to next level"},
    {53, "W1 Moving floor", "W1 Start moving floor (lowest/highest Ne. floor, 3 s)"},
    {54, "W1 Stop Moving f", "W1 Stop moving floor"},
    {55, "S1 Raise floor<C", "S1 Raise floor to 8 below lowest Ne. ceiling, crush"},
    {56, "W1 Raise floor<C", "W1 Raise floor to 8 below lowest Ne. ceiling, crush"},
    {57, "W1 Stop crushing", "W1 Stop crushing ceiling"},
    {58, "W1 Raise floor24", "W1 Raise floor up 24"},
    {59, "W1 Raise flr24 T", "W1 Raise floor up 24; front texture and type"},
    {60, "SR Lower fl.minN", "SR Lower floor to lowest Ne. floor"},
    {61, "SR Open door (O)", "SR Open door (stays open)"},
    {62, "SR Lower lift", "SR Lower lift (rises after 3 seconds)"},
    {63, "SR Open door", "SR Open door (closes after 4 seconds)"},
    {64, "SR Raise floor C", "SR Raise floor to lowest Ne. ceiling"},
    {65, "SR Raise floor<C", "SR Raise floor to 8 below lowest Ne. ceiling, crush"},
    {66, "SR Raise flr24 T", "SR Raise floor up 24, take front Sector's texture"},
    {67, "SR Raise flr32 T", "SR Raise floor up 32, take front Sector's texture"},
    {68, "SR Raise floor T", "SR Raise floor to next Ne. floor; front texture, type 0"},
    {69, "SR Raise floor N", "SR Raise floor to next higher Ne. floor"},
    {70, "SR Lower floor>N", "SR Lower floor fast to 8 above highest Ne. floor"},
    {71, "S1 Lower floor>N", "S1 Lower floor fast to 8 above highest Ne. floor"},
    {72, "WR Lower ceil. >", "WR Lower ceiling to 8 above floor"},
    {73, "WR Crushing ceil", "WR Start crushing ceiling (Slow)"},
    {74, "WR Stop crushing", "WR Stop crushing ceiling"},
    {75, "WR Close door", "WR Close door"},
    {76, "WR Close door 30", "WR Close door, open it again after 30 seconds"},
    {77, "WR Fast crushing", "WR Start crushing ceiling (Fast)"},
    {79, "WR Lights to 35", "WR Light level goes to 35"},
    {80, "WR Lights max. N", "WR Light level goes to maximum Ne. light level"},
    {81, "WR Lights on!", "WR Light level goes to 255"},
    {82, "WR Lower fl.minN", "WR Lower floor to lowest Ne. floor"},
    {83, "WR Lower fl.maxN", "WR Lower floor to highest Ne. floor"},
    {84, "WR Lower minN T", "WR Lower floor to lowest Ne. floor, its texture and type"},
    {86, "WR Open door (O)", "WR Open door (stays open)"},
    {87, "WR Moving floor", "WR Start moving floor (lowest/highest Ne. floor, 3 s)"},
    {88, "WR Lower lift", "WR Lower lift (rises after 3 seconds)"},
    {89, "WR Stop moving f", "WR Stop moving floor"},
    {90, "WR Open door", "WR Open door (closes after 4 seconds)"},
    {91, "WR Raise floor C", "WR Raise floor to lowest Ne. ceiling"},
    {92, "WR Raise floor24", "WR Raise floor up 24"},
    {93, "WR Raise flr24 T", "WR Raise floor up 24; front texture and type"},
    {94, "WR Raise floor<C", "WR Raise floor to 8 below lowest Ne. ceiling, crush"},
    {95, "WR Raise floor T", "WR Raise floor to next Ne. floor; front texture, type 0"},
    {96, "WR Raise flr tex", "WR Raise floor by the shortest lower texture"},
    {97, "WR Teleport", "WR Teleport to another sector"},
    {98, "WR Lower floor >", "WR Lower floor fast to 8 above highest Ne. floor"},
    {99, "SR Blue blaze O", "SR Open door fast (stays open), Blue key"},
    {100, "W1 Fast stairs", "W1 Raise stairs (16 units a step, fast)"},
    {101, "S1 Raise floor C", "S1 Raise floor to lowest Ne. ceiling"},
    {102, "S1 Lower fl.maxN", "S1 Lower floor to highest Ne. floor"},
    {103, "S1 Open Door (O)", "S1 Open door (stays open)"},
    {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
    {105, "WR Blaze door", "WR Open door fast (closes after 4 seconds)"},
    {106, "WR Blaze open", "WR Open door fast (stays open)"},
    {107, "WR Blaze close", "WR Close door fast"},
    {108, "W1 Blaze door", "W1 Open door fast (closes after 4 seconds)"},
    {109, "W1 Blaze open", "W1 Open door fast (stays open)"},
    {110, "W1 Blaze close", "W1 Close door fast"},
    {111, "S1 Blaze door", "S1 Open door fast (closes after 4 seconds)"},
    {112, "S1 Blaze open", "S1 Open door fast (stays open)"},
    {113, "S1 Blaze close", "S1 Close door fast"},
    {114, "SR Blaze door", "SR Open door fast (closes after 4 seconds)"},
    {115, "SR Blaze open", "SR Open door fast (stays open)"},
    {116, "SR Blaze close", "SR Close door fast"},
    {117, "DR Blaze door", "DR Open door fast (closes after 4 seconds)"},
    {118, "D1 Blaze open", "D1 Open door fast (stays open)"},
    {119, "W1 Raise floor N", "W1 Raise floor to next higher Ne. floor"},
    {120, "WR Fast lift", "WR Lower lift fast (rises after 3 seconds)"},
    {121, "W1 Fast lift", "W1 Lower lift fast (rises after 3 seconds)"},
    {122, "S1 Fast lift", "S1 Lower lift fast (rises after 3 seconds)"},
    {123, "SR Fast lift", "SR Lower lift fast (rises after 3 seconds)"},
    {124, "W- Secret level", "W- End level, go to secret level"},
    {125, "W1 Tele monsters", "W1 Teleport to another sector, monsters only"},
    {126, "WR Tele monsters", "WR Teleport to another sector, monsters only"},
    {127, "S1 Fast stairs", "S1 Raise stairs (16 units a step, fast)"},
    {128, "WR Raise floor N", "WR Raise floor to next higher Ne. floor"},
    {129, "WR Raise fast N", "WR Raise floor fast to next higher Ne. floor"},
    {130, "W1 Raise fast N", "W1 Raise floor fast to next higher Ne. floor"},
    {131, "S1 Raise fast N", "S1 Raise floor fast to next higher Ne. floor"},
    {132, "SR Raise fast N", "SR Raise floor fast to next higher Ne. floor"},
    {133, "S1 Blue blaze O", "S1 Open door fast (stays open), Blue key"},
    {134, "SR Red blaze O", "SR Open door fast (stays open), Red key"},
    {135, "S1 Red blaze O", "S1 Open door fast (stays open), Red key"},
    {136, "SR Yell. blaze O", "SR Open door fast (stays open), Yellow key"},
    {137, "S1 Yell. blaze O", "S1 Open door fast (stays open), Yellow key"},
    {138, "SR Lights on!", "SR Light level goes to 255"},
    {139, "SR Lights to 35", "SR Light level goes to 35"},
    {140, "S1 Raise flr 512", "S1 Raise floor up 512"},
    {141, "W1 Silent crush", "W1 Start crushing ceiling (Slow, silent)"},
};

static_assert(SortedByType(lineDefTypes));

// New numbers stand at the end of their category, so that the numbers already listed keep
// their places in the menus; the blazing doors fill a category of their own, since the doors
// would not fit on one screen.
constexpr int16_t doorTypes[] = {1,  26,  27, 28, 63, 29, 90, 4,  31, 32, 34, 33,
                                 61, 103, 50, 86, 2,  46, 42, 75, 3,  76, 16};
constexpr int16_t ceilingTypes[] = {43, 41, 72, 44, 40};
constexpr int16_t raiseFloorTypes[] = {69, 18, 20,  22,  95,  47,  5,   14,  30,  93, 59,
                                       66, 67, 15,  92,  58,  96,  64,  101, 91,  24, 65,
                                       94, 56, 119, 128, 130, 129, 131, 132, 140, 55};
constexpr int16_t lowerFloorTypes[] = {45, 60, 102, 82, 83, 19, 38, 70, 71,
                                       98, 36, 23,  84, 68, 37, 9,  21};
constexpr int16_t liftTypes[] = {62, 88, 10,  77,  6,   73,  74,  57,  87,  53, 89, 54,
                                 7,  8,  123, 120, 121, 122, 100, 127, 141, 25, 49};
constexpr int16_t specialTypes[] = {48, 11, 52,  51, 97,  39,  81,  13,  79, 35,
                                    80, 12, 104, 17, 124, 126, 125, 138, 139};
constexpr int16_t blazingDoorTypes[] = {117, 114, 111, 105, 108, 118, 115, 112, 106, 109,
                                        116, 113, 107, 110, 99,  133, 134, 135, 136, 137};

} // namespace

const LineDefCategory lineDefCategories[] = {
    MakeTypeList<LineDefCategory>("Doors...", doorTypes),
    MakeTypeList<LineDefCategory>("Ceilings...", ceilingTypes),
    MakeTypeList<LineDefCategory>("Floors (raise)...", raiseFloorTypes),
    MakeTypeList<LineDefCategory>("Floors (lower)...", lowerFloorTypes),
    MakeTypeList<LineDefCategory>("Lifts & Moving things...", liftTypes),
    MakeTypeList<LineDefCategory>("Special...", specialTypes),
    MakeTypeList<LineDefCategory>("Doors (blazing)...", blazingDoorTypes),
};
const int16_t lineDefCategoryCount = int16_t(std::size(lineDefCategories));

const char* LineDefTypeBrief(int16_t type) {
    const LineDefTypeInfo* info = FindRowOfType(lineDefTypes, type);
    return info && info->brief ? info->brief : "?? UNKNOWN";
}

const char* LineDefTypeFull(int16_t type) {
    const LineDefTypeInfo* info = FindRowOfType(lineDefTypes, type);
    return info ? info->full : "?? UNKNOWN ?";
}
