// Picture fixtures: picture, texture, patch name, flat and palette entries made by test code.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/wad_builder.h"

// One post of a column: its row start and its palette indexes.
struct PostSpec {
    int row;
    std::string pixels;
};
using ColumnSpec = std::vector<PostSpec>;

// A picture entry: the header, the column offsets, then each column (posts and the 255 end).
std::string PictureEntry(int width, int height, int left, int top,
                         const std::vector<ColumnSpec>& columns);
// The offset at which column `k` starts in an entry that PictureEntry made.
int32_t ColumnOffset(const std::vector<ColumnSpec>& columns, size_t k);
// A column of one post of `length` pixels from `row` on, all of palette index `index`.
ColumnSpec SolidColumn(int row, int length, uint8_t index);

struct PatchSpec {
    int x, y, patch;
};
struct TextureSpec {
    std::string name;
    int width, height;
    std::vector<PatchSpec> patches;
};
std::string Texture1Entry(const std::vector<TextureSpec>& textures);
std::string PnamesEntry(const std::vector<std::string>& names);

// A flat whose pixel at (x, y) is index (x + 3 * y) & 255, or all `index` when given.
std::string FlatEntry(int index = -1);

// Fourteen palettes; in palette 0 every index has a colour of its own (PaletteColour).
std::string PlaypalEntry();
// The 8-bit red, green and blue of an index in palette 0 of PlaypalEntry.
void PaletteColour(uint8_t index, uint8_t rgb[3]);

// A main WAD with a palette, three patches, textures, flats and sprites:
//   patches P_RED (8x8 of index 40, offsets 5 and -3), P_WIDE (100x10, index 60),
//   P_HOLE (4x8: columns with a gap) and the name P_NONE (not in the WAD);
//   TEXTURE1: REDWALL 64x72 (P_RED at (0,0) and at (-4,-2), P_WIDE at (10,66)),
//             BIGWALL 300x200 (P_WIDE at (0,0)), NOPATCH 16x16 (P_NONE at (0,0));
//   flats FLAT1 (pattern), FLAT9 (index 9), SHORTFL (100 bytes);
//   sprites TROOA1, BOSSA1, ARM1A0, POSSA1 (unsorted), S_END, and a last entry ZZZZ.
WadBuilder PictureWad();

// A test in a fresh temporary folder whose WAD files are all closed at its end.
class WadFolderTest : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override;
    void TearDown() override;
    // Writes the WAD as dir/main.wad and opens it as the only WAD, without its console lines.
    void Open(const WadBuilder& wad);
};
