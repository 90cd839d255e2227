// The shell's E command in the whole program: MAP01 of freedoom2.wad opened, driven by an input
// script, left with Esc back to the prompt; headless, and in a real window under Xvfb.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "editor/loop_session.h"
#include "platform/display.h"
#include "support/png_reader.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Runs mav2 on freedoom2.wad in `dir` with the commands on standard input and the script for
// the graphics screens. In the sdl display it runs under its own Xvfb server.
// `audio` names the window's SDL audio (the dummy driver by default) and `options` are more
// command line options.
ProgramRun RunSession(const std::string& dir, const std::string& commands,
                      const std::string& script, bool window,
                      const std::string& audio = "SDL_AUDIODRIVER=dummy",
                      const std::string& options = "") {
    WriteFileBytes(dir + "/commands.txt", commands);
    WriteFileBytes(dir + "/script.txt", script);
    std::string display = window ? "xvfb-run -a -s '-screen 0 1024x768x24' env MAV2_DISPLAY=sdl "
                                   "SDL_VIDEODRIVER=x11 " +
                                       audio
                                 : "env MAV2_DISPLAY=headless";
    std::string command = "cd '" + dir + "' && MAV2_INPUT=script.txt " + display + " '" +
                          MAV2_BINARY + "' -w " + Freedoom2Path() + " " + options +
                          " <commands.txt >output.txt 2>&1";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir + "/output.txt")};
}

// Pixels that differ between two screenshots above the info bar (whose free-memory figure
// changes from run to run).
int DifferentPixels(const RgbImage& a, const RgbImage& b) {
    int different = 0;
    for (int y = 0; y < 468; y++)
        for (int x = 0; x < 640; x++)
            for (int c = 0; c < 3; c++)
                if (a.At(x, y, c) != b.At(x, y, c)) {
                    different++;
                    break;
                }
    return different;
}

const char* kScript = "key +\n"
                      "key v\n"
                      "screenshot vertexes.png\n"
                      "key esc\n";

// The screen the loop itself shows after "+" and "v" on MAP01, for comparing.
class ProgramSession : public EditorSession {
  protected:
    RgbImage Expected(const std::string& dir) {
        StartOnFreedoom(1);
        Type('+');
        Type('v');
        EXPECT_TRUE(SaveScreenshot((dir + "/expected.png").c_str()));
        RgbImage image;
        EXPECT_TRUE(ReadPng(dir + "/expected.png", &image));
        return image;
    }
};

} // namespace

TEST_F(ProgramSession, EditOpensMap01AndEscReturnsToThePrompt) {
    const std::string dir = MakeTempDir();
    ProgramRun run = RunSession(dir, "E 1\nW\nQ\n", kScript, false);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Switching to graphics mode..."), std::string::npos) << run.output;
    // After the editor the prompt takes the next command.
    EXPECT_NE(run.output.find("IWAD  (Main wad file)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Goodbye..."), std::string::npos) << run.output;
    RgbImage shot;
    ASSERT_TRUE(ReadPng(dir + "/vertexes.png", &shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(DifferentPixels(shot, Expected(dir)), 0);
}

TEST_F(ProgramSession, CreateWithoutANumberAsksForTheLevel) {
    const std::string dir = MakeTempDir();
    // The chooser: "MAP05" and Enter; the new level is empty, so "n" finds no Thing and "m"
    // has nothing to mark; Esc leaves without a question (nothing changed).
    ProgramRun run = RunSession(dir, "C\nQ\n", "text map05\nkey enter\nkey n m\nkey esc\n", false);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Goodbye..."), std::string::npos) << run.output;
}

TEST_F(ProgramSession, EditOpensMap01InARealWindowUnderXvfb) {
    const std::string dir = MakeTempDir();
    ProgramRun run = RunSession(dir, "E 1\nQ\n", kScript, true);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Goodbye..."), std::string::npos) << run.output;
    RgbImage shot;
    ASSERT_TRUE(ReadPng(dir + "/vertexes.png", &shot));
    EXPECT_EQ(DifferentPixels(shot, Expected(dir)), 0);
}

// Without a sound device (ALSA asked for a card that is not there) the tones go unheard: the
// terminal gets none of the sound library's complaints, and the log in debug mode says it once.
TEST_F(ProgramSession, NoSoundDeviceIsNoErrorAndTheLogSaysItOnce) {
    const std::string dir = MakeTempDir();
    // N makes an object current: the click tone, in each of two visits.
    ProgramRun run = RunSession(dir, "E 1\nE 1\nQ\n", "key n\nkey esc\nkey n\nkey esc\n", true,
                                "SDL_AUDIODRIVER=alsa ALSA_CARD=99", "-d");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
    const std::string log = ReadFileBytes(dir + "/MAV2.LOG");
    size_t told = 0;
    for (size_t at = log.find("No sound device"); at != std::string::npos;
         at = log.find("No sound device", at + 1))
        told++;
    EXPECT_LE(told, 1u) << log;
    if (access("/dev/snd", F_OK) != 0) {
        EXPECT_EQ(told, 1u) << log;
    }
}
