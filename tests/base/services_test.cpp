// The shared services: allocation with its size rule and retry, tones, the log and FatalError.
#include <cstdarg>
#include <cstring>
#include <filesystem>

#include "base/fatal.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"
#include "base/tones.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/speaker.h"
#include "support/program.h"
#include "support/time_stamp.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

// Drives the shared services into the states a normal run seldom reaches and checks what they
// leave behind. FailNextAllocations makes the coming allocation tries fail, and played tones are
// kept as records that ToneList turns into text. Settings, tone records and pending failures are
// shared by the whole process, so SetUp resets them before each test. Checks of fatal errors run
// code that ends its process, so whatever such code must report about its last moments is printed
// from an atexit handler and matched as text.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = Settings{};
        ClearSpeakerToneRecords();
        FailNextAllocations(0);
    }
};

// Gives one "frequency/milliseconds " item per tone in playing order, trailing blank included: a
// 440 Hz tone of 10 ms becomes "440/10 ". With no tones recorded the result is empty.
std::string ToneList() {
    std::string list;
    for (const SpeakerToneRecord& tone : SpeakerToneRecords())
        list += std::to_string(tone.frequency) + "/" + std::to_string(tone.milliseconds) + " ";
    return list;
}

} // namespace

// With both tries failing, the message names the size that was asked of the system.
TEST_F(ServicesTest, AllocationSizesAreRoundedFromOneKilobyteOn) {
    // Sizes below 1024 are requested as they are; from 1024 on they go up to the next multiple of
    // 4096, so 100000 becomes 25 * 4096 = 102400, while 61440 = 15 * 4096 stays. The last case
    // rounds up to 2^32, so the rounded size has to be held in more than 32 bits.
    struct {
        uint32_t size;
        bool big;
        const char* message;
    } cases[] = {
        {1023, false, "cannot allocate 1023 bytes"},
        {1024, false, "cannot allocate 4096 bytes"},
        {4096, false, "cannot allocate 4096 bytes"},
        {4097, false, "cannot allocate 8192 bytes"},
        {61440, false, "cannot allocate 61440 bytes"},
        {61441, false, "cannot allocate 65536 bytes"},
        {0, false, "cannot allocate 0 bytes"},
        {1023, true, "cannot allocate 1023 far bytes"},
        {1024, true, "cannot allocate 4096 far bytes"},
        {100000, true, "cannot allocate 102400 far bytes"},
        {0xFFFFFFFF, true, "cannot allocate 4294967296 far bytes"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.big) {
            EXPECT_FATAL((FailNextAllocations(2), BigAlloc(c.size)),
                         std::string("out of memory \\(") + c.message + "\\)");
        } else {
            // The cases for MemAlloc go no higher than 61441, so the cast to its 16-bit size loses
            // nothing.
            EXPECT_FATAL((FailNextAllocations(2), MemAlloc(uint16_t(c.size))),
                         std::string("out of memory \\(") + c.message + "\\)");
        }
    }
    // Made while no failure is pending. The failing resizes end another process, so both blocks
    // are still valid here afterwards and are freed below.
    void* small = MemAlloc(10);
    void* big = BigAlloc(10);
    EXPECT_FATAL((FailNextAllocations(2), MemRealloc(small, 2000)),
                 "out of memory \\(cannot reallocate 4096 bytes\\)");
    EXPECT_FATAL((FailNextAllocations(2), BigRealloc(big, 5000)),
                 "out of memory \\(cannot reallocate 8192 far bytes\\)");
    MemFree(small);
    BigFree(big);
}

TEST_F(ServicesTest, OneFailedAllocationIsRetriedAndKeepsTheContents) {
    FailNextAllocations(1);
    char* block = static_cast<char*>(MemAlloc(16));
    strcpy(block, "kept");
    FailNextAllocations(1);
    block = static_cast<char*>(MemRealloc(block, 3000));
    EXPECT_STREQ(block, "kept");
    FailNextAllocations(1);
    // The block comes from MemRealloc and goes on to BigRealloc and BigFree, so this step also
    // needs the two families to accept each other's blocks.
    block = static_cast<char*>(BigRealloc(block, 200000));
    EXPECT_STREQ(block, "kept");
    BigFree(block);
    FailNextAllocations(1);
    void* zero = BigAlloc(0);
    EXPECT_NE(zero, nullptr) << "a zero-byte request still gives a block";
    BigFree(zero);
}

// The two flags act separately: quiet drops PlayTone's 440/10 and quieter drops WarnTone's
// 640/100, so silence takes both.
TEST_F(ServicesTest, QuietSettingsSilenceTones) {
    struct {
        int16_t quiet, quieter;
        const char* tones;
    } cases[] = {
        {0, 0, "640/100 440/10 "},
        {1, 0, "640/100 "},
        {0, 1, "440/10 "}, // start-up also sets quiet when quieter is on
        {1, 1, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quiet " << c.quiet << " quieter " << c.quieter);
        settings.quiet = c.quiet;
        settings.quieter = c.quieter;
        ClearSpeakerToneRecords();
        WarnTone();
        PlayTone(440, 10);
        EXPECT_EQ(ToneList(), c.tones);
    }
}

TEST_F(ServicesTest, LogWritesOnlyInDebugModeWithTimeStampsForColonLines) {
    std::string dir = MakeTempDir();
    std::string path = dir + "/MAV2.LOG";
    logFile = fopen(path.c_str(), "a");
    ASSERT_NE(logFile, nullptr);
    // Debug is still 0, so this line must leave no trace although the log is open.
    WriteLog(": not in debug mode %d\n", 1);
    settings.debug = 1;
    WriteLog(": Welcome to MAV II!\n");
    WriteLog("\tNumber of Segs:     %d\n", 42);
    WriteLog("\nVerifying Sectors...\n");
    fclose(logFile);
    logFile = nullptr;
    // Debug is still 1 here: the null logFile alone has to stop the write.
    WriteLog(": no log open\n");
    std::string log = ReadFileBytes(path);
    EXPECT_TRUE(IsTimeStampAt(log, 0)) << log;
    // The time stamp takes the first 24 characters, and the two lines that don't begin with a
    // colon follow without one. The min keeps substr from throwing when the log is shorter, so the
    // test fails with a comparison instead.
    EXPECT_EQ(log.substr(std::min<size_t>(24, log.size())),
              ": Welcome to MAV II!\n\tNumber of Segs:     42\n\nVerifying Sectors...\n");
    std::filesystem::remove_all(dir);
}

TEST_F(ServicesTest, FatalErrorReportsSoundsTwiceAndExitsWithFive) {
    EXPECT_FATAL(
        {
            atexit([] {
                // Flushing stdout first keeps text still buffered there ahead of the line written
                // to stderr, as the pattern expects this order.
                fflush(stdout);
                fprintf(stderr, "tones: %s\n", ToneList().c_str());
            });
            FatalError("error opening \"%s\"", "X.WAD");
        },
        "^\nProgram Error: \\*\\*\\* error opening \"X.WAD\" \\*\\*\\*\ntones: 640/100 640/100 "
        "\n$");
}

TEST_F(ServicesTest, FatalErrorGoesToTheLogInDebugModeWithoutTimeStamp) {
    std::string dir = MakeTempDir();
    std::string path = dir + "/MAV2.LOG";
    for (int16_t debug : {0, 1}) {
        // The log is opened for appending, so text left from the previous round would be counted
        // in this one.
        std::filesystem::remove(path);
        EXPECT_FATAL(
            {
                settings.debug = debug;
                logFile = fopen(path.c_str(), "a");
                FatalError("bad thing %d", 7);
            },
            "bad thing 7");
        EXPECT_EQ(ReadFileBytes(path), debug ? "\nProgram Error: *** bad thing 7 ***\n" : "");
    }
    std::filesystem::remove_all(dir);
}

// An error raised by an exit handler is still reported, but must not start the ending over again.
// The "$" after the second message checks this, as another round would print more text.
TEST_F(ServicesTest, SecondFatalErrorDuringCleanUpEndsWithoutRecursion) {
    EXPECT_FATAL(
        {
            // Runs while the first error is ending the program, as a failing clean-up would.
            atexit([] { FatalError("second"); });
            FatalError("first");
        },
        "first \\*\\*\\*\n\nProgram Error: \\*\\*\\* second \\*\\*\\*\n$");
}

TEST_F(ServicesTest, FatalErrorLeavesGraphicsModeAndClosesTheWads) {
    std::string dir = MakeTempDir();
    std::string wad = dir + "/MAIN.WAD";
    WadBuilder main;
    main.kind = "IWAD";
    main.Add("MAP01").WriteTo(wad);
    // Exit handlers run in reverse order of registration, so the one added last, after the WAD is
    // loaded and graphics mode entered, runs first. It already finds mode 0 and no WADs, which
    // means that FatalError cleans up before the exit handlers start.
    EXPECT_FATAL(
        {
            LoadMainWad(wad.c_str());
            settings.video = 0; // the standard VGA driver
            EnterGraphics();
            if (graphics.graphicsMode == 0) fprintf(stderr, "graphics mode not entered\n");
            atexit([] {
                fflush(stdout);
                fprintf(stderr, "mode %d, WADs %s, master %s\n", graphics.graphicsMode,
                        wadList ? "open" : "closed", masterDirectory ? "kept" : "freed");
            });
            FatalError("late");
        },
        "Switching to graphics mode...\n\nProgram Error: \\*\\*\\* late \\*\\*\\*\n"
        "mode 0, WADs closed, master freed\n");
    std::filesystem::remove_all(dir);
}

// SwapOutAll moves the level's arrays; resizing one of them must follow it to its new place.
TEST_F(ServicesTest, ResizingALevelArrayAfterASwapOutKeepsItsContents) {
    std::string dir = MakeTempDir();
    // Set before SwapSetup, so that swap files go to the test's own directory, where the check at
    // the end can look for them.
    setenv("TMP", dir.c_str(), 1);
    SwapSetup();
    level.vertexCount = 3;
    level.vertexes = static_cast<Vertex*>(BigAlloc(3 * sizeof(Vertex)));
    for (int16_t i = 0; i < 3; i++)
        level.vertexes[i] = {int16_t(10 * i), int16_t(-i)};
    EnsureInMemory({OT_VERTEXES});
    // One failure forces the retry, and with it the swap-out that moves the array between the two
    // tries. The address handed to BigRealloc is out of date by then.
    FailNextAllocations(1);
    level.vertexes = static_cast<Vertex*>(BigRealloc(level.vertexes, 6 * sizeof(Vertex)));
    // The first three vertexes must come back as (0, 0), (10, -1) and (20, -2). The three added by
    // the resize hold no set values and are not looked at.
    for (int16_t i = 0; i < 3; i++) {
        EXPECT_EQ(level.vertexes[i].x, 10 * i) << i;
        EXPECT_EQ(level.vertexes[i].y, -i) << i;
    }
    BigFree(level.vertexes);
    // The level is shared by the whole process, so it must not keep a pointer to the freed array
    // or a count that goes with it.
    level.vertexes = nullptr;
    level.vertexCount = 0;
    EnsureInMemory({});
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "no swap file is left";
    unsetenv("TMP");
    std::filesystem::remove_all(dir);
}
