// Crash recovery: the edited level written to RECOVnnn.WAD by a fatal error or a stop signal,
// never over another file, loadable again; and the note at the next start.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/fatal.h"
#include "base/memory.h"
#include "base/settings.h"
#include "editor/editor.h"
#include "level/level.h"
#include "level/swap.h"
#include "objects/selection.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/script.h"
#include "save/recovery.h"
#include "save/save.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

namespace {

// The stored level's play data, which a recovery copies while the geometry is unchanged. Its
// seg names Vertex 6, one the node builder made: stored after the level's own six, it is dropped
// at load as no LineDef uses it.
const std::string kSegs("\x06\x00\x00\x00stored!!", 12);
const char kNodes[] = "stored nodes", kBlockmap[] = "stored blkmap";
const Vertex kBuilderVertex{64, 0};

// Every stored seg's two Vertexes are in the VERTEXES beside it.
::testing::AssertionResult SegsNameWrittenVertexes(const std::string& segs,
                                                   const std::string& vertexes) {
    auto word = [&](size_t at) { return uint8_t(segs[at]) | uint8_t(segs[at + 1]) << 8; };
    for (size_t at = 0; at + 12 <= segs.size(); at += 12)
        for (size_t end : {at, at + 2})
            if (size_t(word(end)) >= vertexes.size() / 4)
                return ::testing::AssertionFailure() << "seg " << at / 12 << " names Vertex "
                                                     << word(end) << " of " << vertexes.size() / 4;
    return ::testing::AssertionSuccess();
}

// MAP01 of the records with the stand-in play data beside the given VERTEXES.
WadBuilder StoredLevel(const FixtureLevel& records, const std::string& vertexes) {
    WadBuilder wad;
    wad.Add("MAP01")
        .Add("THINGS", ThingsBytes(records.things))
        .Add("LINEDEFS", LineDefsBytes(records.linedefs))
        .Add("SIDEDEFS", SideDefsBytes(records.sidedefs))
        .Add("VERTEXES", vertexes)
        .Add("SEGS", kSegs)
        .Add("SSECTORS", "ss")
        .Add("NODES", kNodes)
        .Add("SECTORS", SectorsBytes(records.sectors))
        .Add("REJECT", "r")
        .Add("BLOCKMAP", kBlockmap);
    return wad;
}

class Recovery : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
        dir = MakeTempDir();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        // Never the user's own state folder.
        for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
            const char* value = getenv(name);
            savedEnvironment.emplace_back(name, value ? value : "");
        }
        setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
        setenv("HOME", (dir + "/home").c_str(), 1);
        settings = Settings{};
        ResetDisplay();
        FixtureLevel records = TwoRooms();
        records.AddThing(64, 64, 1);
        WadBuilder wad =
            StoredLevel(records, VertexesBytes(records.vertexes) + VertexesBytes({kBuilderVertex}));
        wad.kind = "IWAD";
        mainWad = wad.WriteTo(dir + "/MAIN.WAD");
        testing::internal::CaptureStdout();
        OpenOnlyWad(mainWad);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(LoadLevel(1));
        state.levelNumber = 1;
        ArmRecovery(&state.levelNumber);
    }
    void TearDown() override {
        DisarmRecovery();
        LeaveGraphics();
        ClearLevel();
        level.levelEntry = nullptr;
        CloseAllWads();
        UseInputScript(nullptr);
        ResetDisplay();
        EXPECT_EQ(chdir(startFolder), 0);
        for (const auto& [name, value] : savedEnvironment)
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
    }

    // A change as the editor's commands make it: one Vertex moved, one Thing turned.
    static void Edit() {
        const KeepInMemory held({OT_VERTEXES, OT_THINGS});
        level.vertexes[1].x = 40;
        level.things[0].angle = 270;
        level.levelChanged = 1;
        level.geometryChanged = 1;
    }

    // The recovery file merged over the main WAD and its level loaded as the editor loads it.
    FixtureLevel Recovered(const std::string& name) {
        ClearLevel();
        testing::internal::CaptureStdout();
        OpenOnlyWad(mainWad);
        LoadPatchWad(strdup(name.c_str()));
        std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("[Updating level MAP01]"), std::string::npos) << output;
        EXPECT_TRUE(LoadLevel(1));
        return CurrentLevel();
    }

    // The state folder cannot be made either: a file stands where its parent should be.
    void BlockStateFolder() {
        WriteFileBytes(dir + "/file", "");
        setenv("XDG_STATE_HOME", (dir + "/file/state").c_str(), 1);
        ArmRecovery(&state.levelNumber);
    }

    char startFolder[4096];
    std::string dir, mainWad;
    EditorState state;
    std::vector<std::pair<std::string, std::string>> savedEnvironment;
};

// Makes the working folder one where no file can be created: read-only for this user, or, for
// the superuser whom permissions do not stop, /proc.
void EnterUnwritableFolder(const std::string& dir) {
    const std::string folder = dir + "/read-only";
    ASSERT_EQ(mkdir(folder.c_str(), 0555), 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const int probe = open("probe", O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (probe >= 0) {
        close(probe);
        unlink("probe");
        ASSERT_EQ(chdir("/proc"), 0);
    }
}

std::vector<std::string> EntryNames(const std::string& bytes) {
    std::vector<std::string> names;
    for (const auto& [name, data] : WadEntries(bytes))
        names.push_back(name);
    return names;
}

std::string EntryData(const std::string& bytes, const std::string& wanted) {
    for (const auto& [name, data] : WadEntries(bytes))
        if (name == wanted) return data;
    return "(missing)";
}

TEST_F(Recovery, NothingIsWrittenWithoutUnsavedChanges) {
    EXPECT_EQ(WriteRecoveryWad(), nullptr);
    EXPECT_FALSE(FileExists("RECOV001.WAD"));
}

TEST_F(Recovery, TheEditedLevelIsWrittenAndLoadsAgain) {
    Edit();
    const FixtureLevel edited = CurrentLevel();
    const char* note = WriteRecoveryWad();
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note,
                 "The unsaved changes of MAP01 were written to \"RECOV001.WAD\" (open it with -pw "
                 "RECOV001.WAD).\n");
    const std::string bytes = ReadFileBytes("RECOV001.WAD");
    ASSERT_EQ(bytes.substr(0, 4), "PWAD");
    EXPECT_EQ(EntryNames(bytes), (std::vector<std::string>{
                                     "MAP01", "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                     "SSECTORS", "NODES", "SECTORS", "REJECT", "BLOCKMAP"}));
    EXPECT_EQ(EntryData(bytes, "THINGS"), ThingsBytes(edited.things));
    EXPECT_EQ(EntryData(bytes, "VERTEXES"), VertexesBytes(edited.vertexes));
    // The stored play data was made for the old geometry.
    EXPECT_EQ(EntryData(bytes, "SEGS"), "");
    EXPECT_EQ(EntryData(bytes, "BLOCKMAP"), "");
    ExpectSameRecords(edited, Recovered("RECOV001.WAD"));
}

TEST_F(Recovery, ThePlayDataIsCopiedWhileTheGeometryIsUnchanged) {
    {
        const KeepInMemory held({OT_THINGS});
        level.things[0].type = 3001;
    }
    level.levelChanged = 1;
    ASSERT_NE(WriteRecoveryWad(), nullptr);
    const std::string bytes = ReadFileBytes("RECOV001.WAD");
    EXPECT_EQ(EntryData(bytes, "SEGS"), kSegs);
    EXPECT_EQ(EntryData(bytes, "NODES"), kNodes);
    EXPECT_EQ(EntryData(bytes, "BLOCKMAP"), kBlockmap);
}

// The stored segs name the builder's Vertexes, which only the stored VERTEXES hold: they are
// copied together, and the file opens with its play data fitting.
TEST_F(Recovery, TheStoredVertexesGoWithTheStoredPlayData) {
    const std::string stored = EntryData(ReadFileBytes(mainWad), "VERTEXES");
    ASSERT_EQ(level.vertexCount, 6); // the builder's Vertex is dropped at load
    {
        const KeepInMemory held({OT_THINGS});
        level.things[0].type = 3001;
    }
    level.levelChanged = 1;
    ASSERT_NE(WriteRecoveryWad(), nullptr);
    const std::string bytes = ReadFileBytes("RECOV001.WAD");
    EXPECT_EQ(EntryData(bytes, "VERTEXES"), stored);
    EXPECT_TRUE(SegsNameWrittenVertexes(EntryData(bytes, "SEGS"), EntryData(bytes, "VERTEXES")));
    Recovered("RECOV001.WAD");
    EXPECT_EQ(level.playDataUnfit, 0);
}

// A file whose segs name Vertexes that its VERTEXES lacks (a recovery file of an older version
// of the program): its play data fits nothing, and a save without a rebuild keeps none of it.
TEST_F(Recovery, SegsBesideOtherVertexesAreNotKept) {
    const FixtureLevel records = CurrentLevel();
    Recovered(StoredLevel(records, VertexesBytes(records.vertexes)).WriteTo(dir + "/BROKEN.WAD"));
    EXPECT_EQ(level.playDataUnfit, 1);
    level.geometryChanged = 1; // as the editor starts on it
    testing::internal::CaptureStdout();
    ASSERT_TRUE(WriteLevel("SAVED.WAD")); // the console answers no to the rebuild
    testing::internal::GetCapturedStdout();
    const std::string bytes = ReadFileBytes("SAVED.WAD");
    EXPECT_EQ(EntryData(bytes, "SEGS"), "");
    EXPECT_EQ(EntryData(bytes, "NODES"), "");
}

TEST_F(Recovery, AnExistingFileIsNeverOverwritten) {
    WriteFileBytes("RECOV001.WAD", "keep me");
    Edit();
    EXPECT_NE(std::string(WriteRecoveryWad()).find("\"RECOV002.WAD\""), std::string::npos);
    EXPECT_NE(std::string(WriteRecoveryWad()).find("\"RECOV003.WAD\""), std::string::npos);
    EXPECT_EQ(ReadFileBytes("RECOV001.WAD"), "keep me");
}

TEST_F(Recovery, SwappedOutArraysAreReadFromTheirSwapFiles) {
    Edit();
    const FixtureLevel edited = CurrentLevel();
    EnsureInMemory({});
    SwapOutAll();
    ASSERT_EQ(level.linedefs, nullptr);
    ASSERT_NE(WriteRecoveryWad(), nullptr);
    EnsureInMemory({});
    ExpectSameRecords(edited, Recovered("RECOV001.WAD"));
}

TEST_F(Recovery, AWorkingFolderThatCannotBeWrittenLeavesTheStateFolder) {
    struct {
        const char* xdgStateHome; // null: not set
        const char* folder;       // where the file goes, under the test's folder
    } cases[] = {
        {"/state", "/state/mav2"},
        {nullptr, "/home/.local/state/mav2"},
        {"", "/home/.local/state/mav2"},
        {"relative/state", "/home/.local/state/mav2"}, // to be ignored
    };
    Edit();
    const FixtureLevel edited = CurrentLevel();
    EnterUnwritableFolder(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        if (c.xdgStateHome)
            setenv("XDG_STATE_HOME",
                   (c.xdgStateHome[0] == '/' ? dir + c.xdgStateHome : c.xdgStateHome).c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        ArmRecovery(&state.levelNumber);
        const std::string file = dir + c.folder + "/RECOV001.WAD";
        const char* note = WriteRecoveryWad();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(std::string(note), "The unsaved changes of MAP01 were written to \"" + file +
                                         "\" (open it with -pw " + file + ").\n");
        ExpectSameRecords(edited, Recovered(file));
        Edit();
        // The next one beside it.
        EXPECT_NE(std::string(WriteRecoveryWad()).find(dir + c.folder + "/RECOV002.WAD"),
                  std::string::npos);
        std::filesystem::remove_all(dir + c.folder);
    }
    // The folder is the user's alone.
    struct stat info;
    ASSERT_EQ(stat((dir + "/home/.local/state").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Recovery, AFolderThatCannotBeWrittenIsReported) {
    Edit();
    BlockStateFolder();
    const std::string gone = dir + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    const char* note = WriteRecoveryWad();
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note, "The unsaved changes of MAP01 could not be written to a recovery file "
                       "(No such file or directory).\n");
}

// The editor running on the level in the headless display, with the recovery armed as RunEditor
// arms it.
void StartEditing(EditorState* state) {
    testing::internal::CaptureStdout();
    EnterGraphics();
    testing::internal::GetCapturedStdout();
    DetectMouse();
    *state = EditorState{};
    StartEditor(state, 1);
    ArmRecovery(&state->levelNumber);
    EditorPass(state);
}

// Once the editor has ended, a fatal error writes nothing, changed level or not.
TEST_F(Recovery, NothingIsWrittenOnceDisarmed) {
    EXPECT_FATAL(
        {
            Edit();
            DisarmRecovery();
            FatalError("the end");
        },
        "the end");
    EXPECT_FALSE(FileExists("RECOV001.WAD"));
}

TEST_F(Recovery, AFatalErrorInTheEditorWritesTheLevelFirst) {
    FixtureLevel edited;
    EXPECT_FATAL(
        {
            StartEditing(&state);
            Edit();
            // Marking an object needs memory: none is left, even after the level arrays have
            // gone to their swap files (from where the recovery reads them).
            EnsureInMemory({});
            FailNextAllocations(2);
            SelectObject(&state.selection, 0);
        },
        "Program Error: \\*\\*\\* out of memory \\(cannot allocate [0-9]+ bytes\\) \\*\\*\\*\n"
        "The unsaved changes of MAP01 were written to \"RECOV001.WAD\"");
    Edit();
    edited = CurrentLevel();
    ExpectSameRecords(edited, Recovered("RECOV001.WAD"));
}

TEST_F(Recovery, AFailedRecoveryDoesNotStopTheFatalError) {
    BlockStateFolder();
    const std::string gone = dir + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    EXPECT_FATAL(
        {
            ASSERT_EQ(chdir(gone.c_str()), 0);
            ASSERT_EQ(rmdir(gone.c_str()), 0);
            Edit();
            FatalError("error reading from \"%s\"", "MAIN.WAD");
        },
        "error reading from \"MAIN.WAD\" \\*\\*\\*\nThe unsaved changes of MAP01 could not be "
        "written to a recovery file");
}

TEST_F(Recovery, SigtermToARunningEditorWritesTheLevel) {
    std::string idle;
    for (int i = 0; i < 10000; i++)
        idle += "idle 30000\n";
    WriteFileBytes("idle.txt", idle);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        RescueOnEndingSignals();
        UseInputScript("idle.txt");
        StartEditing(&state);
        Edit();
        (void)!write(ready[1], "x", 1);
        while (EditorPass(&state)) {
        }
        _exit(0);
    }
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(100 * 1000); // well inside the loop by now
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(ReadFileBytes("output.txt"),
              "\nmav2: stopped by SIGTERM (terminated)\nThe unsaved changes of MAP01 were "
              "written to \"RECOV001.WAD\" (open it with -pw RECOV001.WAD).\n");
    Edit();
    const FixtureLevel edited = CurrentLevel();
    ExpectSameRecords(edited, Recovered("RECOV001.WAD"));
}

// Runs `body` in a child process with the signals caught as at start-up; its exit status, and
// what it printed in `output`.
int InChild(void (*body)(), std::string* output) {
    pid_t child = fork();
    if (child == 0) {
        int out = open("child.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        RescueOnEndingSignals();
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    *output = ReadFileBytes("child.txt");
    return status;
}

TEST_F(Recovery, EverySignalThatEndsTheProgramWritesTheLevelFirst) {
    const struct {
        int number;
        const char* name;
    } signals[] = {
        {SIGABRT, "SIGABRT (aborted)"},
        {SIGHUP, "SIGHUP (hang-up)"},
        {SIGINT, "SIGINT (interrupted)"}, // Ctrl+C in the terminal
        {SIGQUIT, "SIGQUIT (quit)"},      // Ctrl+\ in the terminal
// The sanitizer reports these itself.
#ifndef __SANITIZE_ADDRESS__
        {SIGSEGV, "SIGSEGV (invalid memory access)"},
        {SIGBUS, "SIGBUS (bus error)"},
        {SIGFPE, "SIGFPE (arithmetic error)"},
        {SIGILL, "SIGILL (illegal instruction)"},
#endif
    };
    Edit();
    const FixtureLevel edited = CurrentLevel();
    int file = 1;
    for (const auto& s : signals) {
        SCOPED_TRACE(s.name);
        static int number;
        number = s.number;
        std::string output;
        int status = InChild([] { raise(number); }, &output);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s.number) << "status " << status;
        char name[16];
        snprintf(name, sizeof name, "RECOV%03d.WAD", file++);
        EXPECT_EQ(output, std::string("\nmav2: stopped by ") + s.name +
                              "\nThe unsaved changes of MAP01 were written to \"" + name +
                              "\" (open it with -pw " + name + ").\n");
        ExpectSameRecords(edited, Recovered(name));
        // The recovered level replaced the one in memory: edit it again for the next child.
        Edit();
    }
}

// The same stop signal twice in a row from outside (Ctrl+C pressed twice, or a signal sent to
// the program and then to its whole process group, as timeout and session managers do), while
// the program runs on a core of its own: the second may arrive just as the first is taken, and
// must wait for the rescue instead of ending the program at once.
TEST_F(Recovery, TheSameSignalTwiceInARowStillWritesTheLevel) {
    const int stops[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    Edit();
    const FixtureLevel edited = CurrentLevel();
    int file = 1;
    for (int s : stops) {
        SCOPED_TRACE(s);
        // The moment between taking the first signal and blocking the second is short: tries
        // with the second sent from at once to some 100 microseconds later.
        for (int attempt = 0; attempt < 12; attempt++) {
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int out = open("child.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(out, STDOUT_FILENO);
                RescueOnEndingSignals();
                (void)!write(ready[1], "x", 1);
                for (;;)
                    usleep(100); // as the idle editor waits for input
            }
            close(ready[1]);
            char byte;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            usleep(20 * 1000);
            kill(child, s);
            const auto sent = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - sent <
                   std::chrono::microseconds(attempt * 10)) {
            }
            kill(child, s);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s) << "status " << status;
            char name[32];
            snprintf(name, sizeof name, "RECOV%03d.WAD", file++);
            const std::string output = ReadFileBytes("child.txt");
            ASSERT_NE(output.find(std::string("were written to \"") + name + "\""),
                      std::string::npos)
                << "attempt " << attempt << ": \"" << output << "\"";
            ExpectSameRecords(edited, Recovered(name));
            Edit();
        }
    }
}

TEST_F(Recovery, TheNextStartSaysARecoveryFileIsThere) {
    WriteFileBytes("RECOV004.WAD", "PWAD");
    const std::string stateFolder = dir + "/state/mav2";
    std::filesystem::create_directories(stateFolder);
    WriteFileBytes(stateFolder + "/RECOV002.WAD", "PWAD");
    WriteFileBytes(stateFolder + "/OTHER.WAD", "PWAD");
    ProgramRun run = RunMav2(dir, {"-w", mainWad}, "Q\n");
    EXPECT_EQ(run.status, 0);
    for (const std::string& name : {std::string("RECOV004.WAD"), stateFolder + "/RECOV002.WAD"})
        EXPECT_NE(run.output.find("Note: \"" + name +
                                  "\" holds unsaved changes kept when mav2 ended abnormally; "
                                  "open it with -pw " +
                                  name + ".\n"),
                  std::string::npos)
            << run.output;
    EXPECT_EQ(run.output.find("OTHER.WAD"), std::string::npos) << run.output;
}

} // namespace
