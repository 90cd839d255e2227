// Boom's generalized LineDef types: numbers of each kind, at the edges of every field, decoded
// to words and built back from their fields; the fixed Boom specials' names by game.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/settings.h"
#include "names/generalized.h"
#include "names/names.h"
#include "names/things.h"

namespace {

// Holds the names of Boom's LineDef types, Sector bits, flags and Things against tables of
// expected words. The name lookups answer according to the global settings.game, so the tests that
// depend on it declare a GameGuard first, then assign the game, and the guard puts the old one
// back at the end. Generalized numbers are taken apart into fields and built up again from them;
// fixed numbers are looked up under several games, and the category tables are compared with the
// set of numbers that have a name.
struct GameGuard {
    // Only the pointer is kept, not the text. The tests assign string literals, which live as long
    // as the program.
    const char* saved = settings.game;
    // Runs also when an ASSERT leaves the test early, so the next test does not inherit this one's
    // game.
    ~GameGuard() { settings.game = saved; }
};

// One generalized number with everything that must come out of it. The position of a value in
// fields is the field index passed to GeneralizedFieldValue and WithGeneralizedField, so it must
// follow the kind's own order.
struct GeneralizedCase {
    int type;
    const char* kind;
    std::vector<int16_t> fields; // in the kind's order
    const char* words;
    const char* brief;
};

// The fields are packed from the lowest bit up, above the kind's first number. 0x3D13 is 0x3C00 +
// 0x113: bits 0-2 give 3 (SR), bits 3-4 give 2 (fast), bits 5-6 give 0 (open-wait-close), bit 7
// gives 0 (no monsters) and bits 8-9 give 1 (4 s). The layout differs by kind; in a Floor such as
// 0x654A bit 5 is the third field, bit 6 the direction and bits 7-9 the target. The rows include
// the first and last number of each kind, where all fields are zero or full.
const GeneralizedCase kCases[] = {
    {0x3D13, "Door", {3, 2, 0, 0, 1}, "SR Door open-wait-close, fast, 4 s", "SR Door OWC F"},
    {0x3C00, "Door", {0, 0, 0, 0, 0}, "W1 Door open-wait-close, slow, 1 s", "W1 Door OWC S"},
    {0x3FFF, "Door", {7, 3, 3, 1, 3}, "DR Door close-stay, turbo, monsters", "DR Door C T"},
    {0x3C00 + 0x40 + 0x300 + 1,
     "Door",
     {1, 0, 2, 0, 3},
     "WR Door close-wait-open, slow, 30 s",
     "WR Door CWO S"},
    {0x7080,
     "Floor",
     {0, 0, 0, 0, 1, 0, 1},
     "W1 Floor down to lowest neighbour, slow, crush",
     "W1 Flr dn LNF"},
    {0x6000,
     "Floor",
     {0, 0, 0, 0, 0, 0, 0},
     "W1 Floor down to highest neighbour, slow",
     "W1 Flr dn HNF"},
    {0x6021,
     "Floor",
     {1, 0, 1, 0, 0, 0, 0},
     "WR Floor down to highest neighbour, slow, monsters",
     "WR Flr dn HNF"},
    {0x654A,
     "Floor",
     {2, 1, 0, 1, 2, 1, 0},
     "S1 Floor up to next neighbour, normal, front texture, type 0",
     "S1 Flr up NNF"},
    {0x7FFF,
     "Floor",
     {7, 3, 1, 1, 7, 3, 1},
     "DR Floor up by 32, turbo, neighbour texture and type, crush",
     "DR Flr up 32"},
    {0x4000,
     "Ceiling",
     {0, 0, 0, 0, 0, 0, 0},
     "W1 Ceiling down to highest neighbour, slow",
     "W1 Ceil dn HNC"},
    {0x4213, "Ceiling", {3, 2, 0, 0, 4, 0, 0}, "SR Ceiling down to floor, fast", "SR Ceil dn F"},
    {0x5FFF,
     "Ceiling",
     {7, 3, 1, 1, 7, 3, 1},
     "DR Ceiling up by 32, turbo, neighbour texture and type, crush",
     "DR Ceil up 32"},
    {0x3800,
     "Locked door",
     {0, 0, 0, 0, 0},
     "W1 Locked door open-wait-close, slow, any key",
     "W1 Lock any"},
    {0x3902,
     "Locked door",
     {2, 0, 0, 4, 0},
     "S1 Locked door open-wait-close, slow, red skull",
     "S1 Lock R skul"},
    {0x3A8B,
     "Locked door",
     {3, 1, 0, 2, 1},
     "SR Locked door open-wait-close, normal, blue key",
     "SR Lock B card"},
    {0x3BFF,
     "Locked door",
     {7, 3, 1, 7, 1},
     "DR Locked door open-stay, turbo, all three colours",
     "DR Lock all"},
    {13393,
     "Lift",
     {1, 2, 0, 1, 0},
     "WR Lift to lowest neighbour floor, fast, 3 s",
     "WR Lift LNF F"},
    {0x3400,
     "Lift",
     {0, 0, 0, 0, 0},
     "W1 Lift to lowest neighbour floor, slow, 1 s",
     "W1 Lift LNF S"},
    {0x37FF, "Lift", {7, 3, 1, 3, 3}, "DR Lift perpetual, turbo, 10 s, monsters", "DR Lift perp T"},
    {0x3000, "Stairs", {0, 0, 0, 0, 0, 0}, "W1 Stairs down, step 4, slow", "W1 Stair dn 4"},
    {0x33FF,
     "Stairs",
     {7, 3, 1, 3, 1, 1},
     "DR Stairs up, step 24, turbo, ignore texture, monsters",
     "DR Stair up 24"},
    {0x2F80, "Crusher", {0, 0, 0, 0}, "W1 Crusher, slow", "W1 Crush slow"},
    {0x2FFF, "Crusher", {7, 3, 1, 1}, "DR Crusher, turbo, silent, monsters", "DR Crush turbo"},
};

} // namespace

TEST(GeneralizedTypes, DecodedToWordsAndBuiltBackFromTheFields) {
    GameGuard guard;
    settings.game = "boom";
    for (const GeneralizedCase& c : kCases) {
        SCOPED_TRACE(c.type);
        // The largest number in the table, 0x7FFF, is also the largest int16_t, so the cast
        // changes no value.
        const int16_t type = int16_t(c.type);
        const int16_t kind = GeneralizedKindOf(type);
        // Must stop here on -1, since kind is the index into generalizedKinds on the next line.
        ASSERT_GE(kind, 0);
        const GeneralizedKind& k = generalizedKinds[kind];
        EXPECT_STREQ(k.name, c.kind);
        // The loop below reads c.fields by the kind's field count, so a row with too few values
        // must not reach it.
        ASSERT_EQ(size_t(k.fieldCount), c.fields.size());
        // Starts from the number whose fields are all zero and sets them one at a time. For 0x3D13
        // that goes 0x3C00, 0x3C03 (trigger 3), 0x3C13 (speed 2), the same through two zero
        // fields, and 0x3D13 (delay 1).
        int16_t built = k.first;
        for (int16_t f = 0; f < k.fieldCount; f++) {
            EXPECT_EQ(GeneralizedFieldValue(type, f), c.fields[f]) << k.fields[f].label;
            built = WithGeneralizedField(built, f, c.fields[f]);
        }
        EXPECT_EQ(built, type);
        EXPECT_EQ(GeneralizedTypeWords(type), c.words);
        EXPECT_EQ(GeneralizedTypeBrief(type), c.brief);
        // Several rows use all 14 characters, for example "DR Lift perp T" and "S1 Lock R skul",
        // so there is no room for longer abbreviations there.
        EXPECT_LE(GeneralizedTypeBrief(type).size(), 14u) << "room in the panel";
        // The general lookups must give the same words as the generalized functions when the game
        // is Boom.
        EXPECT_STREQ(LineDefTypeFull(type), c.words);
        EXPECT_STREQ(LineDefTypeBrief(type), c.brief);
    }
}

// The kinds follow one another without a gap from 0x2F80 to 0x7FFF, and kind 0 has the highest
// numbers. Each pair of rows holds the two ends of a range, so a limit that is off by one shows
// up. Below the ranges, 9 set into the three-bit trigger field keeps only its low bits: 1001
// becomes 001, hence 0x3C01.
TEST(GeneralizedTypes, KindsCoverTheirRangesAndNothingElse) {
    const struct {
        int type;
        int kind; // -1: not generalized
    } cases[] = {{0x2F7F, -1}, {0x2F80, 6}, {0x2FFF, 6}, {0x3000, 5}, {0x33FF, 5},
                 {0x3400, 4},  {0x37FF, 4}, {0x3800, 3}, {0x3BFF, 3}, {0x3C00, 2},
                 {0x3FFF, 2},  {0x4000, 1}, {0x5FFF, 1}, {0x6000, 0}, {0x7FFF, 0},
                 {0, -1},      {141, -1},   {-1, -1},    {-32768, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GeneralizedKindOf(int16_t(c.type)), c.kind) << c.type;
    // A field set to a value wider than itself keeps to its bits.
    EXPECT_EQ(WithGeneralizedField(0x3C00, 0, 9), 0x3C01);
    EXPECT_EQ(WithGeneralizedField(100, 0, 1), 100); // not generalized: unchanged
}

// Bit 5 of a Floor has two meanings, chosen by the change field in bits 10-11. In 0x6020 that
// field is 0 and the bit is about monsters; in 0x6420 it is 1 and the same bit chooses the model.
TEST(GeneralizedTypes, TheModelBitNamesMonstersWithoutAChange) {
    EXPECT_STREQ(GeneralizedFieldLabel(0x6020, 2), "Monsters");
    EXPECT_STREQ(GeneralizedValueName(0x6020, 2, 1), "yes");
    EXPECT_STREQ(GeneralizedFieldLabel(0x6420, 2), "Model");
    EXPECT_STREQ(GeneralizedValueName(0x6420, 2, 1), "numeric");
    // The value asked about is the last argument, not the one stored in the type: 0x6420 has the
    // bit set, yet value 0 must still get its name. An editor can thus list the choices without
    // building each number.
    EXPECT_STREQ(GeneralizedValueName(0x6420, 2, 0), "trigger");
    // Index 4 is the delay in a Door but the target in a Floor: an index means something only
    // together with its kind.
    EXPECT_STREQ(GeneralizedFieldLabel(0x3C00, 4), "Delay");
}

// Boom's numbers are named by the game that has them; DOOM II calls them unknown.
TEST(BoomTypes, NamedUnderTheirGameOnly) {
    GameGuard guard;
    // The same number is tried under different games: 15635 is 0x3D13, a generalized door under
    // MBF21 and unknown to DOOM II. Type 1 shows that DOOM II's own names stay in place under
    // Boom.
    const struct {
        int16_t type;
        const char* game;
        const char* full;
    } cases[] = {
        {142, "doom2", "?? UNKNOWN ?"},
        {142, "boom", "W1 Raise floor up 512"},
        {78, "boom", "SR Change floor texture and type (from Ne. at same height)"},
        {85, "boom", "-- Animated wall (scrolls to the right)"},
        {197, "boom", "G1 End level, go to next level"},
        {270, "boom", "?? UNKNOWN ?"},
        {271, "mbf21", "-- Tagged Sectors' sky is the upper texture"},
        {1024, "boom", "?? UNKNOWN ?"},
        {1024, "mbf21", "-- Scroll tagged walls by this side's offsets / 8"},
        {15635, "doom2", "?? UNKNOWN ?"},
        {15635, "mbf21", "SR Door open-wait-close, fast, 4 s"},
        {1, "boom", "DR Open door (closes after 4 seconds)"},
    };
    for (const auto& c : cases) {
        settings.game = c.game;
        EXPECT_STREQ(LineDefTypeFull(c.type), c.full) << c.type << " " << c.game;
    }
    // Every fixed special stands in one Boom category; each fits a menu.
    settings.game = "mbf21";
    // Gathered under MBF21, the game here that names the most, so that the numbers from both
    // tables have names to be compared with.
    std::set<int16_t> listed;
    for (int i = 0; i < boomLineDefCategoryCount; i++) {
        EXPECT_LE(boomLineDefCategories[i].count, 35);
        listed.insert(boomLineDefCategories[i].types,
                      boomLineDefCategories[i].types + boomLineDefCategories[i].count);
    }
    // MBF21's category stands outside the Boom array and has to be added by itself.
    listed.insert(mbf21LineDefCategory.types,
                  mbf21LineDefCategory.types + mbf21LineDefCategory.count);
    std::set<int16_t> named;
    // Stops below 0x2F80, where the generalized numbers begin; those are in no category. DOOM II's
    // own types are left out because they have categories of their own.
    for (int type = 0; type < 0x2F80; type++)
        if (!LineDefTypeInDoom2(int16_t(type)) &&
            std::string(LineDefTypeFull(int16_t(type))) != "?? UNKNOWN ?")
            named.insert(int16_t(type));
    EXPECT_EQ(listed, named);
    // The count adds up as 2 + 128 + 2 + 3 = 135.
    EXPECT_EQ(named.size(), 135u); // 78, 85, 142-269, 271, 272, 1024-1026
    // The panel's line "Type: %3d %s" has room for 26 characters.
    for (int16_t type : named)
        EXPECT_LE(std::to_string(type).size() + strlen(LineDefTypeBrief(type)), 20u) << type;
}

// Boom's Sector bits, LineDef flags, Thing options and Things, by game.
TEST(BoomTypes, SectorBitsFlagsAndThingsByGame) {
    GameGuard guard;
    // Under Boom the low five bits are the light type and the bits above are added effects. 833 is
    // 512 + 256 + 64 + 1: pushers, friction, 10 damage and random blinking. Bit 0x1000 is instant
    // death only under MBF21; the same number under Boom must not mention it.
    const struct {
        const char* game;
        int16_t sector;
        const char* brief;
        const char* full;
    } sectors[] = {
        {"doom2", 136, "DO NOT USE!", "DO NOT USE!"},
        {"boom", 136, "Light glows S",
         "Light glows between its own level and the darkest Ne.; secret"},
        {"boom", 833, "Blinks D10 FP", "Light blinks randomly; 10 damage; friction; pushers"},
        {"boom", 0x1000 | 0x60, "Normal D20", "Normal; 20 damage"},
        {"mbf21", 0x1000 | 0x60, "Normal D20 K", "Normal; 20 damage; instant death"},
        {"mbf21", 0x3FE1, "Bl D20 SFPKM",
         "Light blinks randomly; 20 damage; secret; friction; pushers; instant death; monsters on "
         "the floor die"},
        {"boom", 9, "Secret", "Secret (credit if discovered)"},
        // With bits above the five, DOOM's secret, damage and end of level do nothing, and
        // type 4 keeps its strobe with Boom's 20 damage.
        {"boom", 9 | 64, "Normal D10", "Normal (9 does nothing here); 10 damage"},
        {"boom", 11 | 256, "Normal F", "Normal (11 does nothing here); friction"},
        {"mbf21", 16 | 0x1000, "Normal K", "Normal (16 does nothing here); instant death"},
        {"boom", 4 | 32 | 128, "Blinks 0 D20 S",
         "Light blinks every 0.5 second; 20 damage; secret"},
        {"boom", 17 | 128, "Fire flicker S", "Light flickers like a fire; secret"},
    };
    // The width checked below is 31 less the 14 fixed characters of the line, with the number
    // counted as at least three wide. 0x3FE1 is 16353, five digits, and "Bl D20 SFPKM" has 12
    // characters: exactly 17, which is why "Blinks" is shortened there.
    for (const auto& c : sectors) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.sector));
        settings.game = c.game;
        EXPECT_STREQ(SectorTypeBrief(c.sector), c.brief);
        EXPECT_STREQ(SectorTypeFull(c.sector), c.full);
        // The panel's line "Type: %3d        %s" has room for 31 characters.
        EXPECT_LE(std::max<size_t>(3, std::to_string(c.sector).size()) +
                      strlen(SectorTypeBrief(c.sector)),
                  17u);
    }
    // The bit lists are compared in order. MBF21's goes from 512 straight to 4096, and a bit that
    // the game does not have reads "UNKNOWN".
    const struct {
        const char* game;
        std::vector<int16_t> bits;
        const char* text512;
        const char* text8192;
    } flags[] = {
        {"doom2", {1, 2, 4, 8, 16, 32, 64, 128, 256}, "UNKNOWN", "UNKNOWN"},
        {"boom",
         {1, 2, 4, 8, 16, 32, 64, 128, 256, 512},
         "Passes use on to the LineDefs behind",
         "UNKNOWN"},
        {"mbf21",
         {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 4096, 8192},
         "Passes use on to the LineDefs behind",
         "Blocks players"},
    };
    for (const auto& c : flags) {
        SCOPED_TRACE(c.game);
        settings.game = c.game;
        EXPECT_EQ(LineDefFlagBits(), c.bits);
        EXPECT_STREQ(LineDefFlagText(512), c.text512);
        EXPECT_STREQ(LineDefFlagText(8192), c.text8192);
        EXPECT_STREQ(LineDefFlagsAbbrev(512 | 1), "--------Im") << "DOOM II's nine bits only";
    }
    // All rows use the same option bits; only the game decides how many get a word. Bits it does
    // not have are passed over in silence, and each word is followed by a space, the last one too.
    const struct {
        const char* game;
        const char* words;
        bool pusher, dog;
    } options[] = {{"doom2", "D12 Multi ", false, false},
                   {"boom", "D12 Multi NoDM NoCoop ", true, false},
                   {"mbf21", "D12 Multi NoDM NoCoop Friend ", true, true}};
    for (const auto& c : options) {
        SCOPED_TRACE(c.game);
        settings.game = c.game;
        EXPECT_STREQ(SkillFlagsText(1 | 16 | 32 | 64 | 128 | 256), c.words);
        // The set of known Thing types also changes with the game: 5001 and 5002 come with Boom,
        // 888 only with MBF21.
        EXPECT_EQ(ThingTypeKnown(5001), c.pusher);
        EXPECT_EQ(ThingTypeKnown(5002), c.pusher);
        EXPECT_EQ(ThingTypeKnown(888), c.dog);
    }
}
