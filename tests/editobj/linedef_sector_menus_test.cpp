// The LineDef, SideDef and Sector menus: every item for one object and for several, adding
// SideDefs, the choosers, refusals and the places of the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editobj/properties.h"
#include "level/level.h"
#include "level/swap.h"
#include "menu_session.h"
#include "names/names.h"
#include "platform/speaker.h"
#include "support/screen_reading.h"
#include "ui/colours.h"

namespace {

using LineDefAndSectorMenus = PropertyMenus;

// TwoRooms, LineDef 3 of type 26, and LineDef 7 from Vertex 0 to 2 without SideDefs.
FixtureLevel LineLevel() {
    // TwoRooms brings LineDefs 0 to 6 and SideDefs 0 to 7. The LineDef added here is therefore
    // number 7, and as it brings no sides, the first SideDef a menu adds is number 8. The expected
    // values below count on both.
    FixtureLevel f = TwoRooms();
    f.linedefs[3].type = 26;
    f.Line(0, 2, -1, -1);
    f.sectors[1].floorHeight = 32;
    return f;
}

// The record a menu is expected to append: the fixture's SideDef with its normal texture replaced.
// The cases pass the wall texture from the settings for a first side and "-" for a second one.
SideDef NewSideDef(int16_t sector, const char* normal) {
    SideDef s = FixtureSideDef(sector);
    SetName8(s.normalTexture, normal);
    return s;
}

} // namespace

// Each case types its keys into a level built afresh, and its lambda makes the same change by hand
// to give the level expected. A lambda therefore has to name every field the menu touches, side
// effects included, such as the flags that change when a 2nd SideDef is added.
TEST_F(LineDefAndSectorMenus, EveryItemChangesEverySelectedObject) {
    using L = FixtureLevel;
    // The three numbers that close a case follow its outcome: 1, 0, 0 for a refused value, 0, 1, 0
    // for a plain change, 0, 1, 1 when a LineDef's Vertex or SideDef numbers change, and 0, 0, 0
    // for a cancelled chooser. A refused value leaves its box open, which is why those keys go on
    // with esc after enter.
    const MenuCase cases[] = {
        {"Impassible toggled on flags 1 and 4 gives 0 and 5",
         OT_LINEDEFS,
         {0, 2},
         "1 1 1",
         [](L& l) {
             // Each LineDef flips its own bit instead of copying the first one's result: flags 1
             // lose bit 1 and become 0, while flags 4 gain it and become 5.
             l.linedefs[0].flags = 0;
             l.linedefs[2].flags = 5;
         },
         0,
         1,
         0},
        {"bit 9 toggled",
         OT_LINEDEFS,
         {0},
         "1 1 9",
         [](L& l) { l.linedefs[0].flags = 257; },
         0,
         1,
         0},
        {"flags typed",
         OT_LINEDEFS,
         {0, 2},
         "1 1 a 511 enter",
         [](L& l) { l.linedefs[0].flags = l.linedefs[2].flags = 511; },
         0,
         1,
         0},
        {"flags above 511 refused", OT_LINEDEFS, {0}, "1 1 a 512 enter esc", Nothing, 1, 0, 0},
        {"type Normal", OT_LINEDEFS, {3}, "1 2 1", [](L& l) { l.linedefs[3].type = 0; }, 0, 1, 0},
        {"a door",
         OT_LINEDEFS,
         {0, 1},
         "1 2 2 2",
         [](L& l) { l.linedefs[0].type = l.linedefs[1].type = 26; },
         0,
         1,
         0},
        {"last door (a letter)",
         OT_LINEDEFS,
         {0},
         "1 2 2 n",
         [](L& l) { l.linedefs[0].type = 16; },
         0,
         1,
         0},
        {"a ceiling", OT_LINEDEFS, {0}, "1 2 3 3", [](L& l) { l.linedefs[0].type = 72; }, 0, 1, 0},
        {"a raising floor",
         OT_LINEDEFS,
         {0},
         "1 2 4 1",
         [](L& l) { l.linedefs[0].type = 69; },
         0,
         1,
         0},
        {"a lowering floor",
         OT_LINEDEFS,
         {0},
         "1 2 5 1",
         [](L& l) { l.linedefs[0].type = 45; },
         0,
         1,
         0},
        {"a lift", OT_LINEDEFS, {0}, "1 2 6 3", [](L& l) { l.linedefs[0].type = 10; }, 0, 1, 0},
        {"a special", OT_LINEDEFS, {0}, "1 2 7 2", [](L& l) { l.linedefs[0].type = 11; }, 0, 1, 0},
        {"type typed",
         OT_LINEDEFS,
         {0, 3},
         "1 2 9 200 enter",
         [](L& l) { l.linedefs[0].type = l.linedefs[3].type = 200; },
         0,
         1,
         0},
        {"sector tag",
         OT_LINEDEFS,
         {0, 1},
         "1 3 77 enter",
         [](L& l) { l.linedefs[0].sectorTag = l.linedefs[1].sectorTag = 77; },
         0,
         1,
         0},
        {"starting Vertex",
         OT_LINEDEFS,
         {0},
         "1 4 5 enter",
         [](L& l) { l.linedefs[0].startVertex = 5; },
         0,
         1,
         1},
        {"no Vertex refused: -1 is not offered",
         OT_LINEDEFS,
         {0},
         "1 4 -1 enter esc",
         Nothing,
         1,
         0,
         0},
        {"ending Vertex",
         OT_LINEDEFS,
         {0, 1},
         "1 5 0 enter",
         [](L& l) { l.linedefs[0].endVertex = l.linedefs[1].endVertex = 0; },
         0,
         1,
         1},
        {"1st SideDef none",
         OT_LINEDEFS,
         {0},
         "1 6 -1 enter",
         [](L& l) { l.linedefs[0].firstSideDef = -1; },
         0,
         1,
         1},
        {"2nd SideDef",
         OT_LINEDEFS,
         {0},
         "1 7 5 enter",
         [](L& l) { l.linedefs[0].secondSideDef = 5; },
         0,
         1,
         1},
        {"SideDef number beyond the last refused",
         OT_LINEDEFS,
         {0},
         "1 7 8 enter esc",
         Nothing,
         1,
         0,
         0},
        {"Add a 1st SideDef",
         OT_LINEDEFS,
         {7},
         "2",
         [](L& l) {
             // A first side stands alone on its wall, so it gets a real wall texture and the
             // LineDef's flags stay as they are.
             l.sidedefs.push_back(NewSideDef(1, settings.walltexture));
             l.linedefs[7].firstSideDef = 8;
         },
         0,
         1,
         1},
        {"Add a 2nd SideDef on a one-sided impassible LineDef",
         OT_LINEDEFS,
         {0},
         "3",
         [](L& l) {
             // The new SideDef is appended, so its number is the old count, 8, and the numbers
             // held by other LineDefs stay valid.
             l.sidedefs.push_back(NewSideDef(1, "-"));
             // The existing side changes too: once the LineDef has two sides its normal texture is
             // taken off.
             SetName8(l.sidedefs[0].normalTexture, "-");
             l.linedefs[0].secondSideDef = 8;
             // Flags go from 1 to 4: the impassible bit is cleared and the two-sided bit set, both
             // in the same step as the new side.
             l.linedefs[0].flags = 4;
         },
         0,
         1,
         1},
        {"Add a 2nd SideDef gives a LineDef without sides a first one only",
         OT_LINEDEFS,
         {0, 7},
         "3",
         [](L& l) {
             // The order of the two appends matters. LineDef 0 is served first and gets SideDef 8
             // as its second side; LineDef 7 follows and gets SideDef 9 as its first, with a wall
             // texture because it is still one-sided. Swapping these lines would swap the expected
             // numbers.
             l.sidedefs.push_back(NewSideDef(1, "-"));
             l.sidedefs.push_back(NewSideDef(1, settings.walltexture));
             SetName8(l.sidedefs[0].normalTexture, "-");
             l.linedefs[0].secondSideDef = 8;
             l.linedefs[0].flags = 4;
             l.linedefs[7].firstSideDef = 9;
         },
         0,
         1,
         1},
        {"Edit the 2nd SideDef: second sides of two-sided, first of one-sided",
         OT_LINEDEFS,
         {2, 0},
         "3 4 16 enter",
         [](L& l) { l.sidedefs[3].xOffset = l.sidedefs[0].xOffset = 16; },
         0,
         1,
         0},
        {"Edit the 1st SideDef skips LineDefs without one",
         OT_LINEDEFS,
         {2, 7, 4},
         "2 5 -8 enter",
         [](L& l) { l.sidedefs[2].yOffset = l.sidedefs[5].yOffset = -8; },
         0,
         1,
         0},
        {"offset beyond 255 refused", OT_LINEDEFS, {0}, "2 4 256 enter esc", Nothing, 1, 0, 0},
        {"SideDef's Sector",
         OT_LINEDEFS,
         {0, 1},
         "2 6 1 enter",
         [](L& l) { l.sidedefs[0].sector = l.sidedefs[1].sector = 1; },
         0,
         1,
         0},
        {"normal texture through the chooser",
         OT_LINEDEFS,
         {0, 1},
         "2 1 BROWN1 enter",
         [](L& l) {
             // SideDefs 0 and 1 are the first sides of LineDefs 0 and 1. The name typed in the
             // chooser counts only once enter is pressed; the same keys ended with esc, in a case
             // below, change nothing.
             SetName8(l.sidedefs[0].normalTexture, "BROWN1");
             SetName8(l.sidedefs[1].normalTexture, "BROWN1");
         },
         0,
         1,
         0},
        {"upper texture",
         OT_LINEDEFS,
         {2},
         "3 2 STARG1 enter",
         [](L& l) { SetName8(l.sidedefs[3].upperTexture, "STARG1"); },
         0,
         1,
         0},
        {"lower texture",
         OT_LINEDEFS,
         {2},
         "2 3 BROWN144 enter",
         [](L& l) { SetName8(l.sidedefs[2].lowerTexture, "BROWN144"); },
         0,
         1,
         0},
        {"a texture chooser cancelled", OT_LINEDEFS, {0}, "2 1 BROWN1 esc", Nothing, 0, 0, 0},
        {"floor height of several Sectors set to one value",
         OT_SECTORS,
         {0, 1},
         "1 -24 enter",
         [](L& l) { l.sectors[0].floorHeight = l.sectors[1].floorHeight = -24; },
         0,
         1,
         0},
        {"ceiling height",
         OT_SECTORS,
         {1},
         "2 16383 enter",
         [](L& l) { l.sectors[1].ceilingHeight = 16383; },
         0,
         1,
         0},
        {"height beyond 16383 refused", OT_SECTORS, {1}, "2 16384 enter esc", Nothing, 1, 0, 0},
        {"floor texture",
         OT_SECTORS,
         {0, 1},
         "3 CEIL1_2 enter",
         [](L& l) {
             SetName8(l.sectors[0].floorTexture, "CEIL1_2");
             SetName8(l.sectors[1].floorTexture, "CEIL1_2");
         },
         0,
         1,
         0},
        {"ceiling texture",
         OT_SECTORS,
         {1},
         "4 BLOOD1 enter",
         [](L& l) { SetName8(l.sectors[1].ceilingTexture, "BLOOD1"); },
         0,
         1,
         0},
        {"a flat chooser cancelled", OT_SECTORS, {1}, "4 esc", Nothing, 0, 0, 0},
        {"light level",
         OT_SECTORS,
         {0, 1},
         "5 200 enter",
         [](L& l) { l.sectors[0].lightLevel = l.sectors[1].lightLevel = 200; },
         0,
         1,
         0},
        {"type item 6 is 5", OT_SECTORS, {0}, "6 6", [](L& l) { l.sectors[0].type = 5; }, 0, 1, 0},
        {"type item 7 is 7", OT_SECTORS, {0}, "6 7", [](L& l) { l.sectors[0].type = 7; }, 0, 1, 0},
        {"type item 15 is 16",
         OT_SECTORS,
         {0, 1},
         "6 f",
         [](L& l) { l.sectors[0].type = l.sectors[1].type = 16; },
         0,
         1,
         0},
        {"type 6 typed",
         OT_SECTORS,
         {0},
         "6 h 6 enter",
         [](L& l) { l.sectors[0].type = 6; },
         0,
         1,
         0},
        {"type 15 typed",
         OT_SECTORS,
         {0},
         "6 h 15 enter",
         [](L& l) { l.sectors[0].type = 15; },
         0,
         1,
         0},
        {"tag", OT_SECTORS, {1}, "7 999 enter", [](L& l) { l.sectors[1].tag = 999; }, 0, 1, 0},
        {"tag 1000 refused", OT_SECTORS, {1}, "7 1000 enter esc", Nothing, 1, 0, 0},
    };
    // LineLevel is called anew for each case, so no case sees what an earlier one changed and the
    // cases can be reordered freely.
    for (const MenuCase& c : cases)
        Check(c, LineLevel());
}

// The three LineDefs cover the three states: number 2 has both sides, number 0 only the first,
// number 7 none. Without a first side the third item still reads "Add a 2nd SideDef", though
// choosing it then fills the first side, as the table above expects.
TEST_F(LineDefAndSectorMenus, TheFirstMenuOffersToAddMissingSideDefs) {
    const struct {
        int16_t linedef;
        const char *second, *third;
    } cases[] = {
        {2, "Edit the 1st SideDef", "Edit the 2nd SideDef"},
        {0, "Edit the 1st SideDef", "Add a 2nd SideDef"},
        {7, "Add a 1st SideDef", "Add a 2nd SideDef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linedef);
        SetUpLevel(LineLevel());
        Edit(OT_LINEDEFS, {c.linedef}, "esc");
        // The menu stands at (0, 30): its title is 10 right and 8 down, its items start 26 right
        // and 24 down and follow every 10 pixels. The text is read after Esc has left the menu, so
        // this relies on the pixels staying on the screen.
        EXPECT_EQ(ReadScreenText(10, 38, 26, 14), "Choose the object to edit:");
        EXPECT_EQ(ReadScreenText(26, 54, 18, 15), "- Edit the LineDef");
        // The 2 added to the length is for the "- " in front of each item. Colour 0 marks an item
        // that is not the current one; the current one above is read in colour 15.
        EXPECT_EQ(ReadScreenText(26, 64, strlen(c.second) + 2, 0), std::string("- ") + c.second);
        EXPECT_EQ(ReadScreenText(26, 74, strlen(c.third) + 2, 0), std::string("- ") + c.third);
    }
}

// Both floor lists open at y + 142; the wide lists move left and the long ones up until they
// fit the screen.
TEST_F(LineDefAndSectorMenus, TypeListsStandWhereTheyShould) {
    // `top` is the list's offset below the first menu's y of 30. It grows by 10 for each item of
    // the type menu, except that the second floor list shares the first one's place, so the lists
    // after it stand 10 higher than a straight count would give.
    const struct {
        const char* keys;
        int16_t category, top;
    } cases[] = {{"1 2 2 esc", 0, 122}, {"1 2 3 esc", 1, 132}, {"1 2 4 esc", 2, 142},
                 {"1 2 5 esc", 3, 142}, {"1 2 6 esc", 4, 152}, {"1 2 7 esc", 5, 162},
                 {"1 2 8 esc", 6, 172}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUpLevel(LineLevel());
        Edit(OT_LINEDEFS, {0}, c.keys);
        const LineDefCategory& category = lineDefCategories[c.category];
        size_t longest = 0;
        for (int16_t i = 0; i < category.count; i++)
            longest = std::max(longest, strlen(LineDefTypeFull(category.types[i])));
        // A row holds the longest name plus one space plus the five characters of "[%3d]", hence
        // longest + 6 cells of 8 pixels. With a longest name of 51 characters the width is 509 and
        // x stays 126; with 52 it is 517 and x drops to 122.
        const int16_t width = int16_t(8 * (longest + 6) + 53);
        // A list too long for the screen moves up until it ends on it (479).
        const int16_t x = std::min<int16_t>(126, int16_t(639 - width));
        // For a list with top 142 the wanted y is 172. Up to 29 types it stays there, since 479 -
        // 290 - 12 is 177; with 30 types the limit is 167 and the list moves up.
        const int16_t y =
            std::min<int16_t>(int16_t(30 + c.top), int16_t(479 - 10 * category.count - 12));
        char first[80];
        // Names are padded to the longest one plus a space, so that the numbers in brackets line
        // up in a column.
        snprintf(first, sizeof first, "- %-*s[%3d]", int(longest + 1),
                 LineDefTypeFull(category.types[0]), category.types[0]);
        // These lists have no title, so the first item stands at y + 8, where other menus have
        // their title.
        EXPECT_EQ(ReadScreenText(int16_t(x + 26), int16_t(y + 8), strlen(first), 15), first);
    }
}

TEST_F(LineDefAndSectorMenus, FlagItemsMarkTheSetBits) {
    SetUpLevel(LineLevel());
    // The next line writes straight into the LineDefs, so they have to be in memory first.
    EnsureInMemory({OT_LINEDEFS});
    // Item n stands for bit n - 1, so 4 is item 3 and 256 is item 9. Item 1 stays clear and must
    // show two spaces in place of the mark, which keeps the texts aligned.
    level.linedefs[2].flags = 4 | 256;
    EXPECT_EQ(std::string(FlagItemText(2, 3)), "\x04 Two-sided (may be transparent)");
    EXPECT_EQ(std::string(FlagItemText(2, 1)), "  Impassible");
    EXPECT_EQ(std::string(FlagItemText(2, 9)), "\x04 Already on the map at startup");
    // Each bit has its own text, so one menu shows all nine.
    const char* third = FlagItemText(2, 3);
    // The result is dropped on purpose: the call is there to see whether it overwrites the text
    // that `third` still points to, as a single shared buffer would.
    FlagItemText(2, 4);
    EXPECT_EQ(std::string(third), "\x04 Two-sided (may be transparent)");
}

// LineDefs 2, 0 and 4 have SideDefs 2, 0 and 5 as their first sides, so a title with #5 shows that
// the last one selected supplies the values.
TEST_F(LineDefAndSectorMenus, TheSideDefMenuShowsTheLastSelectedLineDefsSide) {
    SetUpLevel(LineLevel());
    EnsureInMemory({OT_SIDEDEFS});
    SetName8(level.sidedefs[5].upperTexture, "BROWNGRN");
    // The temporary list is built from the selection in order, so its head comes from LineDef 4.
    Edit(OT_LINEDEFS, {2, 0, 4}, "2 esc");
    // The SideDef menu opens 42 right and 54 down from the first menu's corner at (0, 30). The
    // space after the number makes sure that no further digit follows it.
    EXPECT_EQ(ReadScreenText(42 + 10, 30 + 54 + 8, 16, 14), "Edit SideDef #5 ");
    const std::string upper = "- Change Upper texture    (Current: BROWNGRN)";
    EXPECT_EQ(ReadScreenText(42 + 26, 30 + 54 + 34, upper.size(), 0), upper);
}

// Under Boom and MBF21 the menus build the format's numbers: a generalized LineDef type field
// by field (the kinds' menu, then each field's values, then "Use"), the Sector type from its
// light effect and bits, the flags of either format, and the Things' option bits.
TEST_F(LineDefAndSectorMenus, BoomMenusBuildTheFormatsNumbers) {
    using L = FixtureLevel;
    // After the key for the kind, the keys go in pairs, a field and then its value, and the last
    // one is "Use". Value n is stored as n - 1. In the first case kind 3 is a door, base 15360;
    // trigger 4 adds 3, speed 3 adds 2 * 8 and field 6 at value 2 adds 256, which makes 15635. The
    // Sector's bits are single keys instead: light item 8 gives 8 and key 3 adds 128, which makes
    // 136. Under mbf21 the LineDef builder is on key h, not g.
    const GameMenuCase cases[] = {
        {"boom",
         {"a generalized door",
          OT_LINEDEFS,
          {0},
          "1 2 g 3 2 4 3 3 6 2 7",
          [](L& l) { l.linedefs[0].type = 15635; },
          0,
          1,
          0}},
        {"mbf21",
         {"a generalized lift",
          OT_LINEDEFS,
          {0, 3},
          "1 2 h 5 2 2 3 3 5 2 7",
          [](L& l) { l.linedefs[0].type = l.linedefs[3].type = 13393; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized floor",
          OT_LINEDEFS,
          {0},
          "1 2 g 1 6 2 8 2 9",
          [](L& l) { l.linedefs[0].type = 0x7080; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized ceiling, every field at its top",
          OT_LINEDEFS,
          {0},
          "1 2 g 2 2 8 3 4 4 2 5 2 6 8 7 4 8 2 9",
          [](L& l) { l.linedefs[0].type = 24575; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized floor from the middle of its fields",
          OT_LINEDEFS,
          {0},
          "1 2 g 1 2 3 3 2 5 2 6 3 7 2 9",
          [](L& l) { l.linedefs[0].type = 25930; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized locked door, every field at its top",
          OT_LINEDEFS,
          {0},
          "1 2 g 4 2 8 3 4 4 2 5 8 6 2 7",
          [](L& l) { l.linedefs[0].type = 15359; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized locked door, blue card",
          OT_LINEDEFS,
          {0},
          "1 2 g 4 2 4 3 2 5 3 6 2 7",
          [](L& l) { l.linedefs[0].type = 14987; },
          0,
          1,
          0}},
        {"boom",
         {"a perpetual generalized lift",
          OT_LINEDEFS,
          {0},
          "1 2 g 5 2 8 3 4 4 2 5 4 6 4 7",
          [](L& l) { l.linedefs[0].type = 14335; },
          0,
          1,
          0}},
        {"boom",
         {"generalized stairs, every field at its top",
          OT_LINEDEFS,
          {0},
          "1 2 g 6 2 8 3 4 4 2 5 4 6 2 7 2 8",
          [](L& l) { l.linedefs[0].type = 13311; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized crusher, every field at its top",
          OT_LINEDEFS,
          {0},
          "1 2 g 7 2 8 3 4 4 2 5 2 6",
          [](L& l) { l.linedefs[0].type = 12287; },
          0,
          1,
          0}},
        {"boom",
         {"the builder cancelled", OT_LINEDEFS, {0}, "1 2 g 3 2 esc esc", Nothing, 0, 0, 0}},
        {"boom",
         {"a Boom special",
          OT_LINEDEFS,
          {0},
          "1 2 9 1",
          [](L& l) { l.linedefs[0].type = 142; },
          0,
          1,
          0}},
        {"boom",
         {"a generalized number typed",
          OT_LINEDEFS,
          {0},
          "1 2 h 15635 enter",
          [](L& l) { l.linedefs[0].type = 15635; },
          0,
          1,
          0}},
        {"boom",
         {"pass use",
          OT_LINEDEFS,
          {0},
          "1 1 a",
          [](L& l) { l.linedefs[0].flags |= 512; },
          0,
          1,
          0}},
        {"mbf21",
         {"blocks players",
          OT_LINEDEFS,
          {0},
          "1 1 c",
          [](L& l) { l.linedefs[0].flags |= 8192; },
          0,
          1,
          0}},
        {"boom",
         {"a glowing secret",
          OT_SECTORS,
          {0},
          "6 1 8 3 7",
          [](L& l) { l.sectors[0].type = 136; },
          0,
          1,
          0}},
        {"boom",
         {"blinks, hurts, slides and pushes",
          OT_SECTORS,
          {0, 1},
          "6 1 2 2 3 4 5 7",
          [](L& l) { l.sectors[0].type = l.sectors[1].type = 833; },
          0,
          1,
          0}},
        {"boom", {"the Sector builder cancelled", OT_SECTORS, {0}, "6 3 esc", Nothing, 0, 0, 0}},
    };
    CheckUnderGames(cases, LineLevel());
    // The builder starts from the current LineDef's generalized type: its speed goes to turbo.
    FixtureLevel door = LineLevel();
    // Its speed field holds 2, worth 16. Value 4 stores 3, worth 24, so only 8 is added, and the
    // trigger and the wait have to survive unchanged.
    door.linedefs[0].type = 15635;
    // No kind is chosen here, because the builder opens straight on the door's fields. The 3 after
    // g is therefore the speed field, where in the cases above the first key after g picks the
    // kind.
    const GameMenuCase fromCurrent[] = {
        {"boom",
         {"from the current type",
          OT_LINEDEFS,
          {0},
          "1 2 g 3 4 7",
          [](L& l) { l.linedefs[0].type = 15635 + 8; },
          0,
          1,
          0}},
    };
    CheckUnderGames(fromCurrent, door);
}

// The builder shows the number it makes in its title and the number in words as its last item.
TEST_F(LineDefAndSectorMenus, TheGeneralizedBuilderShowsTheNumberAndItsWords) {
    // The setting is shared by all tests in the program, so it is put back as soon as the menus
    // are done; the checks below only read the screen.
    const char* saved = settings.game;
    settings.game = "boom";
    SetUpLevel(LineLevel());
    Edit(OT_LINEDEFS, {0}, "1 2 g 3 esc"); // Door: every field 0
    settings.game = saved;
    // "Generalized..." is item 16 of the type menu: the builder opens at its row, y + 252.
    const int16_t x = 126, y = 30 + 252;
    const struct {
        // The coordinates are int16_t, so sums such as x + 10 are accepted in the braces below
        // only because x and y are constants known at compile time. Taking them from a variable
        // would need casts.
        int16_t x, y, colour;
        std::string text;
    } lines[] = {
        {x + 10, y + 8, YELLOW, "Generalized type 15360"},
        {x + 26, y + 24, WHITE, "- Kind:            Door"},
        {x + 26, y + 34, BLACK, "- Trigger:         W1"},
        {x + 26, y + 84, BLACK, "- Use W1 Door open-wait-close, slow, 1 s"},
    };
    // "Use" is read at y + 84, six rows of 10 below the first item at y + 24. That makes it item
    // 7, the key that ends the door cases above.
    for (const auto& line : lines)
        EXPECT_EQ(ReadScreenText(line.x, line.y, line.text.size(), line.colour), line.text);
}
