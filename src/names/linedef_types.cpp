// LineDef type names, brief and full, and the categories of the LineDef type menu.
#include <iterator>

#include <string>

#include "names/game.h"
#include "names/generalized.h"
#include "names/names.h"
#include "names/type_table.h"

namespace {

// Turns a LineDef type number into its two display names and groups the numbers for the type menu.
// Two sorted tables hold the fixed numbers, one for DOOM II's and one for those of Boom and MBF21,
// and no number stands in both. A name look-up first asks whether the number is a generalized one,
// then searches DOOM II's table and last Boom's, as far as the current game allows. The menu lists
// further down are kept by hand apart from the tables, so a new number needs both a row in its
// table and a place in one list.
struct LineDefTypeInfo {
    // The look-up key, which has to grow from row to row in each table. Numbers may be left out:
    // DOOM II's table skips 78 and 85, which Boom's table has, and 270 is in neither.
    int16_t type;
    // At most 16 characters in the rows below, with longer words cut at that width ("fron",
    // "ceilin"). It does not identify a type: 59 and 143 are both "W1 Raise flr24 T", and 214 and
    // 245 share a text too. Tell types apart by number or by the full text.
    const char* brief;
    // Starts with the same two characters as the brief text of its row, so both forms show the
    // same trigger. It also carries what the brief one drops: 59 takes the front texture and type,
    // 143 only the front Sector's texture.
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

// Stops the build when a row is put in out of order, which could otherwise make a look-up miss a
// number that is in the table. The check can run at compile time because the table is constexpr.
static_assert(SortedByType(lineDefTypes));

// The fixed specials that Boom adds (MBF's 271 and 272 among them), and MBF21's 1024-1026.
constexpr LineDefTypeInfo boomLineDefTypes[] = {
    {78, "SR Change T Ne.", "SR Change floor texture and type (from Ne. at same height)"},
    {85, "-- Wall scrolls ", "-- Animated wall (scrolls to the right)"},
    {142, "W1 Raise flr 512", "W1 Raise floor up 512"},
    {143, "W1 Raise flr24 T", "W1 Raise floor up 24, take front Sector's texture"},
    {144, "W1 Raise flr32 T", "W1 Raise floor up 32, take front Sector's texture"},
    {145, "W1 Lower ceiling", "W1 Lower ceiling to floor"},
    {146, "W1 Donut", "W1 Lower floor, raise Ne. floor & match outer texture"},
    {147, "WR Raise flr 512", "WR Raise floor up 512"},
    {148, "WR Raise flr24 T", "WR Raise floor up 24, take front Sector's texture"},
    {149, "WR Raise flr32 T", "WR Raise floor up 32, take front Sector's texture"},
    {150, "WR Silent crush", "WR Start crushing ceiling (Slow, silent)"},
    {151, "WR Ceil up flr d", "WR Raise ceiling to highest Ne., lower floor to lowest"},
    {152, "WR Lower ceiling", "WR Lower ceiling to floor"},
    {153, "W1 Change T fron", "W1 Change floor texture and type (from front Sector)"},
    {154, "WR Change T fron", "WR Change floor texture and type (from front Sector)"},
    {155, "WR Donut", "WR Lower floor, raise Ne. floor & match outer texture"},
    {156, "WR Blink light", "WR Start blinking lights (every second)"},
    {157, "WR Lights down N", "WR Light level goes to minimum Ne. light level"},
    {158, "S1 Raise flr tex", "S1 Raise floor by the shortest lower texture"},
    {159, "S1 Lower minN T", "S1 Lower floor to lowest Ne. floor, its texture and type"},
    {160, "S1 Raise flr24 T", "S1 Raise floor up 24; front texture and type"},
    {161, "S1 Raise floor24", "S1 Raise floor up 24"},
    {162, "S1 Moving floor", "S1 Start moving floor (lowest/highest Ne. floor, 3 s)"},
    {163, "S1 Stop moving f", "S1 Stop moving floor"},
    {164, "S1 Fast crushing", "S1 Start crushing ceiling (Fast)"},
    {165, "S1 Silent crush", "S1 Start crushing ceiling (Slow, silent)"},
    {166, "S1 Ceil up flr d", "S1 Raise ceiling to highest Ne., lower floor to lowest"},
    {167, "S1 Lower ceil cr", "S1 Lower ceiling to 8 above floor, crush"},
    {168, "S1 Stop crushing", "S1 Stop crushing ceiling"},
    {169, "S1 Lights max. N", "S1 Light level goes to maximum Ne. light level"},
    {170, "S1 Lights to 35", "S1 Light level goes to 35"},
    {171, "S1 Lights on!", "S1 Light level goes to 255"},
    {172, "S1 Blink light", "S1 Start blinking lights (every second)"},
    {173, "S1 Lights down N", "S1 Light level goes to minimum Ne. light level"},
    {174, "S1 Teleport", "S1 Teleport to another sector (monsters too)"},
    {175, "S1 Close door 30", "S1 Close door, open it again after 30 seconds"},
    {176, "SR Raise flr tex", "SR Raise floor by the shortest lower texture"},
    {177, "SR Lower minN T", "SR Lower floor to lowest Ne. floor, its texture and type"},
    {178, "SR Raise flr 512", "SR Raise floor up 512"},
    {179, "SR Raise flr24 T", "SR Raise floor up 24; front texture and type"},
    {180, "SR Raise floor24", "SR Raise floor up 24"},
    {181, "SR Moving floor", "SR Start moving floor (lowest/highest Ne. floor, 3 s)"},
    {182, "SR Stop moving f", "SR Stop moving floor"},
    {183, "SR Fast crushing", "SR Start crushing ceiling (Fast)"},
    {184, "SR Crushing ceil", "SR Start crushing ceiling (Slow)"},
    {185, "SR Silent crush", "SR Start crushing ceiling (Slow, silent)"},
    {186, "SR Ceil up flr d", "SR Raise ceiling to highest Ne., lower floor to lowest"},
    {187, "SR Lower ceil cr", "SR Lower ceiling to 8 above floor, crush"},
    {188, "SR Stop crushing", "SR Stop crushing ceiling"},
    {189, "S1 Change T fron", "S1 Change floor texture and type (from front Sector)"},
    {190, "SR Change T fron", "SR Change floor texture and type (from front Sector)"},
    {191, "SR Donut", "SR Lower floor, raise Ne. floor & match outer texture"},
    {192, "SR Lights max. N", "SR Light level goes to maximum Ne. light level"},
    {193, "SR Blink light", "SR Start blinking lights (every second)"},
    {194, "SR Lights down N", "SR Light level goes to minimum Ne. light level"},
    {195, "SR Teleport", "SR Teleport to another sector (monsters too)"},
    {196, "SR Close door 30", "SR Close door, open it again after 30 seconds"},
    {197, "G1 End level", "G1 End level, go to next level"},
    {198, "G1 Secret level", "G1 End level, go to secret level"},
    {199, "W1 Ceil to minNC", "W1 Lower ceiling to lowest Ne. ceiling"},
    {200, "W1 Ceil to maxNF", "W1 Lower ceiling to highest Ne. floor"},
    {201, "WR Ceil to minNC", "WR Lower ceiling to lowest Ne. ceiling"},
    {202, "WR Ceil to maxNF", "WR Lower ceiling to highest Ne. floor"},
    {203, "S1 Ceil to minNC", "S1 Lower ceiling to lowest Ne. ceiling"},
    {204, "S1 Ceil to maxNF", "S1 Lower ceiling to highest Ne. floor"},
    {205, "SR Ceil to minNC", "SR Lower ceiling to lowest Ne. ceiling"},
    {206, "SR Ceil to maxNF", "SR Lower ceiling to highest Ne. floor"},
    {207, "W1 Silent telep.", "W1 Teleport silently to another sector"},
    {208, "WR Silent telep.", "WR Teleport silently to another sector"},
    {209, "S1 Silent telep.", "S1 Teleport silently to another sector (monsters too)"},
    {210, "SR Silent telep.", "SR Teleport silently to another sector (monsters too)"},
    {211, "SR Floor toggle", "SR Floor toggles between its height and the ceiling"},
    {212, "WR Floor toggle", "WR Floor toggles between its height and the ceiling"},
    {213, "-- Floor light", "-- Tagged floors take the front Sector's light"},
    {214, "-- Scroll ceil. ", "-- Scroll tagged ceilings, faster as heights change"},
    {215, "-- Scroll floor ", "-- Scroll tagged floors, faster as heights change"},
    {216, "-- Carry A", "-- Carry Things on tagged floors, faster as heights change"},
    {217, "-- Scroll&carry ", "-- Scroll floors and carry, faster as heights change"},
    {218, "-- Scroll walls ", "-- Scroll tagged walls, faster as heights change"},
    {219, "W1 Lower fl.next", "W1 Lower floor to next lower Ne. floor"},
    {220, "WR Lower fl.next", "WR Lower floor to next lower Ne. floor"},
    {221, "S1 Lower fl.next", "S1 Lower floor to next lower Ne. floor"},
    {222, "SR Lower fl.next", "SR Lower floor to next lower Ne. floor"},
    {223, "-- Friction", "-- Friction of tagged Sectors from the length"},
    {224, "-- Wind", "-- Wind in tagged Sectors from the LineDef"},
    {225, "-- Current", "-- Current in tagged Sectors from the LineDef"},
    {226, "-- Push/pull", "-- Push or pull from a Thing 5001/5002 in tagged Sectors"},
    {227, "W1 Elevator up", "W1 Elevator up to next higher floor"},
    {228, "WR Elevator up", "WR Elevator up to next higher floor"},
    {229, "S1 Elevator up", "S1 Elevator up to next higher floor"},
    {230, "SR Elevator up", "SR Elevator up to next higher floor"},
    {231, "W1 Elevator down", "W1 Elevator down to next lower floor"},
    {232, "WR Elevator down", "WR Elevator down to next lower floor"},
    {233, "S1 Elevator down", "S1 Elevator down to next lower floor"},
    {234, "SR Elevator down", "SR Elevator down to next lower floor"},
    {235, "W1 Elevator fron", "W1 Elevator to the front Sector's floor"},
    {236, "WR Elevator fron", "WR Elevator to the front Sector's floor"},
    {237, "S1 Elevator fron", "S1 Elevator to the front Sector's floor"},
    {238, "SR Elevator fron", "SR Elevator to the front Sector's floor"},
    {239, "W1 Change T Ne.", "W1 Change floor texture and type (from Ne. at same height)"},
    {240, "WR Change T Ne.", "WR Change floor texture and type (from Ne. at same height)"},
    {241, "S1 Change T Ne.", "S1 Change floor texture and type (from Ne. at same height)"},
    {242, "-- Deep water", "-- Tagged Sectors drawn at the front Sector's heights"},
    {243, "W1 Line telep.", "W1 Teleport silently to the tagged LineDef"},
    {244, "WR Line telep.", "WR Teleport silently to the tagged LineDef"},
    {245, "-- Scroll ceil. ", "-- Scroll tagged ceilings by front height changes"},
    {246, "-- Scroll floor ", "-- Scroll tagged floors by front height changes"},
    {247, "-- Carry H", "-- Carry Things on tagged floors by height changes"},
    {248, "-- Scroll&carry ", "-- Scroll tagged floors and carry, by height changes"},
    {249, "-- Scroll walls ", "-- Scroll tagged walls by front height changes"},
    {250, "-- Scroll ceilin", "-- Scroll tagged ceilings by the LineDef"},
    {251, "-- Scroll floor", "-- Scroll tagged floors by the LineDef"},
    {252, "-- Carry on floo", "-- Carry Things on tagged floors by the LineDef"},
    {253, "-- Scroll & carr", "-- Scroll tagged floors and carry Things"},
    {254, "-- Scroll walls", "-- Scroll tagged walls along this LineDef"},
    {255, "-- Scroll offset", "-- Scroll this wall by its first SideDef's offsets"},
    {256, "WR Raise stairs", "WR Raise stairs (8 units a step, slow)"},
    {257, "WR Fast stairs", "WR Raise stairs (16 units a step, fast)"},
    {258, "SR Raise stairs", "SR Raise stairs (8 units a step, slow)"},
    {259, "SR Fast stairs", "SR Raise stairs (16 units a step, fast)"},
    {260, "-- Translucent", "-- Translucent middle texture (tagged LineDefs too)"},
    {261, "-- Ceiling light", "-- Tagged ceilings take the front Sector's light"},
    {262, "W1 Line telep. r", "W1 Teleport silently to tagged LineDef, reversed"},
    {263, "WR Line telep. r", "WR Teleport silently to tagged LineDef, reversed"},
    {264, "W1 Mon. line rev", "W1 Teleport reversed to tagged LineDef, monsters only"},
    {265, "WR Mon. line rev", "WR Teleport reversed to tagged LineDef, monsters only"},
    {266, "W1 Mon. line tel", "W1 Teleport to tagged LineDef, monsters only"},
    {267, "WR Mon. line tel", "WR Teleport to tagged LineDef, monsters only"},
    {268, "W1 Mon. silent t", "W1 Teleport silently to another sector, monsters only"},
    {269, "WR Mon. silent t", "WR Teleport silently to another sector, monsters only"},
    {271, "-- Sky from wall", "-- Tagged Sectors' sky is the upper texture"},
    {272, "-- Sky flipped", "-- Tagged Sectors' sky is the upper texture, flipped"},
    {1024, "-- Walls /8", "-- Scroll tagged walls by this side's offsets / 8"},
    {1025, "-- Walls /8 H", "-- Scroll tagged walls by offsets / 8, by height changes"},
    {1026, "-- Walls /8 A", "-- Scroll tagged walls by offsets / 8, accelerating"},
};
// The same order is needed here, which is why 78 and 85 stand before 142 although they belong with
// later rows by subject. Keep numbers of the first table out of this one: the first table is
// searched first and would hide the row.
static_assert(SortedByType(boomLineDefTypes));
// Splits the Boom table in two by number alone. Rows below it, 271 and 272 included, are open to
// every game with Boom's features; rows from it upwards are for MBF21 only. A new row for plain
// Boom must therefore have a number under 1024, or both look-ups that test this limit will hold it
// back.
constexpr int16_t kFirstMbf21Type = 1024;

// New numbers stand at the end of their category, so that the numbers already listed keep
// their places in the menus; the blazing doors fill a category of their own, since the doors
// would not fit on one screen.
constexpr int16_t doorTypes[] = {1,  26,  27, 28, 63, 29, 90, 4,  31, 32, 34, 33,
                                 61, 103, 50, 86, 2,  46, 42, 75, 3,  76, 16};
// Only the ceilings that move once to a height. DOOM II's crushing ceilings are listed with the
// lifts instead, whereas Boom's crushers share a category with its ceilings.
constexpr int16_t ceilingTypes[] = {43, 41, 72, 44, 40};
// The order is that of the menu, not of the numbers: variants of one action stand mostly side by
// side, such as 69 and 18 for SR and S1 of the next higher floor. Sorting this list would move
// entries in the menu, and no look-up by number would gain from it.
constexpr int16_t raiseFloorTypes[] = {69, 18, 20,  22,  95,  47,  5,   14,  30,  93, 59,
                                       66, 67, 15,  92,  58,  96,  64,  101, 91,  24, 65,
                                       94, 56, 119, 128, 130, 129, 131, 132, 140, 55};
constexpr int16_t lowerFloorTypes[] = {45, 60, 102, 82, 83, 19, 38, 70, 71,
                                       98, 36, 23,  84, 68, 37, 9,  21};
// Beside lifts this holds whatever keeps moving or moves in steps: the crushers (77, 6, 73, 141,
// 25, 49) with their stops (74, 57), the moving floors (87, 53) with theirs (89, 54), and the
// stairs (7, 8, 100, 127).
constexpr int16_t liftTypes[] = {62, 88, 10,  77,  6,   73,  74,  57,  87,  53, 89, 54,
                                 7,  8,  123, 120, 121, 122, 100, 127, 141, 25, 49};
// Takes what fits none of the other groups: the scrolling wall, level exits, teleports and light
// changes. Type 0 is left out here and in the other lists, so "-- Normal" has a name but no place
// in a category.
constexpr int16_t specialTypes[] = {48, 11, 52,  51, 97,  39,  81,  13,  79, 35,
                                    80, 12, 104, 17, 124, 126, 125, 138, 139};
// Four actions come first, each with its triggers together: open and close (117 to 108), stay open
// (118 to 109), close (116 to 110), then the doors that need a key (99 to 137). The slower doors
// with a key are in doorTypes.
constexpr int16_t blazingDoorTypes[] = {117, 114, 111, 105, 108, 118, 115, 112, 106, 109,
                                        116, 113, 107, 110, 99,  133, 134, 135, 136, 137};

// Boom's categories follow DOOM II's in the menu.
constexpr int16_t boomFloorTypes[] = {142, 147, 143, 148, 144, 149, 161, 180, 160, 179,
                                      158, 176, 178, 159, 177, 219, 220, 221, 222, 153,
                                      154, 239, 240, 189, 190, 241, 78,  146, 155, 191};
// Boom's forms of the crushers are here, from 164 to 188 at the end of the list, together with
// 151, 166 and 186, which move the floor as well as the ceiling.
constexpr int16_t boomCeilingTypes[] = {145, 152, 199, 201, 200, 202, 203, 205, 204, 206, 151, 166,
                                        186, 167, 187, 164, 183, 184, 150, 165, 185, 168, 188};
// Boom's additions to the lift group: moving floors and their stops, floor toggles, the twelve
// elevators 227 to 238 (three targets, each with four triggers) and the repeatable stairs 256 to
// 259.
constexpr int16_t boomLiftTypes[] = {162, 181, 163, 182, 211, 212, 227, 228, 229, 230, 231,
                                     232, 233, 234, 235, 236, 237, 238, 256, 257, 258, 259};
// 174 and 195 are ordinary teleports to a Sector set off by a switch; the others are silent, lead
// to a tagged LineDef or work for monsters only. DOOM II's own teleports stay under "Special...".
constexpr int16_t boomTeleportTypes[] = {174, 195, 207, 208, 209, 210, 243, 244,
                                         262, 263, 264, 265, 266, 267, 268, 269};
// The Boom menu has no category for doors, so its two doors that open again after 30 seconds, 175
// and 196, are found here between the lights and the exits 197 and 198.
constexpr int16_t boomLightTypes[] = {156, 157, 169, 192, 170, 171, 172,
                                      193, 173, 194, 175, 196, 197, 198};
// 85 is here although its number lies among DOOM II's, because its row is in Boom's table. The
// scrollers follow in three runs: steady ones (250 to 255), those driven by height changes (245 to
// 249) and those that get faster with them (214 to 218).
constexpr int16_t boomScrollerTypes[] = {85,  250, 251, 252, 253, 254, 255, 245, 246,
                                         247, 248, 249, 214, 215, 216, 217, 218};
// These act on tagged Sectors or LineDefs without a trigger, hence the "--" in their names: light,
// heights, translucency and sky first, then friction, wind, current and push or pull.
constexpr int16_t boomTransferTypes[] = {213, 261, 242, 260, 271, 272, 223, 224, 225, 226};
// Kept out of the Boom lists because these numbers have names in MBF21 only; in a plain Boom game
// the look-up would show them as unknown.
constexpr int16_t mbf21ScrollerTypes[] = {1024, 1025, 1026};

} // namespace

// Array order is menu order, which is why the blazing doors come last and not next to the other
// doors. Together the seven lists hold each number of lineDefTypes except 0 exactly once. A const
// object has internal linkage unless it was declared extern before, so other files can reach these
// definitions only through such a declaration in an included header.
const LineDefCategory lineDefCategories[] = {
    MakeTypeList<LineDefCategory>("Doors...", doorTypes),
    MakeTypeList<LineDefCategory>("Ceilings...", ceilingTypes),
    MakeTypeList<LineDefCategory>("Floors (raise)...", raiseFloorTypes),
    MakeTypeList<LineDefCategory>("Floors (lower)...", lowerFloorTypes),
    MakeTypeList<LineDefCategory>("Lifts & Moving things...", liftTypes),
    MakeTypeList<LineDefCategory>("Special...", specialTypes),
    MakeTypeList<LineDefCategory>("Doors (blazing)...", blazingDoorTypes),
};
// Taken from the array, so a category added above is counted without a change here. It has to be
// worked out in this file, since code that sees only an extern array without a bound cannot ask
// for its size. The value is 7 now.
const int16_t lineDefCategoryCount = int16_t(std::size(lineDefCategories));

// Holds each number of boomLineDefTypes below 1024 exactly once, in seven categories. It stands
// apart from DOOM II's array so that a menu can leave the whole group out.
const LineDefCategory boomLineDefCategories[] = {
    MakeTypeList<LineDefCategory>("Boom floors...", boomFloorTypes),
    MakeTypeList<LineDefCategory>("Boom ceilings & crushers...", boomCeilingTypes),
    MakeTypeList<LineDefCategory>("Boom lifts & elevators...", boomLiftTypes),
    MakeTypeList<LineDefCategory>("Boom teleports...", boomTeleportTypes),
    MakeTypeList<LineDefCategory>("Boom lights & exits...", boomLightTypes),
    MakeTypeList<LineDefCategory>("Boom scrollers...", boomScrollerTypes),
    MakeTypeList<LineDefCategory>("Boom transfers & pushers...", boomTransferTypes),
};
// Also 7. MBF21's category is not counted, so code that walks this array up to the count does not
// meet it.
const int16_t boomLineDefCategoryCount = int16_t(std::size(boomLineDefCategories));
// A single object and not an eighth element of the Boom array: a menu has to add it by itself, and
// should do so under the same condition as the names, that is when the game is MBF21.
const LineDefCategory mbf21LineDefCategory =
    MakeTypeList<LineDefCategory>("MBF21 scrollers...", mbf21ScrollerTypes);

namespace {

// The row of a number in the current game's vocabulary, or null.
const LineDefTypeInfo* FindLineDefType(int16_t type) {
    // DOOM II's numbers are known in every game, so this search comes before any test of the game.
    // Type 1, for example, returns here without a look at the current game.
    if (const LineDefTypeInfo* info = FindRowOfType(lineDefTypes, type)) return info;
    // Without Boom's features the second table does not count: 78 or 142 then gives null, and the
    // caller shows its unknown text, even though a row for the number exists.
    if (!BoomFeatures()) return nullptr;
    // Has to come before the search, which would find the MBF21 rows in any game. In a Boom game
    // 1024 ends here with null, while 272 is below the limit and goes on to the table.
    if (type >= kFirstMbf21Type && CurrentGame() != GAME_MBF21) return nullptr;
    // Gives null for a number in neither table, such as 270 or a negative one, so callers must
    // test the result before they read a text from it.
    return FindRowOfType(boomLineDefTypes, type);
}

// The words of a generalized number, built anew for each call of the same form.
const char* GeneralizedText(int16_t type, bool brief) {
    // They are static because the caller gets a bare pointer into them, which must outlive this
    // call. The pointer holds only until the next generalized number is asked for in the same
    // form; whoever needs two brief names at once has to copy the first.
    static std::string texts[2]; // one for each form, so that both can be shown at once
    // The bool serves as the index: false picks texts[0] for the full form and true picks texts[1]
    // for the brief one.
    std::string& text = texts[brief];
    // Both functions return a temporary string. Handing out its c_str() directly would leave the
    // caller with a dangling pointer, so it is stored in the static string first.
    text = brief ? GeneralizedTypeBrief(type) : GeneralizedTypeWords(type);
    return text.c_str();
}

} // namespace

// The result is never null. For a fixed number it points to a literal that lasts as long as the
// program; for a generalized one it points into a shared buffer that the next such call
// overwrites. Callers cannot tell the two apart, so they should treat each result as short-lived.
const char* LineDefTypeBrief(int16_t type) {
    // Generalized numbers have no rows in the tables, as their names are put together from their
    // bit fields, so they must be caught before the look-up. In a game without Boom's features the
    // test fails and the number goes through the tables like any other.
    if (BoomFeatures() && GeneralizedKindOf(type) >= 0) return GeneralizedText(type, true);
    const LineDefTypeInfo* info = FindLineDefType(type);
    return info ? info->brief : "?? UNKNOWN";
}

// Takes the same steps as LineDefTypeBrief, and the two must stay alike or a number could have one
// form of its name and lack the other. Its generalized texts use the other buffer, so a brief and
// a full name can be held together.
const char* LineDefTypeFull(int16_t type) {
    if (BoomFeatures() && GeneralizedKindOf(type) >= 0) return GeneralizedText(type, false);
    const LineDefTypeInfo* info = FindLineDefType(type);
    return info ? info->full : "?? UNKNOWN ?";
}

// Does not depend on the current game, since it asks only whether DOOM II's table has the number.
// That makes 0 true, and 78 and 85 false although they lie between DOOM II's numbers.
bool LineDefTypeInDoom2(int16_t type) {
    return FindRowOfType(lineDefTypes, type) != nullptr;
}

// Judges by the game passed in and not by CurrentGame(), so a caller can ask about a game other
// than the one being edited. The argument matters only for fixed numbers from 1024 up: 142 gives
// true even for GAME_DOOM2, so the caller has to know already that the game has Boom's types.
bool LineDefTypeOfBoom(int16_t type, GameFormat game) {
    // Accepted whatever the game is, and tested first because these numbers would not be found in
    // the table below.
    if (GeneralizedKindOf(type) >= 0) return true;
    // The same limit as in FindLineDefType, with the game from the argument. With GAME_BOOM 1025
    // gives false here, with GAME_MBF21 it goes on and is found. Change both places together, or a
    // type could be accepted for a game that then shows it as unknown.
    if (type >= kFirstMbf21Type && game != GAME_MBF21) return false;
    return FindRowOfType(boomLineDefTypes, type) != nullptr;
}
