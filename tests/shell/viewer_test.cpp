// The shell's V command in the whole program: the sprite viewer on freedoom2.wad driven by an
// input script, its screenshot checked against the sprite's own pixels; and V without sprites.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/palette.h"
#include "pictures/picture.h"
#include "pictures/sprites.h"
#include "support/level_wad.h"
#include "support/picture_fixture.h"
#include "support/png_reader.h"
#include "support/program.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

namespace {

// Gives the program two separate inputs: `commands` becomes its standard input, for the prompt,
// while `script` is named in MAV2_INPUT and drives the graphics screens. The shell changes into
// `dir` first, so screenshots with bare names land there too.
ProgramRun RunWithScript(const std::string& dir, const std::vector<std::string>& arguments,
                         const std::string& commands, const std::string& script) {
    WriteFileBytes(dir + "/commands.txt", commands);
    WriteFileBytes(dir + "/script.txt", script);
    std::string command =
        "cd '" + dir + "' && MAV2_INPUT=script.txt MAV2_DISPLAY=headless '" + MAV2_BINARY + "'";
    // The quotes keep a path with spaces in one piece; an argument must not contain a single quote
    // itself.
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    // The order of the redirections counts: standard error follows standard output only once that
    // goes to the file, so both end up in output.txt.
    command += " <commands.txt >output.txt 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be taken. A shell that
    // did not exit normally gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir + "/output.txt")};
}

using ViewerSession = WadFolderTest;

// The sprite `name` of the open WAD as a screenshot must show it in a preview area of that
// size: its pixels in the palette's colours on black, in 8 bits as the screenshot widens the
// 6-bit colour registers.
std::vector<uint32_t> ExpectedPreview(const std::string& name, int width, int height) {
    uint8_t palette[paletteBytes];
    EXPECT_TRUE(ReadGamePalette(0, palette));
    // Pixels that no post covers keep index 0, so the black around the sprite is the palette's
    // entry 0.
    std::vector<uint8_t> indexes(size_t(width) * height, 0);
    Picture picture;
    EXPECT_EQ(LoadPicture(name.c_str(), &picture), PICTURE_SOUND) << name;
    for (const PicturePost& post : picture.posts)
        for (int j = 0; j < post.length; j++) {
            int x = post.column, y = post.row + j;
            // Each post is a vertical run of pixels in one column. What lies right of or below the
            // area is cut off, as on the narrow screen, where only 143 columns show.
            if (x < width && y < height)
                indexes[size_t(y) * width + x] = picture.data[size_t(post.first + j)];
        }
    std::vector<uint32_t> rgb;
    for (uint8_t index : indexes) {
        uint32_t colour = 0;
        for (int c = 0; c < 3; c++) {
            uint32_t six = palette[3 * index + c] / 4u;
            // The two top bits are repeated at the bottom so that the full range is reached: 63
            // becomes 252 + 3 = 255. A palette byte of 200 gives 50 and then 200 + 3 = 203. Red
            // ends up in the highest byte, as in `got` of the comparison.
            colour = colour << 8 | (six << 2 | six >> 4);
        }
        rgb.push_back(colour);
    }
    return rgb;
}

} // namespace

TEST_F(ViewerSession, VShowsTheSpritesOfFreedoom) {
    if (!std::filesystem::exists(Freedoom2Path())) GTEST_SKIP() << "freedoom2.wad missing";
    // Opens the WAD in the test's own process as well, which must come before the sprite names and
    // the expected pixels are read from it.
    OpenOnlyWad(Freedoom2Path());
    std::vector<std::string> sprites;
    ASSERT_TRUE(ReadSpriteNames(&sprites));
    // The longest sprite name has 8 characters: the preview starts at (x + 177, y + 11) of a
    // box 440 x 148 pixels.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        const char* command;
        const char* typed; // as the viewer starts with it
        // Box position plus the preview's offset in the box, so x is 99 + 177 = 276 on the wide
        // screen. On the 320-pixel screen the box starts at 0 and is cut, leaving 320 - 177 = 143
        // columns of the preview.
        int previewX, previewY, previewWidth;
    } cases[] = {
        {"VESA 640x480, centred, from TROO", {}, "V troo\nQ\n", "TROO", 99 + 177, 165 + 11, 256},
        {"320x200 picture mode, at the left edge, from the first",
         {"-v", "0"},
         "VIEW\nQ\n",
         "",
         177,
         25 + 11,
         143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"-w", Freedoom2Path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Two downs on one line and one on the next make the three steps that `first + 3` follows.
        // The screenshot has to come before esc, which closes the viewer.
        ProgramRun run = RunWithScript(dir, arguments, c.command,
                                       "key down down\nkey down\nidle 2\nscreenshot shot.png\n"
                                       "key esc\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Switching to graphics mode..."), std::string::npos);
        EXPECT_NE(run.output.find("Goodbye..."), std::string::npos) << run.output;

        // Three names on from the first not less than the typed one.
        size_t first =
            size_t(std::lower_bound(sprites.begin(), sprites.end(), c.typed) - sprites.begin());
        ASSERT_LT(first + 3, sprites.size());
        const std::string shown = sprites[first + 3];
        SCOPED_TRACE("sprite " + shown);
        RgbImage shot;
        ASSERT_TRUE(ReadPng(dir + "/shot.png", &shot));
        std::vector<uint32_t> want = ExpectedPreview(shown, c.previewWidth, 128);
        int different = 0, painted = 0;
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < c.previewWidth; x++) {
                int sx = c.previewX + x, sy = c.previewY + y;
                uint32_t got = uint32_t(shot.At(sx, sy, 0)) << 16 | shot.At(sx, sy, 1) << 8 |
                               shot.At(sx, sy, 2);
                different += got != want[size_t(y) * c.previewWidth + x];
                // The top left pixel, `want[0]`, is taken as background, and a pixel counts as
                // painted if either picture differs from it. Two wholly black pictures would match
                // in every pixel, and this count is what fails them.
                painted += got != want[0] || want[size_t(y) * c.previewWidth + x] != want[0];
            }
        EXPECT_EQ(different, 0);
        EXPECT_GT(painted, 100) << "the sprite is there, not only black";
    }
}

TEST_F(ViewerSession, VWithoutSpritesSaysSoAndReturnsToThePrompt) {
    WadBuilder wad;
    wad.kind = "IWAD";
    wad.Add("MAP01").Add("PLAYPAL", PlaypalEntry());
    wad.WriteTo(dir + "/main.wad");
    // The W after V proves the return to the prompt: its listing appears only if esc closed the
    // notice and the shell read on.
    ProgramRun run =
        RunWithScript(dir, {"-w", "main.wad"}, "V\nW\nQ\n", "screenshot notice.png\nkey esc\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("main.wad              IWAD"), std::string::npos) << run.output;
    RgbImage shot;
    ASSERT_TRUE(ReadPng(dir + "/notice.png", &shot));
    ASSERT_EQ(shot.width, 640) << "a notice in the shell's graphics mode";
    int lit = 0;
    // Row 239 lies in the middle of a 480-row screen. The sum is taken before the comparison, so a
    // pixel is lit when at least one of its three channels is above zero.
    for (int x = 0; x < 640; x++)
        lit += shot.At(x, 239, 0) + shot.At(x, 239, 1) + shot.At(x, 239, 2) > 0;
    EXPECT_GT(lit, 200) << "the notice box across the middle of the screen";
}
