// Previews of every wall texture and flat of freedoom2.wad, checked against a composition that
// the test makes itself from the WAD file's bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/settings.h"
#include "level/textures.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "support/level_wad.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "ui/pictures.h"
#include "wad/wad.h"

namespace {

// Draws every listed wall texture and flat with the preview functions and compares the screen,
// pixel by pixel, with the WAD's own bytes. The suite reads the file once into this map and loads
// the name lists; each test then starts on a fresh graphics screen. For textures, Composed builds
// the expected picture without the code under test. If the file is missing the map stays empty,
// and the tests are skipped.
std::map<std::string, std::string> entries; // of freedoom2.wad: the first entry of each name

class FreedoomPreviews : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(Freedoom2Path())) return;
        for (auto& [name, data] : WadEntries(ReadFileBytes(Freedoom2Path())))
            entries.emplace(name, data);
        testing::internal::CaptureStdout();
        OpenOnlyWad(Freedoom2Path());
        LoadWallTextureNames();
        LoadFlatNames();
        testing::internal::GetCapturedStdout();
    }
    // Runs even when the set-up returned early, so the free calls must also cope with lists that
    // were never loaded.
    static void TearDownTestSuite() {
        FreeWallTextureNames();
        FreeFlatNames();
        CloseAllWads();
    }
    void SetUp() override {
        if (entries.empty()) GTEST_SKIP() << "freedoom2.wad missing";
        ResetDisplay();
        settings = Settings{};
        StartTestGraphics(2);
    }
    void TearDown() override {
        StopTestGraphics();
        ResetDisplay();
    }
};

// Little-endian. The bytes are read unsigned, or one of 128 and up would spread its sign over the
// high byte; the final cast restores negative offsets, so FC FF gives -4.
int16_t At16(const std::string& d, size_t at) {
    return int16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8);
}
int32_t At32(const std::string& d, size_t at) {
    return int32_t(uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 |
                   uint32_t(uint8_t(d[at + 2])) << 16 | uint32_t(uint8_t(d[at + 3])) << 24);
}

// The pixels of the texture as a width x height area shows them (-1: nothing drawn), composed
// from the bytes of TEXTURE1, PNAMES and the patches.
std::vector<int> Composed(const std::string& name, int width, int height, std::string* size) {
    std::vector<int> area(size_t(width) * height, -1);
    const std::string& t = entries["TEXTURE1"];
    const std::string& pnames = entries["PNAMES"];
    for (int i = 0; i < At32(t, 0); i++) {
        size_t r = size_t(At32(t, 4 + 4 * size_t(i)));
        // The name field is 8 bytes and has no terminator when the name fills it, hence the
        // bounded comparison.
        if (strncasecmp(t.c_str() + r, name.c_str(), 8) != 0) continue;
        int w = At16(t, r + 12), h = At16(t, r + 14);
        *size = std::to_string(w) + "x" + std::to_string(h);
        // Patches are clipped to the texture's own size as well as to the area: a 64 wide texture
        // leaves columns 64 to 255 at -1.
        int vw = std::min(w, width), vh = std::min(h, height);
        for (int p = 0; p < At16(t, r + 20); p++) {
            size_t pr = r + 22 + 10 * size_t(p);
            int px = At16(t, pr), py = At16(t, pr + 2);
            // The names follow a 4-byte count in fields of 8 bytes, so index 3 starts at byte 28.
            std::string patchName = pnames.substr(4 + 8 * size_t(At16(t, pr + 4)), 8);
            patchName = patchName.substr(0, patchName.find('\0'));
            for (char& c : patchName)
                c = char(toupper(static_cast<unsigned char>(c)));
            // Throws if the patch is missing, where operator[] would quietly add an empty entry.
            const std::string& d = entries.at(patchName);
            // A column is a run of posts ended by 255. A post holds its first row, its length, an
            // unused byte, the pixels and another unused byte, so one of 5 pixels takes 9 bytes.
            // Later patches overwrite earlier ones.
            for (int k = 0; k < At16(d, 0); k++)
                for (size_t at = size_t(At32(d, 8 + 4 * size_t(k))); uint8_t(d[at]) != 255;
                     at += uint8_t(d[at + 1]) + 4u)
                    for (int j = 0; j < uint8_t(d[at + 1]); j++) {
                        int x = px + k, y = py + uint8_t(d[at]) + j;
                        if (x >= 0 && x < vw && y >= 0 && y < vh)
                            area[size_t(y) * width + x] = uint8_t(d[at + 3 + size_t(j)]);
                    }
        }
        return area;
    }
    *size = "";
    return area;
}

} // namespace

TEST_F(FreedoomPreviews, EveryWallTextureIsComposedFromItsPatches) {
    const int16_t x0 = 276, y0 = 176;
    int checked = 0;
    for (int16_t i = 0; i < wallTextureCount; i++) {
        const std::string name = wallTextures[i];
        SCOPED_TRACE(name);
        ClearGraphicsScreen();
        // A preview is not drawn while a key is waiting, so each round starts with the input
        // reset.
        ResetInput();
        DrawWallTexturePreview(x0, y0, x0 + 255, y0 + 127, name.c_str());
        std::string size;
        std::vector<int> want = Composed(name, 256, 128, &size);
        // Undrawn pixels are -1 in want but 0 on the cleared screen; the max below makes them
        // equal.
        int different = 0;
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 256; x++)
                different += GrPixel(int16_t(x0 + x), int16_t(y0 + y)) !=
                             std::max(0, want[size_t(y) * 256 + x]);
        EXPECT_EQ(different, 0);
        EXPECT_EQ(ReadScreenText(int16_t(x0 - 171), int16_t(y0 + 40), size.size(), 0), size);
        checked += !size.empty();
        if (different) break;
    }
    // No texture record is named "-", so its size stays empty and it is not counted.
    EXPECT_EQ(checked, wallTextureCount - 1) << "every texture but \"-\"";
}

TEST_F(FreedoomPreviews, EveryFlatIsItsSixtyFourRows) {
    const int16_t x0 = 100, y0 = 100;
    for (int16_t i = 0; i < flatCount; i++) {
        const std::string& data = entries.at(flatNames[i]);
        SCOPED_TRACE(flatNames[i]);
        // Needs no clearing between rounds, as each flat covers all 64 x 64 pixels.
        DrawFlatPreview(x0, y0, x0 + 63, y0 + 63, flatNames[i]);
        int different = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                different +=
                    GrPixel(int16_t(x0 + x), int16_t(y0 + y)) != uint8_t(data[size_t(64 * y + x)]);
        EXPECT_EQ(different, 0);
        if (different) break;
    }
    // Guards against the loop passing because the list is empty.
    EXPECT_GT(flatCount, 200);
}
