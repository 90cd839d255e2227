// Picture fixtures: picture, texture, patch name, flat and palette entries made by test code.
#include "support/picture_fixture.h"

#include <filesystem>

#include "support/level_wad.h"
#include "wad/wad.h"

namespace {

// Builds the bytes of picture, texture, patch name, flat and palette entries in memory and gathers
// them into one WAD for tests to open. ColumnBytes is the single encoding of a column:
// ColumnOffset measures its result and PictureEntry appends it, so the offset table and the data
// stay in step. PictureWad joins the entry makers' results, and WadFolderTest writes such a WAD
// into its temporary folder and opens it there.
std::string ColumnBytes(const ColumnSpec& column) {
    std::string bytes;
    for (const PostSpec& post : column) {
        bytes += char(post.row);
        bytes += char(post.pixels.size());
        bytes += char(0);
        bytes += post.pixels;
        bytes += char(0);
    }
    return bytes + char(255);
}

// Cuts at eight bytes and fills with zeros, so an eight-letter name has no terminator. Case is
// kept.
std::string Name8(const std::string& name) {
    std::string bytes = name.substr(0, 8);
    bytes.resize(8, '\0');
    return bytes;
}

} // namespace

// The header takes 8 bytes and the offset table 4 per column. With eight columns of one 8-pixel
// post (13 bytes each), column 1 starts at 8 + 32 + 13 = 53. `k` must not exceed the number of
// columns.
int32_t ColumnOffset(const std::vector<ColumnSpec>& columns, size_t k) {
    int32_t offset = int32_t(8 + 4 * columns.size());
    for (size_t i = 0; i < k; i++)
        offset += int32_t(ColumnBytes(columns[i]).size());
    return offset;
}

std::string PictureEntry(int width, int height, int left, int top,
                         const std::vector<ColumnSpec>& columns) {
    std::string bytes = Le16(width) + Le16(height) + Le16(left) + Le16(top);
    for (size_t k = 0; k < columns.size(); k++)
        bytes += Le32(ColumnOffset(columns, k));
    for (const ColumnSpec& column : columns)
        bytes += ColumnBytes(column);
    return bytes;
}

ColumnSpec SolidColumn(int row, int length, uint8_t index) {
    return {{row, std::string(size_t(length), char(index))}};
}

std::string Texture1Entry(const std::vector<TextureSpec>& textures) {
    std::string records;
    std::string bytes = Le32(int64_t(textures.size()));
    int32_t offset = int32_t(4 + 4 * textures.size());
    for (const TextureSpec& t : textures) {
        // The offset is taken before the record is appended. For PictureWad's three textures the
        // table ends at 16; the first record is 22 + 3 * 10 = 52 bytes, so the second starts at
        // 68.
        bytes += Le32(offset + int32_t(records.size()));
        records += Name8(t.name) + Le32(0) + Le16(t.width) + Le16(t.height) + Le32(0) +
                   Le16(int(t.patches.size()));
        for (const PatchSpec& p : t.patches)
            records += Le16(p.x) + Le16(p.y) + Le16(p.patch) + Le16(1) + Le16(0);
    }
    return bytes + records;
}

// The order matters: PatchSpec::patch is an index into this list.
std::string PnamesEntry(const std::vector<std::string>& names) {
    std::string bytes = Le32(int64_t(names.size()));
    for (const std::string& name : names)
        bytes += Name8(name);
    return bytes;
}

std::string FlatEntry(int index) {
    std::string bytes(4096, '\0');
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            bytes[size_t(64 * y + x)] = char(index >= 0 ? index : (x + 3 * y) & 255);
    return bytes;
}

void PaletteColour(uint8_t index, uint8_t rgb[3]) {
    // Distinct after the colour registers' 6 bits: red and green carry the index's two halves.
    rgb[0] = uint8_t((index >> 4) << 2);
    // Index 43 (0x2B) gives red 2 << 2 = 8, green 11 << 2 = 44 and blue 212.
    rgb[1] = uint8_t((index & 15) << 2);
    rgb[2] = uint8_t(255 - index);
}

std::string PlaypalEntry() {
    std::string bytes;
    for (int palette = 0; palette < 14; palette++)
        for (int i = 0; i < 256; i++) {
            uint8_t rgb[3];
            PaletteColour(uint8_t(i), rgb);
            // Blue tells palettes 1 to 13 apart; red and green still identify the index.
            if (palette > 0) rgb[2] = uint8_t(palette);
            // The length is given because a colour may contain zero bytes, which would end a C
            // string early.
            bytes += std::string(reinterpret_cast<char*>(rgb), 3);
        }
    return bytes;
}

WadBuilder PictureWad() {
    std::vector<ColumnSpec> red(8, SolidColumn(0, 8, 40));
    std::vector<ColumnSpec> wide(100, SolidColumn(0, 10, 60));
    // Column 0 has a gap at rows 2 to 4, column 1 has no posts at all, column 2 starts below the
    // top, and column 3 has single pixels at both ends.
    std::vector<ColumnSpec> hole = {{{0, "\x01\x02"}, {5, "\x03\x04\x05"}},
                                    {},
                                    SolidColumn(2, 6, 7),
                                    {{0, "\x08"}, {7, "\x09"}}};
    std::vector<ColumnSpec> sprite(4, SolidColumn(1, 6, 80));
    WadBuilder wad;
    wad.kind = "IWAD";
    wad.Add("PLAYPAL", PlaypalEntry());
    wad.Add("TEXTURE1", Texture1Entry({{"REDWALL", 64, 72, {{0, 0, 0}, {-4, -2, 0}, {10, 66, 1}}},
                                       {"BIGWALL", 300, 200, {{0, 0, 1}}},
                                       {"NOPATCH", 16, 16, {{0, 0, 3}}}}));
    // The first name is in lower case while its entry is P_RED, so finding that patch depends on a
    // lookup that ignores case.
    wad.Add("PNAMES", PnamesEntry({"p_red", "P_WIDE", "P_HOLE", "P_NONE"}));
    wad.Add("P_START").Add("P_RED", PictureEntry(8, 8, 5, -3, red));
    wad.Add("P_WIDE", PictureEntry(100, 10, 0, 0, wide));
    wad.Add("P_HOLE", PictureEntry(4, 8, 0, 0, hole)).Add("P_END");
    wad.Add("S_START");
    for (const char* name : {"TROOA1", "BOSSA1", "ARM1A0", "POSSA1"})
        wad.Add(name, PictureEntry(4, 7, 2, 7, sprite));
    wad.Add("S_END").Add("ZZZZ", PictureEntry(4, 7, 0, 0, sprite));
    wad.Add("F_START").Add("F1_START").Add("FLAT1", FlatEntry()).Add("FLAT9", FlatEntry(9));
    wad.Add("SHORTFL", std::string(100, '\x0b')).Add("F1_END").Add("F_END");
    return wad;
}

void WadFolderTest::SetUp() {
    dir = MakeTempDir();
}

// The WADs are closed before the folder that holds their files is removed.
void WadFolderTest::TearDown() {
    CloseAllWads();
    std::filesystem::remove_all(dir);
}

// The captured text is dropped. Google Test allows one stdout capture at a time, so a test must
// not be capturing when it calls this.
void WadFolderTest::Open(const WadBuilder& wad) {
    testing::internal::CaptureStdout();
    OpenOnlyWad(wad.WriteTo(dir + "/main.wad"));
    testing::internal::GetCapturedStdout();
}
