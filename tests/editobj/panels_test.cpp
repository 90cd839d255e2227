// Object information panels: every text, its place and its colour, on small fixture levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editobj/panels.h"
#include "level/level.h"
#include "names/names.h"
#include "names/things.h"
#include "support/level_fixture.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"

namespace {

constexpr int16_t BLACK = 0, BLUE = 1, RED = 4, DARK_GREY = 8, YELLOW = 14;

// One line of a panel: its place relative to the panel's left edge and top y0.
struct PanelLine {
    int16_t x, dy, colour;
    std::string text;
};

// Reads back just as many characters as the expected text has, so anything drawn after them goes
// unnoticed. Where the end matters, the expected text carries a trailing space: "14 " would not
// match 141.
void ExpectLines(int16_t y0, const std::vector<PanelLine>& lines) {
    for (const PanelLine& line : lines)
        EXPECT_EQ(ReadScreenText(line.x, static_cast<int16_t>(y0 + line.dy), line.text.size(),
                                 line.colour),
                  line.text)
            << "at (" << line.x << ", y0 + " << line.dy << ") in colour " << line.colour;
}

// Texture fields are zero-padded and hold 8 characters without a terminator.
void SetName(char (&field)[8], const char* name) {
    // Clearing first matters for short names: "-" must be followed by seven zeros and not by the
    // rest of an older name. A name of 8 characters fills the field completely.
    std::memset(field, 0, 8);
    std::memcpy(field, name, std::min<size_t>(std::strlen(name), 8));
}

// A panel box's right edge at x: dark grey, with the background just beyond it.
void ExpectRightEdge(int x, int y) {
    // Two neighbouring pixels fix the edge exactly; a box one pixel wider or narrower fails one of
    // the two checks.
    EXPECT_EQ(GrPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)), DARK_GREY) << "at " << x;
    EXPECT_EQ(GrPixel(static_cast<int16_t>(x + 1), static_cast<int16_t>(y)), BLUE)
        << "beyond " << x;
}

// Starts the test graphics for each test and puts back the two things the tests share, the level
// and the info bar setting, so the order of the tests does not matter.
class Panels : public ::testing::Test {
  protected:
    void SetUp() override {
        StartTestGraphics();
        settings.infobar = 1;
    }
    void TearDown() override {
        ClearLevel();
        // The setting is global and one test turns it off; restoring it here also covers a test
        // that stops halfway.
        settings.infobar = 1;
        StopTestGraphics();
    }
    // Shows the panel over a blue screen, so that black text can be told from what is around.
    void Show(ObjectType mode, int16_t number) {
        SetDrawColour(BLUE);
        ScreenBar(0, 0, 639, 479);
        ShowObjectPanel(mode, number);
    }
};

// TwoRooms with a Thing, and LineDef 2 (two-sided, 2-3) tagged to Sector 1.
FixtureLevel PanelLevel() {
    // Tag 5 stands on both LineDef 2 and Sector 1, so each panel can find the other object.
    // LineDef 2 has SideDef 2 facing Sector 0 and SideDef 3 facing Sector 1, which the texture
    // tests below rely on.
    FixtureLevel f = TwoRooms();
    f.AddThing(64, -32, 3004);
    f.things[0].angle = 90;
    f.things[0].whenAppears = 7;
    f.linedefs[2].type = 1;
    f.linedefs[2].sectorTag = 5;
    f.sectors[1].tag = 5;
    return f;
}

TEST_F(Panels, ThingPanel) {
    SetUpLevel(PanelLevel());
    Show(OT_THINGS, 0);
    // The panel is 60 high and stands above the 13 rows kept for the info bar, so its top is at
    // 406.
    const int16_t y0 = 479 - 60 - 13;
    ExpectLines(y0, {{5, 5, YELLOW, "Selected Thing (#0)"},
                     {5, 20, BLACK, "Coordinates:  (64, -32)"},
                     {5, 30, BLACK, std::string("Type:         ") + ThingTypeLabel(3004)},
                     {5, 40, BLACK, std::string("Angle:        ") + AngleLabel(90)},
                     {5, 50, BLACK, std::string("Appears when: ") + SkillFlagsText(7)}});
    EXPECT_EQ(GrPixel(0, y0), 15) << "box top";
    EXPECT_EQ(GrPixel(0, y0 - 1), BLUE) << "above the box";
    ExpectRightEdge(260, y0 + 30);
    EXPECT_EQ(GrPixel(100, y0 + 60), 8) << "box bottom";
    // With a single Thing in the level, -1 means none selected and 1 is just past the end; both
    // must show the hint.
    for (int16_t none : {int16_t(-1), int16_t(1)}) {
        Show(OT_THINGS, none);
        ExpectLines(y0,
                    {{60, 20, BLACK, "Use the cursor to"}, {72, 30, BLACK, "select a Thing  "}});
        // The title is the yellow text of this panel, so no yellow pixel means no title was drawn.
        EXPECT_EQ(CountPixels(0, y0, 260, static_cast<int16_t>(y0 + 60), YELLOW), 0);
    }
}

// The info bar takes 13 rows at the bottom. A Vertex panel of height 30 has its top at 436 with
// the bar and at 449 without it.
TEST_F(Panels, PanelsStandOnTheInfoBarOnlyWhenItIsShown) {
    SetUpLevel(PanelLevel());
    struct Case {
        ObjectType mode;
        int16_t height;
    } cases[] = {{OT_THINGS, 60}, {OT_LINEDEFS, 80}, {OT_VERTEXES, 30}, {OT_SECTORS, 90}};
    for (int16_t infobar : {int16_t(1), int16_t(0)}) {
        settings.infobar = infobar;
        for (const Case& c : cases) {
            Show(c.mode, 0);
            const int y0 = 479 - c.height - (infobar ? 13 : 0);
            EXPECT_EQ(GrPixel(0, static_cast<int16_t>(y0)), 15) << "mode " << c.mode;
            EXPECT_EQ(GrPixel(0, static_cast<int16_t>(y0 - 1)), BLUE) << "mode " << c.mode;
            if (infobar) {
                // The row just under the box must still be background. Without the bar the box
                // ends on the last row, 479, and there is no row below to read.
                EXPECT_EQ(GrPixel(1, static_cast<int16_t>(y0 + c.height + 1)), BLUE)
                    << "mode " << c.mode;
            }
        }
    }
}

// The three boxes start 220 pixels apart, which is why the text columns are at 5, 225 and 445. The
// first SideDef looks from a ceiling of 128 to one of 96, so its missing upper texture is red; the
// second looks the other way and needs none, so the same dash is grey.
TEST_F(Panels, LineDefPanelWithBothSideDefs) {
    FixtureLevel f = PanelLevel();
    f.sectors[0].ceilingHeight = 128;
    f.sectors[1].ceilingHeight = 96;
    SetName(f.sidedefs[2].normalTexture, "ABCDEFGH"); // all 8 characters are shown
    f.sidedefs[3].xOffset = -16;
    f.sidedefs[3].yOffset = 24;
    SetUpLevel(f);
    Show(OT_LINEDEFS, 2);
    const int16_t y0 = 479 - 80 - 13;
    ExpectLines(y0, {
                        {5, 5, YELLOW, "Selected LineDef (#2)"},
                        {5, 20, BLACK, std::string("Flags:  4    ") + LineDefFlagsAbbrev(4)},
                        {5, 30, BLACK, std::string("Type:   1 ") + LineDefTypeBrief(1)},
                        {5, 40, BLACK, "Sector tag:  5 (#1)"},
                        {5, 50, BLACK, "Vertexes:    (#2, #3)"},
                        {5, 60, BLACK, "1st SideDef: #2"},
                        {5, 70, BLACK, "2nd SideDef: #3"},
                        {160, 60, BLACK, "Length:"},
                        {170, 70, BLACK, "128 "},
                        {225, 5, YELLOW, "First SideDef (#2)"},
                        {225, 20, BLACK, "Normal texture: ABCDEFGH"},
                        {225, 30, RED, "Upper texture:  -"},
                        {225, 40, DARK_GREY, "Lower texture:  -"},
                        {225, 50, BLACK, "Tex. X offset:  0"},
                        {225, 60, BLACK, "Tex. Y offset:  0"},
                        {225, 70, BLACK, "Sector:         #0"},
                        {445, 5, YELLOW, "Second SideDef (#3)"},
                        {445, 20, BLACK, "Normal texture: STARTAN3"},
                        {445, 30, DARK_GREY, "Upper texture:  -"},
                        {445, 40, DARK_GREY, "Lower texture:  -"},
                        {445, 50, BLACK, "Tex. X offset:  -16"},
                        {445, 60, BLACK, "Tex. Y offset:  24"},
                        {445, 70, BLACK, "Sector:         #1"},
                    });
    // Three boxes side by side; the last one reaches the right edge of a 640-pixel screen.
    ExpectRightEdge(218, y0 + 40);
    EXPECT_EQ(GrPixel(220, y0 + 40), 15);
    EXPECT_EQ(GrPixel(438, y0 + 40), 8);
    EXPECT_EQ(GrPixel(440, y0 + 40), 15);
}

// A side needs an upper texture when its own ceiling is higher than the other side's, and a lower
// texture when its own floor is lower. A texture that is not needed is grey whatever its name, a
// needed one is black if named and red if it is a lone dash. In the last row the second side has
// ceiling 128 against 96 and floor 0 against 16, so both of its dashes are red.
TEST_F(Panels, UpperAndLowerTextureColoursFollowTheHeights) {
    struct Case {
        int16_t ceiling0, ceiling1, floor0, floor1;
        const char *upper2, *lower2, *upper3, *lower3;
        int16_t upper2Colour, lower2Colour, upper3Colour, lower3Colour;
    } cases[] = {
        // The first side's ceiling is higher: its upper texture is needed and missing.
        {128, 96, 0, 0, "-", "-", "-", "-", RED, DARK_GREY, DARK_GREY, DARK_GREY},
        // A needed texture that is there; only a lone dash counts as missing.
        {128, 96, 0, 0, "--", "-", "-", "-", BLACK, DARK_GREY, DARK_GREY, DARK_GREY},
        // The first side's floor is lower: its lower texture is needed.
        {128, 128, 0, 16, "X", "STEP1", "-", "-", DARK_GREY, BLACK, DARK_GREY, DARK_GREY},
        // The other way round: the second side needs both.
        {96, 128, 16, 0, "-", "-", "-", "-", DARK_GREY, DARK_GREY, RED, RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ceilings " << c.ceiling0 << "/" << c.ceiling1
                                        << ", floors " << c.floor0 << "/" << c.floor1);
        FixtureLevel f = PanelLevel();
        f.sectors[0].ceilingHeight = c.ceiling0;
        f.sectors[1].ceilingHeight = c.ceiling1;
        f.sectors[0].floorHeight = c.floor0;
        f.sectors[1].floorHeight = c.floor1;
        // SideDefs 2 and 3 are the first and second side of LineDef 2, the one shown.
        SetName(f.sidedefs[2].upperTexture, c.upper2);
        SetName(f.sidedefs[2].lowerTexture, c.lower2);
        SetName(f.sidedefs[3].upperTexture, c.upper3);
        SetName(f.sidedefs[3].lowerTexture, c.lower3);
        SetUpLevel(f);
        Show(OT_LINEDEFS, 2);
        ExpectLines(479 - 80 - 13,
                    {{225, 30, c.upper2Colour, std::string("Upper texture:  ") + c.upper2},
                     {225, 40, c.lower2Colour, std::string("Lower texture:  ") + c.lower2},
                     {445, 30, c.upper3Colour, std::string("Upper texture:  ") + c.upper3},
                     {445, 40, c.lower3Colour, std::string("Lower texture:  ") + c.lower3}});
    }
}

TEST_F(Panels, OneSidedAndMissingLineDefs) {
    FixtureLevel f = PanelLevel();
    // A named texture stays grey too, because a one-sided LineDef has no step in height to cover.
    SetName(f.sidedefs[0].upperTexture, "BIGDOOR1");
    SetName(f.sidedefs[0].lowerTexture, "-");
    f.sectors[0].floorHeight = -64; // heights do not matter without a second side
    SetUpLevel(f);
    const int16_t y0 = 479 - 80 - 13;
    Show(OT_LINEDEFS, 0);
    ExpectLines(y0, {{225, 30, DARK_GREY, "Upper texture:  BIGDOOR1"},
                     {225, 40, DARK_GREY, "Lower texture:  -"},
                     {5, 70, BLACK, "2nd SideDef: #-1"},
                     {465, 35, DARK_GREY, "(No second SideDef)"}});
    // With no LineDef at all, the three boxes still appear, each with a grey note in place of its
    // values.
    Show(OT_LINEDEFS, -1);
    ExpectLines(y0, {{25, 35, DARK_GREY, "(No LineDef selected)"},
                     {245, 35, DARK_GREY, "(No first SideDef)"},
                     {465, 35, DARK_GREY, "(No second SideDef)"}});
    // Values and labels are black, so this finds any that were drawn by mistake in the whole width
    // of the panel.
    EXPECT_EQ(CountPixels(0, y0, 639, static_cast<int16_t>(y0 + 80), BLACK), 0);
}

TEST_F(Panels, LineDefLengthIsRounded) {
    struct Case {
        int16_t x1, y1;
        const char* length;
    } cases[] = {{3, 4, "5 "},    {10, 10, "14 "}, {1, 1, "1 "},
                 {-7, 24, "25 "}, {0, 0, "0 "},    {30000, -30000, "84853 "}};
    for (const Case& c : cases) {
        FixtureLevel f;
        f.AddSector().AddVertex(0, 0).AddVertex(c.x1, c.y1).Line(0, 1, 0, -1);
        // The far Vertexes are then 60000 apart in both x and y, more than a 16-bit integer can
        // hold.
        if (c.x1 == 30000) f.vertexes[0] = {-30000, 30000}; // differences beyond 16 bits
        SetUpLevel(f);
        Show(OT_LINEDEFS, 0);
        ExpectLines(479 - 80 - 13, {{170, 70, BLACK, c.length}});
    }
}

// The number in brackets is the object found with the same tag. Tag 0 means no tag, so it finds
// nothing although both sides hold 0. For a Sector, the guesses for 99, 999 and 666 are used only
// when no LineDef has the tag: with 666 on LineDef 2, the last row shows #2.
TEST_F(Panels, TagLines) {
    struct Case {
        ObjectType mode;
        int16_t lineTag, sectorTag;
        const char* text;
    } cases[] = {
        {OT_LINEDEFS, 5, 5, "Sector tag:  5 (#1)"},
        {OT_LINEDEFS, 7, 5, "Sector tag:  7 (none)"},
        {OT_LINEDEFS, 0, 0, "Sector tag:  0 (none)"},
        // Negative tags are never looked up from a LineDef, but are from a Sector.
        {OT_LINEDEFS, -5, -5, "Sector tag:  -5 (none)"},
        {OT_SECTORS, -5, -5, "LineDef tag:     -5 (#2)"},
        {OT_SECTORS, 5, 5, "LineDef tag:     5 (#2)"},
        {OT_SECTORS, 0, 0, "LineDef tag:     0 (none)"},
        {OT_SECTORS, 0, 12, "LineDef tag:     12 (none)"},
        {OT_SECTORS, 0, 99, "LineDef tag:     99 (stairs?)"},
        {OT_SECTORS, 0, 999, "LineDef tag:     999 (stairs?)"},
        {OT_SECTORS, 0, 666, "LineDef tag:     666 (lower@end)"},
        {OT_SECTORS, 666, 666, "LineDef tag:     666 (#2)"},
    };
    for (const Case& c : cases) {
        FixtureLevel f = PanelLevel();
        f.linedefs[2].sectorTag = c.lineTag;
        f.sectors[1].tag = c.sectorTag;
        SetUpLevel(f);
        // The tagged pair is LineDef 2 and Sector 1, so each panel is opened on one and must name
        // the other.
        Show(c.mode, c.mode == OT_LINEDEFS ? 2 : 1);
        // The panels are 80 and 90 high, so the tops are at 386 and 376.
        const int16_t y0 = c.mode == OT_LINEDEFS ? 479 - 80 - 13 : 479 - 90 - 13;
        // The added space checks that the line ends where the text does.
        ExpectLines(y0, {{5, static_cast<int16_t>(c.mode == OT_LINEDEFS ? 40 : 80), BLACK,
                          std::string(c.text) + " "}});
    }
}

// Both texture names are tested at different lengths: 8 characters without a terminator must not
// run on into the next field, and a shorter one must stop at its zeros.
TEST_F(Panels, SectorPanel) {
    FixtureLevel f = PanelLevel();
    f.sectors[1].floorHeight = -24;
    f.sectors[1].ceilingHeight = 96;
    SetName(f.sectors[1].floorTexture, "ABCDEFGH");
    SetName(f.sectors[1].ceilingTexture, "F_SKY1");
    f.sectors[1].lightLevel = 255;
    f.sectors[1].type = 9;
    SetUpLevel(f);
    const int16_t y0 = 479 - 90 - 13;
    Show(OT_SECTORS, 1);
    ExpectLines(y0, {{5, 5, YELLOW, "Selected Sector (#1)"},
                     {5, 20, BLACK, "Floor height:    -24"},
                     {5, 30, BLACK, "Ceiling height:  96"},
                     {5, 40, BLACK, "Floor texture:   ABCDEFGH"},
                     {5, 50, BLACK, "Ceiling texture: F_SKY1"},
                     {5, 60, BLACK, "Light level:     255"},
                     {5, 70, BLACK, std::string("Type:   9        ") + SectorTypeBrief(9)},
                     {5, 80, BLACK, "LineDef tag:     5 (#2)"}});
    ExpectRightEdge(255, y0 + 45);
    // The empty panel keeps the size and place of the full one, so y0 serves for both.
    Show(OT_SECTORS, -1);
    ExpectLines(y0, {{48, 35, DARK_GREY, "(No Sector selected)"}});
}

TEST_F(Panels, VertexPanelIsTheSmallestBox) {
    SetUpLevel(PanelLevel());
    const int16_t y0 = 479 - 30 - 13;
    Show(OT_VERTEXES, 4);
    ExpectLines(
        y0, {{5, 5, YELLOW, "Selected Vertex (#4)"}, {5, 20, BLACK, "Coordinates: (256, 128)"}});
    ExpectRightEdge(220, y0 + 15);
    Show(OT_VERTEXES, -1);
    ExpectLines(y0, {{30, 12, DARK_GREY, "(No Vertex selected)"}});
}

// The screen is filled with blue first, so 640 * 480 blue pixels afterwards prove that not a
// single one was drawn over.
TEST_F(Panels, OtherKindsDrawNothing) {
    SetUpLevel(PanelLevel());
    const ObjectType kinds[] = {OT_SIDEDEFS, OT_SEGS, OT_SSECTORS, OT_NODES, OT_REJECT, 0};
    for (ObjectType kind : kinds) {
        Show(kind, 0);
        EXPECT_EQ(CountPixels(0, 0, 639, 479, BLUE), 640 * 480) << "kind " << kind;
    }
}

// A number outside its array must not be followed. The panel still prints it, so the user can see
// the wrong value, but treats the object as absent.
TEST_F(Panels, ReferencesOutsideTheArraysShowAsMissing) {
    FixtureLevel f = PanelLevel();
    f.linedefs[0].secondSideDef = 999; // no such SideDef
    f.sidedefs[2].sector = 9999;       // no such Sector
    SetUpLevel(f);
    const int16_t y0 = 479 - 80 - 13;
    Show(OT_LINEDEFS, 0);
    ExpectLines(y0,
                {{5, 70, BLACK, "2nd SideDef: #999"}, {465, 35, DARK_GREY, "(No second SideDef)"}});
    Show(OT_LINEDEFS, 2);
    // Without a Sector on one side there are no two heights to compare, so neither side's upper
    // texture is marked as needed.
    ExpectLines(y0, {{225, 30, DARK_GREY, "Upper texture:  -"},
                     {225, 70, BLACK, "Sector:         #9999"},
                     {445, 30, DARK_GREY, "Upper texture:  -"}});
}

} // namespace
