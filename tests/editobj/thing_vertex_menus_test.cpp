// The Thing and Vertex menus: every item for one object and for several, refusals and Esc.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editobj/properties.h"
#include "level/level.h"
#include "menu_session.h"
#include "platform/speaker.h"
#include "support/dialog_checks.h"
#include "support/screen_reading.h"

namespace {

using ThingAndVertexMenus = PropertyMenus;

// TwoRooms (Vertexes between (0, 0) and (256, 128)) with three Things.
FixtureLevel ThingLevel() {
    // Adding Things leaves the Vertexes as they were, so the level's bounds stay 0..256 by 0..128.
    // A Thing's typed position is checked against them, which is why x 300 is refused below.
    FixtureLevel f = TwoRooms();
    f.AddThing(100, 50, 1).AddThing(20, 20, 3001).AddThing(60, 100, 9);
    // The flags are picked to tell the menu items apart: 7 has just the three skill bits, 31 adds
    // Deaf (8) and Multi (16), and 33 is skill bit 1 plus 32, a bit that counts only in the Boom
    // games.
    f.things[0].whenAppears = 7;
    f.things[1].whenAppears = 31;
    f.things[2].whenAppears = 33;
    f.things[2].angle = 270;
    return f;
}

// Turns an edit of the Things alone into the whole-level edit that MenuCase::change takes. The
// inner lambda holds f by value, because the parameter is gone by the time a case runs its change.
auto Things(std::function<void(std::vector<Thing>&)> f) {
    return [f](FixtureLevel& l) { f(l.things); };
}
// The same wrapper for the Vertexes. The accepted cases that use it expect geometryChanged as well
// as levelChanged, while edits of Things expect levelChanged alone.
auto Vertexes(std::function<void(std::vector<Vertex>&)> f) {
    return [f](FixtureLevel& l) { f(l.vertexes); };
}

} // namespace

// Each row plays its keys on a fresh level and names the edit that must give the same records.
// Numbers typed out of range cost one tone, leave both flags at 0 and need an Esc to get out of
// the number box. Nothing alone does not mean refused: confirming an unchanged Vertex x leaves the
// records alone but still sets both flags.
TEST_F(ThingAndVertexMenus, EveryItemChangesEverySelectedObject) {
    const MenuCase cases[] = {
        {"type from a class list",
         OT_THINGS,
         {0},
         "1 2 4",
         Things([](auto& t) { t[0].type = 3001; }),
         0,
         1,
         0},
        {"type for a selection",
         OT_THINGS,
         {0, 1, 2},
         "1 1 5",
         Things([](auto& t) { t[0].type = t[1].type = t[2].type = 11; }),
         0,
         1,
         0},
        {"last item of a long list (letters)",
         OT_THINGS,
         {1},
         "1 2 i",
         Things([](auto& t) { t[1].type = 84; }),
         0,
         1,
         0},
        {"type 23 typed, which no list offers",
         OT_THINGS,
         {0},
         "1 a 23 enter",
         Things([](auto& t) { t[0].type = 23; }),
         0,
         1,
         0},
        {"type 9999 typed",
         OT_THINGS,
         {0, 2},
         "1 a 9999 enter",
         Things([](auto& t) { t[0].type = t[2].type = 9999; }),
         0,
         1,
         0},
        {"type 10000 refused", OT_THINGS, {0}, "1 a 10000 enter esc", Nothing, 1, 0, 0},
        {"Esc in Select Class sounds the tone", OT_THINGS, {0}, "1 esc", Nothing, 1, 0, 0},
        {"Esc in a class list is silent", OT_THINGS, {0}, "1 2 esc", Nothing, 0, 0, 0},
        {"angle",
         OT_THINGS,
         {0, 2},
         "2 2",
         Things([](auto& t) { t[0].angle = t[2].angle = 45; }),
         0,
         1,
         0},
        {"angle NorthWest",
         OT_THINGS,
         {2},
         "2 8",
         Things([](auto& t) { t[2].angle = 135; }),
         0,
         1,
         0},
        {"Medium and Hard: 31 gives 30, 33 gives 6",
         OT_THINGS,
         {1, 2},
         "3 6",
         Things([](auto& t) {
             // A skill item replaces the low three bits and keeps Deaf and Multi: 31 is 24 + 7, so
             // the new skill bits 6 give 24 + 6 = 30.
             t[1].whenAppears = 30;
             // 33 is 32 + 1. The skill bit 1 gives way to 6, and 32 is dropped too since this game
             // has no such flag, so the result is 6 and not 38.
             t[2].whenAppears = 6;
         }),
         0,
         1,
         0},
        {"Easy only keeps Deaf and Multi",
         OT_THINGS,
         {1},
         "3 1",
         Things([](auto& t) { t[1].whenAppears = 25; }),
         0,
         1,
         0},
        {"Deaf toggled on each Thing's own flags",
         OT_THINGS,
         {0, 1},
         "3 8",
         Things([](auto& t) {
             // The toggle flips bit 8 in each Thing's own word instead of copying the current
             // object's result: 7 + 8 = 15 here, and 31 - 8 = 23 for Thing 1, which had the bit
             // set.
             t[0].whenAppears = 15;
             t[1].whenAppears = 23;
         }),
         0,
         1,
         0},
        {"Multi toggled",
         OT_THINGS,
         {0, 1},
         "3 9",
         Things([](auto& t) {
             // The same with bit 16: 7 + 16 = 23, and 31 - 16 = 15.
             t[0].whenAppears = 23;
             t[1].whenAppears = 15;
         }),
         0,
         1,
         0},
        {"flags typed",
         OT_THINGS,
         {0, 2},
         "3 a 12 enter",
         Things([](auto& t) { t[0].whenAppears = t[2].whenAppears = 12; }),
         0,
         1,
         0},
        {"flags 0 refused", OT_THINGS, {0}, "3 a 0 enter esc", Nothing, 1, 0, 0},
        {"three Things moved together from x 100 to 164",
         OT_THINGS,
         {0, 1, 2},
         "4 164 enter",
         Things([](auto& t) {
             // The typed number is the new place of the current object, and the others move by the
             // same distance: 164 - 100 = 64, so 20 becomes 84 and 60 becomes 124.
             t[0].x = 164;
             t[1].x = 84;
             t[2].x = 124;
         }),
         0,
         1,
         0},
        {"y moves by the difference",
         OT_THINGS,
         {0, 2},
         "5 10 enter",
         Things([](auto& t) {
             // The distance may be negative: 10 - 50 = -40 takes Thing 2 from 100 to 60.
             t[0].y = 10;
             t[2].y = 60;
         }),
         0,
         1,
         0},
        {"x outside the level refused", OT_THINGS, {0}, "4 300 enter esc", Nothing, 1, 0, 0},
        {"Vertex at x -10000 though the level lies in 0..256",
         OT_VERTEXES,
         {2},
         "1 -10000 enter",
         Vertexes([](auto& v) { v[2].x = -10000; }),
         0,
         1,
         1},
        {"Vertexes moved together",
         OT_VERTEXES,
         {2, 3},
         "2 200 enter",
         Vertexes([](auto& v) {
             // Vertex 2 goes from 128 to 200, a distance of 72, which takes Vertex 3 from 0 to 72.
             v[2].y = 200;
             v[3].y = 72;
         }),
         0,
         1,
         1},
        {"Vertex beyond 10000 refused", OT_VERTEXES, {2}, "1 10001 enter esc", Nothing, 1, 0, 0},
        {"Vertex x unchanged is still a change", OT_VERTEXES, {2}, "1 enter", Nothing, 0, 1, 1},
    };
    // ThingLevel() is built anew for each case, so the expected numbers can start from the
    // fixture's values whatever the order of the rows.
    for (const MenuCase& c : cases)
        Check(c, ThingLevel());
}

// Uses the outermost values that the number box takes. The bounds are read straight after each
// edit, so the edit itself has to bring them up to date; the second edit works on the level the
// first one left.
TEST_F(ThingAndVertexMenus, AVertexFarOutWidensTheBounds) {
    SetUpLevel(ThingLevel());
    Edit(OT_VERTEXES, {2}, "1 -10000 enter");
    EXPECT_EQ(level.minX, -10000);
    Edit(OT_VERTEXES, {2}, "2 10000 enter");
    EXPECT_EQ(level.maxY, 10000);
}

TEST_F(ThingAndVertexMenus, MenusStandWhereTheyShould) {
    SetUpLevel(ThingLevel());
    // The Thing menu at (x, y), its class menu at (x + 42, y + 34), class k's list at
    // (x + 84, y + 58 + 10k).
    Edit(OT_THINGS, {0}, "1 3 esc");
    // The place that Edit passes to EditProperties. The menus' pixels are still on the screen
    // after they close, so the texts can be read once Edit has returned.
    const int16_t x = 0, y = 30;
    EXPECT_EQ(ReadScreenText(x + 10, y + 8, 13, 14), "Edit Thing #0");
    EXPECT_EQ(ReadScreenText(x + 42 + 10, y + 34 + 8, 12, 14), "Select Class");
    // Key 3 chose the class, so k is 3 and the list stands 58 + 10 * 3 below y.
    EXPECT_EQ(ReadScreenText(x + 84 + 10, y + 58 + 30 + 8, 13, 14), "Select Weapon");
    EXPECT_EQ(ReadScreenText(x + 84 + 26, y + 58 + 30 + 24, 9, 15), "- Shotgun")
        << "the first item highlighted";
    // The Vertex menu stands at (0, 30) whatever (x, y) are; its number box follows (x, y).
    SetUpLevel(ThingLevel());
    // EditProperties is called directly because Edit has a fixed position. The keys must be queued
    // first, as the call returns only when the menu is done.
    Type("1 esc");
    SelectionList list = nullptr;
    SelectObject(&list, 4);
    EditProperties(200, 100, OT_VERTEXES, list);
    ClearSelection(&list);
    EXPECT_EQ(ReadScreenText(10, 30 + 8, 14, 14), "Edit Vertex #4");
    // The text is cut after 32 characters, so only the first two digits of Vertex 4's x, 256, are
    // compared.
    EXPECT_EQ(ReadScreenText(26, 30 + 24, 32, 15), "- Change X position (Current: 25");
    EXPECT_EQ(ReadScreenText(200 + 42 + 10, 100 + 34 + 8, 41, 15),
              "Enter a decimal number between -10000 and");
}

TEST_F(ThingAndVertexMenus, TheThingMenuShowsTheCurrentThingsValues) {
    SetUpLevel(ThingLevel());
    // Thing 2 comes first and is the current object, so its values must be shown and not those of
    // Thing 0. Its flags are 33, of which the menu names just the skill bit.
    Edit(OT_THINGS, {2, 0}, "esc");
    const struct {
        int16_t row;
        std::string text;
    } lines[] = {
        {0, "- Change Type          (Current: Shotgun Guy)"},
        {1, "- Change Angle         (Current: South)"},
        {2, "- Change When Appears  (Current: D12 )"},
        {3, "- Change X position    (Current: 60)"},
        {4, "- Change Y position    (Current: 100)"},
    };
    EXPECT_EQ(ReadScreenText(10, 38, 13, 14), "Edit Thing #2");
    // Rows are 10 pixels apart. The first one is highlighted when the menu opens, so it is read in
    // colour 15 and the others in 0.
    for (const auto& line : lines)
        EXPECT_EQ(ReadScreenText(26, int16_t(30 + 24 + 10 * line.row), line.text.size(),
                                 line.row == 0 ? 15 : 0),
                  line.text);
}

// Boom adds "not in DeathMatch" and "not in cooperative", MBF21 "friendly" too; the skill items
// keep them.
TEST_F(ThingAndVertexMenus, BoomOptionBits) {
    using L = FixtureLevel;
    // The letters after item 9 shift with the game. In doom2 \"a\" types the flags; in boom \"a\"
    // and \"b\" toggle 32 and 64; mbf21 adds \"c\" for 128, which moves typing to \"d\". The
    // highest number typed follows the known bits: 255 passes in mbf21, while 32 is refused in
    // doom2.
    const GameMenuCase cases[] = {
        {"boom",
         {"not in DeathMatch",
          OT_THINGS,
          {0},
          "3 a",
          [](L& l) { l.things[0].whenAppears ^= 32; },
          0,
          1,
          0}},
        {"boom",
         {"not in cooperative",
          OT_THINGS,
          {0},
          "3 b",
          [](L& l) { l.things[0].whenAppears ^= 64; },
          0,
          1,
          0}},
        {"mbf21",
         {"friendly",
          OT_THINGS,
          {0},
          "3 c",
          [](L& l) { l.things[0].whenAppears ^= 128; },
          0,
          1,
          0}},
        {"mbf21",
         {"the whole word typed",
          OT_THINGS,
          {0},
          "3 d 255 enter",
          [](L& l) { l.things[0].whenAppears = 255; },
          0,
          1,
          0}},
        {"doom2",
         {"DOOM II types no more than 31", OT_THINGS, {0}, "3 a 32 enter esc", Nothing, 1, 0, 0}},
    };
    CheckUnderGames(cases, ThingLevel());
    // Boom names the multi-player bit by what it does.
    settings.game = "boom";
    SetUpLevel(ThingLevel());
    Edit(OT_THINGS, {0}, "3 esc");
    // The submenu of item 3 opens two rows below that of item 1, at 34 + 20 = 54. Its items begin
    // 24 further down, and 80 more is the ninth row, the one that toggles bit 16.
    EXPECT_EQ(ReadScreenText(26 + 42, int16_t(30 + 54 + 24 + 80), 35, 0),
              "- Toggle \"Not in single player\" bit");
    // The settings are shared by the tests of this program, so \"boom\" must not stay behind. The
    // check above is an EXPECT, so this line is reached even when the text differs.
    settings.game = "doom2";
}
