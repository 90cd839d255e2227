// However the program ends during a save, the half-written file next to the target goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cleanup.h"
#include "base/fatal.h"
#include "base/settings.h"
#include "base/user.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/input.h"
#include "platform/script.h"
#include "save/save.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"
#include "ui/graphics.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The ways to end at the rebuild question, asked by an answerer that ends the program instead.
void EndByFatalError() {
    FatalError("ended at the question");
}
void EndBySignal() {
    raise(SIGTERM);
}
void EndByUsedUpInput() {
    InputExhausted("input used up at the question");
}
void (*ending)() = nullptr;
bool EndingConfirm(int16_t, int16_t, const char*, const char*) {
    ending();
    return false;
}

// Saves MAP01 of `dir`/main.wad with changed geometry into `dir`/out.wad, as the program does
// (its exit and signal handlers installed as at start-up), with `answerer` asked the rebuild question.
void SaveAtTheQuestion(const std::string& dir, const UserAnswerer* answerer) {
    SendStdoutToStderr();
    RunCleanUpsOnEveryExit();
    RescueOnEndingSignals();
    settings = Settings{};
    UseInputScript(nullptr);
    ResetInput();
    SwapSetup();
    OpenOnlyWad(dir + "/main.wad");
    LoadLevel(1);
    level.geometryChanged = 1;
    level.levelChanged = 1;
    EnterGraphics();
    SetUserAnswerer(answerer);
    WriteLevel((dir + "/out.wad").c_str());
}

} // namespace

TEST(SaveEnding, NoTemporaryFileIsLeftHoweverTheProgramEnds) {
    UserAnswerer ends = consoleAnswerer;
    ends.confirm = EndingConfirm;
    struct Case {
        const char* what;
        const UserAnswerer* answerer;
        void (*ending)();
        int status; // -1: killed by SIGTERM
    };
    const Case cases[] = {
        {"the dialog's key script used up", &dialogAnswerer, nullptr, INPUT_EXHAUSTED_STATUS},
        {"input used up", &ends, EndByUsedUpInput, INPUT_EXHAUSTED_STATUS},
        {"fatal error", &ends, EndByFatalError, 5},
        {"signal", &ends, EndBySignal, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = MakeTempDir();
        WadBuilder wad;
        wad.kind = "IWAD";
        AddLevel(wad, "MAP01", TwoRooms()).WriteTo(dir + "/main.wad");
        ending = c.ending;
        if (c.status >= 0)
            EXPECT_EXIT(SaveAtTheQuestion(dir, c.answerer), ::testing::ExitedWithCode(c.status),
                        "");
        else
            EXPECT_EXIT(SaveAtTheQuestion(dir, c.answerer), ::testing::KilledBySignal(SIGTERM), "");
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"main.wad"})
            << "the replacement file was left behind";
        std::filesystem::remove_all(dir);
    }
}
