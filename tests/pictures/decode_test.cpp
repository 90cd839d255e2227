// Decoding the game's pictures without a screen: textures and patch names, flats, the palette
// and the sprite list, from fixture WADs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/flat.h"
#include "pictures/palette.h"
#include "pictures/picture.h"
#include "pictures/sprites.h"
#include "pictures/wall_texture.h"
#include "support/picture_fixture.h"
#include "wad/wad.h"

namespace {

// Builds small WADs from one fixture, opens them and checks what the decoders for textures, flats,
// palettes and sprite names make of them. Damaged or incomplete variants are made by editing the
// builder's entries before the WAD is opened. Several tests pass the same output variable to
// successive calls, which also shows that a call replaces what an earlier one left there. The name
// comparison at the end needs no WAD.
class Decoding : public WadFolderTest {
  protected:
    // PictureWad without the entry `name`.
    void OpenWithout(const std::string& name) {
        WadBuilder wad = PictureWad();
        // Removes every entry of that name and keeps the others in their order, which matters for
        // entries found by their place between markers.
        std::erase_if(wad.entries, [&](const auto& e) { return e.first == name; });
        Open(wad);
    }
};

// Puts a texture into one line so that a single comparison covers size, patch order, offsets and
// the damage flag. A patch without a name shows up as " @1,2", and a texture that wasn't found as
// "0x0".
std::string Describe(const WallTexture& t) {
    std::string text = std::to_string(t.width) + "x" + std::to_string(t.height);
    for (const TexturePatch& p : t.patches)
        text += " " + std::string(p.name) + "@" + std::to_string(p.x) + "," + std::to_string(p.y);
    return text + (t.damaged ? " damaged" : "");
}

} // namespace

TEST_F(Decoding, WallTexturesAreFoundIgnoringCaseAndNamePatchesInUpperCase) {
    Open(PictureWad());
    const struct {
        const char* name;
        TextureResult result;
        const char* described;
    } cases[] = {
        {"REDWALL", TEXTURE_FOUND, "64x72 P_RED@0,0 P_RED@-4,-2 P_WIDE@10,66"},
        {"redWall", TEXTURE_FOUND, "64x72 P_RED@0,0 P_RED@-4,-2 P_WIDE@10,66"},
        {"NOPATCH", TEXTURE_FOUND, "16x16 P_NONE@0,0"},
        {"REDWAL", TEXTURE_NOT_FOUND, "0x0"},
        {"-", TEXTURE_NOT_FOUND, "0x0"},
        {"", TEXTURE_NOT_FOUND, "0x0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a failed look-up is described from a fresh texture, not
        // from the one found in the pass before.
        WallTexture texture;
        EXPECT_EQ(FindWallTexture(c.name, &texture), c.result);
        EXPECT_EQ(Describe(texture), c.described);
    }
}

TEST_F(Decoding, TextureDimensionsAreMinusOneForAMissingTexture) {
    Open(PictureWad());
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"BIGWALL", 300, 200}, {"bigwall", 300, 200}, {"NOSUCH", -1, -1}, {"-", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 0 shows that the -1 for a missing texture is written by the call.
        int16_t width = 0, height = 0;
        TextureDimensions(&width, &height, c.name);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    OpenWithout("TEXTURE1");
    int16_t width = 0, height = 0;
    TextureDimensions(&width, &height, "BIGWALL");
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

// Each missing entry has its own result code, so a caller can tell a WAD without textures from one
// without patch names.
TEST_F(Decoding, MissingTextureEntriesAreReported) {
    WallTexture texture;
    OpenWithout("TEXTURE1");
    EXPECT_EQ(FindWallTexture("REDWALL", &texture), TEXTURE_NO_TEXTURE1);
    OpenWithout("PNAMES");
    EXPECT_EQ(FindWallTexture("REDWALL", &texture), TEXTURE_NO_PNAMES);
    int16_t width = 0, height = 0;
    TextureDimensions(&width, &height, "REDWALL");
    EXPECT_EQ(width, 64) << "the size needs only TEXTURE1";
}

TEST_F(Decoding, DamagedTextureEntriesGiveWhatTheyHold) {
    // Offsets: one outside the entry, one too close to its end for a record; then a record
    // whose patch list runs past the end, with a patch number outside PNAMES and a negative one.
    std::string good = Texture1Entry({{"FIRST", 8, 8, {{0, 0, 0}}}});
    // The header for one texture is a 4-byte count and one 4-byte offset. Dropping these 8 bytes
    // leaves the bare record.
    std::string records = good.substr(8);
    // The count of 4 and its four offsets fill 20 bytes, so the record that follows starts exactly
    // where the last offset points. The three offsets before it are unusable, yet FIRST must still
    // be found behind them.
    std::string damaged = Le32(4) + Le32(1 << 30) + Le32(-20) + Le32(9999) + Le32(20) + records;
    // The third number of each patch is its index into PNAMES. The first two patches have 7 and
    // -1, which name nothing, so they keep their place with an empty name; the valid third one is
    // lost to the cut.
    std::string cut = Texture1Entry({{"CUT", 32, 16, {{1, 2, 7}, {3, 4, -1}, {5, 6, 0}}}});
    cut.resize(cut.size() - 5); // the third patch record is incomplete
    WadBuilder wad = PictureWad();
    for (auto& [name, data] : wad.entries)
        if (name == "TEXTURE1") data = damaged;
    Open(wad);
    WallTexture texture;
    EXPECT_EQ(FindWallTexture("FIRST", &texture), TEXTURE_FOUND);
    EXPECT_EQ(Describe(texture), "8x8 P_RED@0,0");
    EXPECT_EQ(FindWallTexture("NOSUCH", &texture), TEXTURE_NOT_FOUND);

    for (auto& [name, data] : wad.entries)
        if (name == "TEXTURE1") data = cut;
    Open(wad);
    EXPECT_EQ(FindWallTexture("CUT", &texture), TEXTURE_FOUND);
    // Two patches remain and the incomplete third is dropped. The texture still counts as found,
    // with the damage flag set.
    EXPECT_EQ(Describe(texture), "32x16 @1,2 @3,4 damaged");
}

TEST_F(Decoding, FlatsAreSixtyFourRowsOfSixtyFour) {
    Open(PictureWad());
    uint8_t pixels[flatBytes];
    ASSERT_EQ(LoadFlat("FLAT1", pixels), FLAT_SOUND);
    EXPECT_EQ(pixels[0], 0);
    // The fixture's pixel is its column plus three times its row: 5 + 3 * 2 = 11. Swapping rows
    // and columns would give 2 + 3 * 5 = 17.
    EXPECT_EQ(pixels[64 * 2 + 5], 11) << "row 2, column 5";
    EXPECT_EQ(pixels[flatBytes - 1], (63 + 3 * 63) & 255);
    ASSERT_EQ(LoadFlat("SHORTFL", pixels), FLAT_SHORT);
    // Indexes 99 and 100 lie on either side of the end of the short entry: the last byte it holds
    // and the first one filled in.
    EXPECT_EQ(pixels[99], 11);
    EXPECT_EQ(pixels[100], 0) << "what the entry lacks is index 0";
    EXPECT_EQ(LoadFlat("NOFLAT", pixels), FLAT_MISSING);
    // A marker is an empty entry (found by fuzzing: a copy from its absent buffer).
    pixels[0] = 99;
    // The first pixel was set to 99 just before, so the 0 below proves that the buffer is cleared
    // even when the entry has nothing to copy.
    EXPECT_EQ(LoadFlat("F1_START", pixels), FLAT_SHORT);
    EXPECT_EQ(pixels[0], 0);
}

TEST_F(Decoding, PalettesComeFromPlaypal) {
    Open(PictureWad());
    uint8_t rgb[paletteBytes] = {};
    ASSERT_TRUE(ReadGamePalette(0, rgb));
    uint8_t want[3];
    PaletteColour(200, want);
    EXPECT_EQ(rgb[3 * 200], want[0]);
    EXPECT_EQ(rgb[3 * 200 + 1], want[1]);
    EXPECT_EQ(rgb[3 * 200 + 2], want[2]);
    ASSERT_TRUE(ReadGamePalette(13, rgb));
    // Byte 2 is the blue part of colour 0, which the fixture sets to the palette's number. It
    // shows that palette 13 was read and not the first one again.
    EXPECT_EQ(rgb[2], 13);
    // The fixture holds palettes 0 to 13, so these are the nearest numbers outside the range.
    for (int16_t number : {-1, 14})
        EXPECT_FALSE(ReadGamePalette(number, rgb)) << number;

    WadBuilder shortPalette = PictureWad();
    // One palette takes 256 * 3 = 768 bytes. Three of them remain, so number 2 is the last that
    // fits and number 3 must be refused.
    for (auto& [name, data] : shortPalette.entries)
        if (name == "PLAYPAL") data.resize(768 * 3);
    Open(shortPalette);
    EXPECT_TRUE(ReadGamePalette(2, rgb));
    EXPECT_FALSE(ReadGamePalette(3, rgb)) << "a palette the entry does not hold";
    OpenWithout("PLAYPAL");
    EXPECT_FALSE(ReadGamePalette(0, rgb));
}

TEST_F(Decoding, SpritesAreTheEntriesBetweenTheMarkersSorted) {
    Open(PictureWad());
    std::vector<std::string> names;
    ASSERT_TRUE(ReadSpriteNames(&names));
    EXPECT_EQ(names, (std::vector<std::string>{"ARM1A0", "BOSSA1", "POSSA1", "TROOA1"}));

    WadBuilder noEnd = PictureWad();
    std::erase_if(noEnd.entries, [](const auto& e) { return e.first == "S_END"; });
    Open(noEnd);
    ASSERT_TRUE(ReadSpriteNames(&names));
    // The vector still holds four names from the first read. A total of 12 instead of 16 shows
    // that the call starts afresh.
    EXPECT_EQ(names.size(), 4u + 1u + 7u) << "without S_END: up to the end (ZZZZ, the flats)";

    OpenWithout("S_START");
    EXPECT_FALSE(ReadSpriteNames(&names));
    // A failed read leaves no names behind, although the vector held 12 before.
    EXPECT_TRUE(names.empty());
}

TEST(CompareNames, ComparesBytesOverEightCharacters) {
    EXPECT_LT(CompareNames("ARM1A0", "BOSSA1"), 0);
    EXPECT_GT(CompareNames("a", "Z"), 0) << "byte order, not case order";
    // Names have at most eight characters and may lack a terminator, so the comparison stops there
    // and ignores the ninth.
    EXPECT_EQ(CompareNames("PLAYA2A8", "PLAYA2A8X"), 0);
    EXPECT_LT(CompareNames("PLAY", "PLAYA1"), 0);
    // The bytes must be compared as unsigned: as a signed char, 0xC0 would be -64 and sort before
    // 'A'.
    EXPECT_GT(CompareNames("\xc0", "A"), 0) << "bytes above 127 sort last";
}
