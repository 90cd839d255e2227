// Pictures on the screen: patches, flats and composed wall textures, damaged pictures, and the
// positions of the choosers and the sprite viewer in the 320x200 picture mode and a VESA mode.
#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "level/level.h"
#include "pictures/picture.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "support/picture_fixture.h"
#include "support/png_reader.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

namespace {

class PictureScreen : public WadFolderTest {
  protected:
    void SetUp() override {
        WadFolderTest::SetUp();
        ResetDisplay();
        UseInputScript(nullptr);
        ResetInput();
        settings = Settings{};
        graphics = GraphicsState{};
        mouseAvailable = 0;
        Open(PictureWad());
        StartTestGraphics(2); // VESA 640x480 in the game's colours
    }
    void TearDown() override {
        StopTestGraphics();
        UseInputScript(nullptr);
        ResetDisplay();
        WadFolderTest::TearDown();
    }
    // The keys come from a script, so that the previews are drawn: first `idle` looks at the
    // keyboard that find nothing, then a screenshot when `shot` is given, then the keys.
    void Script(const std::string& keys, const std::string& shot = "") {
        std::string path = dir + "/keys.txt";
        std::ofstream(path) << "idle 2\n"
                            << (shot.empty() ? "" : "screenshot " + shot + "\n") << "key " << keys
                            << "\n";
        UseInputScript(path.c_str());
    }
};

// Whether every pixel of the rectangle is `index`; else the first that is not.
std::string AllPixels(int x0, int y0, int x1, int y1, int index) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (GrPixel(int16_t(x), int16_t(y)) != index)
                return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                       std::to_string(GrPixel(int16_t(x), int16_t(y))) + ", want " +
                       std::to_string(index);
    return "";
}

// The palette index of a screenshot pixel, read back through PaletteColour's coding.
int IndexInShot(const RgbImage& image, int x, int y) {
    return (image.At(x, y, 0) >> 2) << 4 | image.At(x, y, 1) >> 2;
}

const int kDarkGrey = 96, kLightGrey = 88, kWhite = 4; // colours 8, 7 and 15 as palette indexes

} // namespace

TEST_F(PictureScreen, APatchIsDrawnWithItsTopLeftCornerAtThePosition) {
    DrawPatchPicture(100, 50, 400, 300, "P_RED"); // offsets 5 and -3: not used
    EXPECT_EQ(AllPixels(100, 50, 107, 57, 40), "");
    EXPECT_EQ(CountPainted(0, 0, 639, 479), 64);

    ClearGraphicsScreen();
    DrawPatchPicture(100, 50, 103, 52, "P_RED");
    EXPECT_EQ(AllPixels(100, 50, 103, 52, 40), "");
    EXPECT_EQ(CountPainted(0, 0, 639, 479), 12) << "only the pixels inside the box";

    ClearGraphicsScreen();
    DrawPatchPicture(10, 20, 30, 40, "P_HOLE"); // transparent where the posts leave gaps
    const struct {
        int x, y, index;
    } pixels[] = {{10, 20, 1}, {10, 21, 2}, {10, 22, 0}, {10, 25, 3}, {10, 27, 5}, {11, 20, 0},
                  {12, 22, 7}, {12, 27, 7}, {12, 28, 0}, {13, 20, 8}, {13, 27, 9}, {13, 26, 0}};
    for (const auto& p : pixels)
        EXPECT_EQ(GrPixel(int16_t(p.x), int16_t(p.y)), p.index) << p.x << "," << p.y;
}

TEST_F(PictureScreen, AMissingNameIsADarkGreyCross) {
    const struct {
        const char* what;
        void (*draw)(int16_t, int16_t, int16_t, int16_t, const char*);
    } previews[] = {{"patch", DrawPatchPicture}, {"flat", DrawFlatPreview}};
    for (const auto& p : previews) {
        SCOPED_TRACE(p.what);
        ClearGraphicsScreen();
        p.draw(200, 100, 263, 163, "NOSUCH");
        for (int d = 0; d < 64; d++) {
            EXPECT_EQ(GrPixel(int16_t(200 + d), int16_t(100 + d)), kDarkGrey) << d;
            EXPECT_EQ(GrPixel(int16_t(200 + d), int16_t(163 - d)), kDarkGrey) << d;
        }
        EXPECT_EQ(CountPainted(0, 0, 639, 479), 128);
    }
}

TEST_F(PictureScreen, NothingIsDrawnWhileAKeyIsWaiting) {
    PushKey(KEY_DOWN);
    DrawPatchPicture(100, 50, 400, 300, "P_RED");
    DrawWallTexturePreview(300, 100, 555, 227, "REDWALL");
    EXPECT_EQ(CountPainted(0, 0, 639, 479), 0);
    EXPECT_EQ(PendingInputEvents(), 1) << "the key stays for the chooser";
}

TEST_F(PictureScreen, AWallTextureIsComposedInAViewportOfItsOwnSize) {
    // REDWALL is 64x72 in a 256x128 area: P_RED at (0,0) and at (-4,-2) (clipped at the left and
    // top edges), P_WIDE (100x10) at (10,66), clipped at the right and bottom edges.
    for (const char* name : {"REDWALL", "redwall"}) {
        SCOPED_TRACE(name);
        ClearGraphicsScreen();
        const int x0 = 300, y0 = 100;
        DrawWallTexturePreview(x0, y0, x0 + 255, y0 + 127, name);
        EXPECT_EQ(AllPixels(x0, y0, x0 + 7, y0 + 7, 40), "");
        EXPECT_EQ(AllPixels(x0 + 10, y0 + 66, x0 + 63, y0 + 71, 60), "");
        EXPECT_EQ(CountPainted(x0, y0, x0 + 255, y0 + 127), 64 + 54 * 6);
        EXPECT_EQ(CountPainted(x0 - 8, y0 - 8, x0 - 1, y0 + 127), 0) << "left of the viewport";
        EXPECT_EQ(CountPainted(x0, y0 - 8, x0 + 255, y0 - 1), 0) << "above the viewport";
        EXPECT_EQ(ReadScreenText(int16_t(x0 - 171), int16_t(y0 + 40), 5, 0), "64x72");
        EXPECT_EQ(GrPixel(int16_t(x0 - 108), int16_t(y0 + 50)), kLightGrey) << "the size field";
        SetDrawColour(15);
        ScreenBar(0, 0, 0, 0); // the viewport is the whole screen again
        EXPECT_NE(GrPixel(0, 0), 0);
    }
}

TEST_F(PictureScreen, TexturePreviewsOfMissingTexturesAndPatches) {
    const int x0 = 300, y0 = 100;
    SetDrawColour(15);
    ScreenBar(int16_t(x0 - 171), int16_t(y0 + 40), int16_t(x0 - 108), int16_t(y0 + 50));
    DrawWallTexturePreview(x0, y0, x0 + 255, y0 + 127, "NOSUCH");
    EXPECT_EQ(AllPixels(x0 - 171, y0 + 40, x0 - 108, y0 + 50, kLightGrey), "")
        << "an empty size field";
    EXPECT_EQ(CountPainted(x0, y0, x0 + 255, y0 + 127), 0) << "an empty preview";

    // NOPATCH (16x16) names P_NONE, which no entry holds: a cross over the texture's viewport.
    DrawWallTexturePreview(x0, y0, x0 + 255, y0 + 127, "NOPATCH");
    EXPECT_EQ(ReadScreenText(int16_t(x0 - 171), int16_t(y0 + 40), 5, 0), "16x16");
    EXPECT_EQ(GrPixel(x0, y0), kDarkGrey);
    EXPECT_EQ(GrPixel(x0 + 15, y0 + 15), kDarkGrey);
    EXPECT_EQ(GrPixel(x0 + 15, y0), kDarkGrey);
    EXPECT_EQ(CountPainted(x0, y0, x0 + 255, y0 + 127), 32);
}

TEST_F(PictureScreen, AFlatIsSixtyFourBySixtyFourInBothModes) {
    for (bool pictureMode : {false, true}) {
        SCOPED_TRACE(pictureMode ? "320x200 picture mode" : "VESA mode 2");
        if (pictureMode) {
            StartTestGraphics(0);
            ASSERT_EQ(EnterPictureMode(), 1);
        }
        const int x0 = 100, y0 = 20;
        DrawFlatPreview(x0, y0, x0 + 63, y0 + 63, "FLAT1");
        int wrong = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                wrong += GrPixel(int16_t(x0 + x), int16_t(y0 + y)) != ((x + 3 * y) & 255);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(CountPainted(0, 0, GrMaxX(), GrMaxY()), CountPainted(x0, y0, x0 + 63, y0 + 63));
        if (pictureMode) LeavePictureMode();
    }
}

struct DamagedCase {
    const char* what;
    std::string entry;
    int soundColumns; // columns 0 .. soundColumns - 1 are drawn in full
    PictureResult result;
    int rows = 6; // of index 21 + column from row 1 on
};

TEST_F(PictureScreen, DamagedPicturesAreDrawnAsFarAsTheyAreSound) {
    // Four columns of 6 pixels (indexes 21..24) from row 1 on; the last is the damaged one.
    std::vector<ColumnSpec> columns;
    for (int k = 0; k < 4; k++)
        columns.push_back(SolidColumn(1, 6, uint8_t(21 + k)));
    std::string sound = PictureEntry(4, 7, 0, 0, columns);
    auto withOffset = [&](int k, int64_t offset) {
        return sound.substr(0, 8 + 4 * k) + Le32(offset) + sound.substr(12 + 4 * k);
    };
    auto withHeader = [&](int width, int height) {
        return Le16(width) + Le16(height) + sound.substr(4);
    };
    // A sound column longer than 512 bytes: 200 posts of one pixel each.
    ColumnSpec manyPosts;
    for (int r = 0; r < 200; r++)
        manyPosts.push_back({r + 1, std::string(1, char(21))});
    const DamagedCase cases[] = {
        {"sound", sound, 4, PICTURE_SOUND},
        {"no end mark within the entry", sound.substr(0, sound.size() - 1), 4, PICTURE_DAMAGED},
        {"a post running past the entry", sound.substr(0, sound.size() - 5), 3, PICTURE_DAMAGED},
        {"a column offset past the end", withOffset(3, 100000), 3, PICTURE_DAMAGED},
        {"a negative column offset", withOffset(3, -8), 3, PICTURE_DAMAGED},
        {"a column offset at the end", withOffset(3, int64_t(sound.size())), 3, PICTURE_DAMAGED},
        {"a negative width", withHeader(-4, 7), 0, PICTURE_DAMAGED},
        {"a width the entry cannot hold", withHeader(30000, 7), 4, PICTURE_DAMAGED},
        {"a negative height", withHeader(4, -7), 4, PICTURE_DAMAGED},
        {"a height beyond any column", withHeader(4, 32767), 4, PICTURE_SOUND}, // not used
        {"only a header", sound.substr(0, 8), 0, PICTURE_DAMAGED},
        {"shorter than a header", sound.substr(0, 5), 0, PICTURE_DAMAGED},
        {"empty", "", 0, PICTURE_DAMAGED},
        {"a column longer than 512 bytes", PictureEntry(1, 201, 0, 0, {manyPosts}), 1,
         PICTURE_SOUND, 200},
    };
    WadBuilder wad = PictureWad();
    for (size_t i = 0; i < std::size(cases); i++)
        wad.Add("BAD" + std::to_string(i), cases[i].entry);
    Open(wad);
    for (size_t i = 0; i < std::size(cases); i++) {
        const DamagedCase& c = cases[i];
        SCOPED_TRACE(c.what);
        ClearGraphicsScreen();
        ResetInput(); // many draws in a row: each looks at the keyboard once
        const std::string name = "BAD" + std::to_string(i);
        DrawPatchPicture(10, 10, 600, 400, name.c_str());
        Picture picture;
        EXPECT_EQ(LoadPicture(name.c_str(), &picture), c.result);
        for (int k = 0; k < c.soundColumns; k++)
            EXPECT_EQ(AllPixels(10 + k, 11, 10 + k, 10 + c.rows, 21 + k), "") << "column " << k;
        if (c.soundColumns == 0) {
            EXPECT_EQ(CountPainted(0, 0, 639, 479), 0);
        }
    }
    // The post that the entry's end cuts keeps the pixels before the end.
    ClearGraphicsScreen();
    ResetInput();
    DrawPatchPicture(10, 10, 600, 400, "BAD2");
    EXPECT_EQ(AllPixels(13, 11, 13, 13, 24), "");
    EXPECT_EQ(GrPixel(13, 14), 0);
}

namespace {

// The lists as the texture name lists give them: sorted, wall textures with "-".
const char* const kFlats[] = {"FLAT1", "FLAT9", "SHORTFL"};
const char* const kWalls[] = {"-", "BIGWALL", "NOPATCH", "REDWALL"};

} // namespace

TEST_F(PictureScreen, ChoosersInAVesaModeStandWhereTheCallerSays) {
    // Longest name 7: the box is 8 * 7 + 110 wide plus the preview; the preview starts at
    // (x + 8 * 7 + 113, y + 11).
    char name[9] = "FLAT1";
    Script("enter");
    FlatChooser(40, 30, "Floor", 3, kFlats, name);
    EXPECT_STREQ(name, "FLAT1");
    EXPECT_EQ(graphics.graphicsMode, -2) << "no picture mode: the screen has the game's colours";
    EXPECT_EQ(GrPixel(40, 30), kWhite) << "the box's corner";
    EXPECT_EQ(GrPixel(40 + 240, 30 + 85), kDarkGrey);
    EXPECT_EQ(GrPixel(40 + 169 + 5, 30 + 11 + 2), 11) << "the flat's pixel (5, 2)";

    ClearGraphicsScreen();
    strcpy(name, "REDWALL");
    Script("esc");
    WallTextureChooser(10, 20, "Wall", 4, kWalls, name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(GrPixel(10, 20), kWhite);
    EXPECT_EQ(GrPixel(10 + 432, 20 + 148), kDarkGrey) << "11 rows, a 256x128 preview";
    EXPECT_EQ(AllPixels(10 + 169, 20 + 11, 10 + 169 + 7, 20 + 11 + 7, 40), "");
    EXPECT_EQ(ReadScreenText(10 + 169 - 171, 20 + 11 + 40, 5, 0), "64x72") << "the size field";

    // VESA mode 1 (640x400) has graphicsMode -1 as the picture mode has: still the caller's place.
    StartTestGraphics(1);
    strcpy(name, "FLAT9");
    Script("enter");
    FlatChooser(40, 30, "Floor", 3, kFlats, name);
    EXPECT_EQ(graphics.graphicsMode, -1);
    EXPECT_EQ(GrPixel(40, 30), kWhite);
    EXPECT_EQ(GrPixel(40 + 169, 30 + 11), 9);
}

TEST_F(PictureScreen, ChoosersInThePictureModeTakeTheirOwnPlaces) {
    StartTestGraphics(0); // the 16-colour editor screen: the choosers switch to 320x200
    const struct {
        const char* what;
        void (*chooser)(int16_t, int16_t, const char*, int16_t, const char* const*, char*);
        const char* const* names;
        int16_t count;
        const char* start;
        int x, y, width, height;       // where the box must be
        int previewX, previewY, index; // a pixel of the start name's picture
    } cases[] = {
        // The flat chooser centred: (319 - 240) / 2, (199 - 85) / 2.
        {"flats", FlatChooser, kFlats, 3, "FLAT9", 39, 57, 240, 85, 39 + 169 + 10, 57 + 11 + 10, 9},
        // The wall chooser at the left edge, centred vertically: (199 - 148) / 2.
        {"walls", WallTextureChooser, kWalls, 4, "REDWALL", 0, 25, 432, 148, 169 + 3, 25 + 11 + 3,
         40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shot = dir + "/" + c.what + ".png";
        Script("enter", shot);
        char name[9];
        strcpy(name, c.start);
        c.chooser(300, 300, "Texture", c.count, c.names, name);
        EXPECT_STREQ(name, c.start);
        EXPECT_EQ(graphics.graphicsMode, 2) << "back in the 16-colour mode";
        RgbImage image;
        ASSERT_TRUE(ReadPng(shot, &image));
        ASSERT_EQ(image.width, 320);
        ASSERT_EQ(image.height, 200);
        EXPECT_EQ(IndexInShot(image, c.x, c.y), kWhite) << "the box's top left corner";
        if (c.x + c.width < 320) {
            EXPECT_EQ(IndexInShot(image, c.x + c.width, c.y + c.height), kDarkGrey);
        }
        EXPECT_EQ(IndexInShot(image, c.x, c.y + c.height + 1), 0) << "below the box";
        EXPECT_EQ(IndexInShot(image, c.previewX, c.previewY), c.index) << "the preview";
    }
}

TEST_F(PictureScreen, TheSpriteViewerShowsTheListFromTheStartName) {
    // Longest name 6: the box is 8 * 6 + 110 + 266 = 424 wide and 148 high, centred.
    const int x = (639 - 424) / 2, y = (479 - 148) / 2;
    Script("esc");
    SpriteViewer(-1, -1, "Sprite viewer", "BOSSA1");
    EXPECT_EQ(GrPixel(x, y), kWhite);
    EXPECT_EQ(ReadScreenText(int16_t(x + 13), int16_t(y + 31), 6, 15), "BOSSA1");
    const char* listed[] = {"BOSSA1", "POSSA1", "TROOA1"};
    for (int j = 0; j < 3; j++)
        EXPECT_EQ(ReadScreenText(int16_t(x + 110), int16_t(y + 30 + 10 * j), 6, 0), listed[j]);
    EXPECT_EQ(CountPixels(int16_t(x + 110), int16_t(y + 60), int16_t(x + 160), int16_t(y + 68), 0),
              0)
        << "nothing after the last name";
    // The sprite (4 columns of index 80 from row 1 on) at the preview's corner.
    const int px = x + 48 + 113, py = y + 11;
    EXPECT_EQ(AllPixels(px, py + 1, px + 3, py + 6, 80), "");

    // Without a start name: the first sprite; in the picture mode at the left edge.
    StartTestGraphics(0);
    std::string shot = dir + "/viewer.png";
    Script("esc", shot);
    SpriteViewer(-1, -1, "Sprite viewer", nullptr);
    RgbImage image;
    ASSERT_TRUE(ReadPng(shot, &image));
    EXPECT_EQ(IndexInShot(image, 0, 25), kWhite);
    EXPECT_EQ(IndexInShot(image, 48 + 113, 25 + 11 + 1), 80);
}

TEST_F(PictureScreen, MissingEntriesAreANotice) {
    const struct {
        const char* missing;
        const char* line;
    } cases[] = {{"TEXTURE1", "The WAD files have no \"TEXTURE1\" entry:"},
                 {"PNAMES", "The WAD files have no \"PNAMES\" entry:"},
                 {"S_START", "The WAD files have no \"S_START\" entry:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        WadBuilder wad = PictureWad();
        std::erase_if(wad.entries, [&](const auto& e) { return e.first == c.missing; });
        Open(wad);
        ClearGraphicsScreen();
        PushKey(KEY_ENTER); // the notice's key
        char name[9] = "REDWALL";
        if (std::string(c.missing) == "S_START") {
            SpriteViewer(-1, -1, "Sprite viewer", nullptr);
        } else {
            WallTextureChooser(10, 20, "Wall", 4, kWalls, name);
        }
        EXPECT_EQ(PendingInputEvents(), 0);
        EXPECT_STREQ(name, std::string(c.missing) == "S_START" ? "REDWALL" : "");
        // The notice is centred: 8 * 39 + 22 wide... its first line at (x + 10, y + 8).
        const int w = int(strlen(c.line)) * 8 + 22, h = 53;
        const int x = (639 - w) / 2, y = (479 - h) / 2;
        EXPECT_EQ(ReadScreenText(int16_t(x + 10), int16_t(y + 8), strlen(c.line), 15), c.line);
    }
}

namespace {

// 50 names "A00".."A49" before the picture WAD's flats: more than one page of the grid, whose
// flat cells are 72x80 from (4, 14): 8 columns, 5 rows on the 640x480 screen.
struct ManyFlats {
    std::vector<std::string> text;
    std::vector<const char*> names;
    ManyFlats() {
        for (int i = 0; i < 50; i++)
            text.push_back(std::string("A") + char('0' + i / 10) + char('0' + i % 10));
        for (const char* flat : kFlats)
            text.push_back(flat);
        for (const std::string& t : text)
            names.push_back(t.c_str());
    }
};

} // namespace

TEST_F(PictureScreen, TheBrowserChoosesFromAGridOfPictures) {
    ManyFlats flats;
    // The level uses FLAT9 and SHORTFL, one of them twice.
    Sector sectors[2] = {};
    memcpy(sectors[0].floorTexture, "FLAT9\0\0\0", 8);
    memcpy(sectors[0].ceilingTexture, "SHORTFL\0", 8);
    memcpy(sectors[1].floorTexture, "SHORTFL\0", 8);
    memcpy(sectors[1].ceilingTexture, "FLAT9\0\0\0", 8);
    level.sectors = sectors;
    level.sectorCount = 2;
    mouseAvailable = 1;
    const struct {
        const char* script;
        const char* chosen;
    } cases[] = {
        {"key ctrl+b right down enter", "A09"},        // a column, then a row of 8 on
        {"key ctrl+b pgdn enter", "A40"},              // a page of 40 on
        {"key ctrl+b pgdn pgdn pgup up enter", "A04"}, // 40, the last (52), 12, 4
        {"key ctrl+b end left enter", "FLAT9"},
        {"key ctrl+b f enter", "FLAT1"},       // a typed letter jumps
        {"key ctrl+b right a 2 enter", "A20"}, // typed after a move: a new name
        {"key ctrl+b s enter", "SHORTFL"},
        {"key ctrl+b u enter", "FLAT9"}, // only the level's names
        {"key ctrl+b u right enter", "SHORTFL"},
        {"key ctrl+b u u left enter", "FLAT1"}, // all again, still at FLAT9
        {"key ctrl+b right esc enter", "A00"},  // Esc: back to the list, which Enter takes
        {"key ctrl+b right esc down enter", "A01"},
        {"key ctrl+b esc esc", ""},                     // and Esc there leaves the chooser
        {"key ctrl+b\nclick 158 104", "A10"},           // the cell in column 2, row 1
        {"key ctrl+b\nwheel down 1\nkey enter", "A08"}, // a row of cells on
        {"key ctrl+b\nclick 70 20\nkey enter", "A00"},  // beside the picture: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ClearGraphicsScreen();
        std::string path = dir + "/keys.txt";
        std::ofstream(path) << c.script << "\n";
        UseInputScript(path.c_str());
        char name[9] = "A00";
        FlatChooser(40, 30, "Floor", int16_t(flats.names.size()), flats.names.data(), name);
        EXPECT_STREQ(name, c.chosen);
        EXPECT_EQ(PendingInputEvents(), 0);
    }
    level.sectors = nullptr;
    level.sectorCount = 0;
}

TEST_F(PictureScreen, TheBrowserDrawsEachPictureAboveItsName) {
    // Wall texture cells are 136x144: REDWALL (64x72, P_RED at its corner) is the fourth.
    std::string path = dir + "/keys.txt";
    std::ofstream(path) << "key ctrl+b\nidle 2\nscreenshot " << dir << "/grid.png\nkey esc esc\n";
    UseInputScript(path.c_str());
    char name[9] = "BIGWALL";
    WallTextureChooser(10, 20, "Wall", 4, kWalls, name);
    EXPECT_STREQ(name, "");
    RgbImage shot;
    ASSERT_TRUE(ReadPng(dir + "/grid.png", &shot));
    EXPECT_EQ(IndexInShot(shot, 4 + 3 * 136, 14), 40) << "REDWALL's first patch";
    EXPECT_EQ(IndexInShot(shot, 4 + 3 * 136 + 64, 14), 0) << "nothing right of its 64 columns";
    EXPECT_EQ(IndexInShot(shot, 4 + 136 - 2, 14), kWhite) << "the frame of BIGWALL, the chosen";
}

TEST_F(PictureScreen, TheBrowserInThePictureModeHoldsWhatFits) {
    StartTestGraphics(0); // the flat chooser switches to 320x200: 4 columns, 2 rows of flats
    ManyFlats flats;
    const struct {
        const char* keys;
        const char* chosen;
    } cases[] = {{"ctrl+b pgdn enter", "A08"}, {"ctrl+b down down down enter", "A12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Script(c.keys);
        char name[9] = "A00";
        FlatChooser(40, 30, "Floor", int16_t(flats.names.size()), flats.names.data(), name);
        EXPECT_STREQ(name, c.chosen);
    }
}
