// Trying the level in the game: the engine's argument list, the temporary patch WAD it is given
// (the level's records, play data copied or rebuilt), what is left afterwards, the notices, and a
// real run of the game engine on the level.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/files.h"
#include "platform/process.h"
#include "save/play_in_game.h"
#include "support/build_fixture.h"
#include "support/demo_play.h"
#include "support/level_wad.h"
#include "support/play_data_checks.h"
#include "support/scripted_user.h"
#include "support/stand_in_engine.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

namespace {

// Copied from the stored level when its geometry did not change.
const char* const kPlayEntries[] = {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"};

// Copies the records out as the raw bytes they have in memory, count times the record size. Tests
// can hold this directly against an entry's data because records are laid out in memory as the WAD
// stores them.
template <typename Record> std::string Bytes(const Record* records, int16_t count) {
    return std::string(reinterpret_cast<const char*>(records), size_t(count) * sizeof(Record));
}

// The level's records in memory, by entry name.
std::map<std::string, std::string> RecordsInMemory() {
    // The arrays may be out in swap files, where their pointers are null, so all five are brought
    // back before any pointer is read.
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    return {{"THINGS", Bytes(level.things, level.thingCount)},
            {"LINEDEFS", Bytes(level.linedefs, level.linedefCount)},
            {"SIDEDEFS", Bytes(level.sidedefs, level.sidedefCount)},
            {"VERTEXES", Bytes(level.vertexes, level.vertexCount)},
            {"SECTORS", Bytes(level.sectors, level.sectorCount)}};
}

// MAP01's entries as freedoom2.wad stores them.
std::map<std::string, std::string> StoredMap01() {
    // Read from disk once and kept for the rest of the run. The ten entries that follow the MAP01
    // marker are stored under their own names; the marker itself is left out.
    static std::map<std::string, std::string> stored;
    if (stored.empty()) {
        auto entries = WadEntries(ReadFileBytes(Freedoom2Path()));
        for (size_t i = 0; i < entries.size(); i++)
            if (entries[i].first == "MAP01")
                for (size_t j = i + 1; j <= i + 10; j++)
                    stored[entries[j].first] = entries[j].second;
    }
    return stored;
}

void NoEdit() {}
// Sets levelChanged but not geometryChanged: a Thing has no part in the play data, so the stored
// play data still fits and is copied.
void ChangeAThing() {
    EnsureInMemory({OT_THINGS});
    level.things[0].type = 3004;
    level.levelChanged = 1;
}
// Sets both flags, as moving a Vertex makes the stored play data wrong; geometryChanged is what
// leads to a rebuild.
void MoveAVertex() {
    EnsureInMemory({OT_VERTEXES});
    level.vertexes[0].x = int16_t(level.vertexes[0].x + 8);
    level.levelChanged = 1;
    level.geometryChanged = 1;
}

class PlayInGame : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = Settings{};
        SwapSetup();
        // Opening the WAD prints to stdout; the text is caught and dropped to keep it out of the
        // test's output.
        testing::internal::CaptureStdout();
        OpenOnlyWad(Freedoom2Path());
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
        user = &StartScriptedUser();
    }
    void TearDown() override {
        StopScriptedUser();
        RemoveStandInEngine(engine);
        // Leaves an empty engine for the next TearDown, which may come before another one is
        // installed.
        engine = StandInEngine{};
        UnloadLevel();
        // Also clears the change flags an edit has set, so the next case starts from an unchanged
        // level.
        level = LevelData{};
        CloseAllWads();
        settings = Settings{};
    }
    StandInEngine engine;
    ScriptedUser* user = nullptr;
};

TEST_F(PlayInGame, TheEngineGetsTheLevelInATemporaryPatchWadThatIsGoneAfterwards) {
    struct Case {
        const char* what;
        void (*edit)();
        const char* gameargs;
        bool otherPatchWad; // one more patch WAD open in the editor
        int exitStatus;
        // Whether the play data should be newly built; otherwise it must equal the stored entries.
        bool rebuilt;
        const char* notice; // after the tone; null: none
    } cases[] = {
        {"unchanged", NoEdit, "", false, 0, false, nullptr},
        {"a Thing changed", ChangeAThing, "-skill 4 \"two words\"", false, 0, false, nullptr},
        {"a Vertex moved", MoveAVertex, "", false, 0, true, nullptr},
        {"another patch WAD open", ChangeAThing, "-nomonsters", true, 0, false, nullptr},
        {"the engine fails", NoEdit, "", false, 3, false,
         "The game engine \"mav2-stand-in-engine\" ended with status 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine = InstallStandInEngine(c.exitStatus);
        settings.gameprogram = engine.name.c_str();
        settings.gameargs = c.gameargs;
        std::string otherWad;
        if (c.otherPatchWad) {
            // Holds one flat of 64 by 64 bytes, 4096 in all, and no level, so MAP01 still comes
            // from freedoom2.wad. It lies outside engine.tmpDir, which must be empty at the end.
            otherWad = WadBuilder()
                           .Add("FLOOR0_9", std::string(4096, 'x'))
                           .WriteTo(engine.dir + "/textures.wad");
            testing::internal::CaptureStdout();
            LoadPatchWad(otherWad.c_str());
            testing::internal::GetCapturedStdout();
        }
        c.edit();
        // Taken after the edit. The copied struct serves for the flags, counts and bounds; its
        // array pointers say nothing about changed contents, so those are kept separately as bytes
        // in records.
        const LevelData before = level;
        const auto records = RecordsInMemory();
        const MasterEntry* marker = FindEntry(masterDirectory, "MAP01");
        const WadFile* markerWad = marker->wad;

        EXPECT_EQ(PlayLevelInGame(), c.exitStatus == 0);

        // What the engine was given.
        const std::vector<std::string> arguments = StandInArguments(engine);
        // The shortest list has six words: -iwad, its path, -file, the patch WAD, -warp and 1.
        ASSERT_GE(arguments.size(), 6u);
        const auto warp = std::find(arguments.begin(), arguments.end(), "-warp");
        ASSERT_NE(warp, arguments.begin());
        // Part of the path differs on each run, so it is taken from the actual arguments, as the
        // word just before -warp. Its form is checked on its own, and then it goes into the
        // expected list.
        const std::string patchWad = *(warp - 1);
        EXPECT_TRUE(std::regex_match(
            patchWad, std::regex(engine.tmpDir + "/mav2-play-[A-Za-z0-9]{6}/MAP01.WAD")))
            << patchWad;
        std::vector<std::string> expected = {"-iwad", Freedoom2Path(), "-file"};
        // Files open in the editor come before the level's own patch WAD. Game engines let later
        // files override earlier ones, so the edited level wins.
        if (c.otherPatchWad) expected.push_back(otherWad);
        expected.insert(expected.end(), {patchWad, "-warp", "1"});
        for (const std::string& word : SplitArguments(c.gameargs))
            expected.push_back(word);
        EXPECT_EQ(arguments, expected);
        // Mode 600 lets only the owner read and write the file; 700 gives the folder the search
        // permission its owner needs as well.
        EXPECT_EQ(StandInModes(engine), "600 700 ") << "a file only the user can read";
        EXPECT_EQ(StandInFolderNames(engine), "MAP01.WAD\n") << "in a folder of its own";

        // The patch WAD: the level as it stands, with play data that fits it.
        const std::vector<SavedEntry> saved = ReadWadEntries(StandInPatchWad(engine));
        // The marker and its ten entries. The indexes below rely on their usual order: VERTEXES is
        // 4 and NODES is 7.
        ASSERT_EQ(saved.size(), 11u);
        EXPECT_EQ(saved[0].name, "MAP01");
        for (const SavedEntry& e : saved) {
            // VERTEXES is left out because it may be longer than the level's own array; only its
            // beginning is compared, further down.
            if (records.count(e.name) && e.name != "VERTEXES") {
                EXPECT_TRUE(e.data == records.at(e.name)) << e.name;
            }
        }
        EXPECT_EQ(saved[4].data.substr(0, records.at("VERTEXES").size()), records.at("VERTEXES"))
            << "the level's Vertexes first, then any the builder made";
        if (c.rebuilt) {
            EXPECT_TRUE(PlayDataIsValid(saved));
            // Valid play data alone could still be the stored copy; different NODES show that it
            // was built anew.
            EXPECT_NE(saved[7].data, StoredMap01().at("NODES"));
        } else {
            // VERTEXES is among the copied entries: the stored segs may name Vertexes the node
            // builder added, which are found only in the stored VERTEXES.
            for (const SavedEntry& e : saved) {
                if (std::find(std::begin(kPlayEntries), std::end(kPlayEntries), e.name) !=
                    std::end(kPlayEntries)) {
                    EXPECT_TRUE(e.data == StoredMap01().at(e.name)) << e.name << " copied";
                }
            }
        }

        // Nothing is left, and the editor's level is as it was.
        EXPECT_FALSE(FileExists(patchWad.c_str()));
        EXPECT_TRUE(FolderEntries(engine.tmpDir.c_str()).empty()) << "the folder is gone too";
        // Playing is not saving: unsaved changes stay marked as such, and Vertexes added by a
        // rebuild go only into the file, not into the level in memory.
        EXPECT_EQ(level.levelChanged, before.levelChanged);
        EXPECT_EQ(level.geometryChanged, before.geometryChanged);
        EXPECT_EQ(level.playDataUnfit, before.playDataUnfit);
        EXPECT_EQ(level.vertexCount, before.vertexCount);
        EXPECT_EQ(level.minX, before.minX);
        EXPECT_EQ(level.maxX, before.maxX);
        EXPECT_EQ(level.minY, before.minY);
        EXPECT_EQ(level.maxY, before.maxY);
        EXPECT_TRUE(RecordsInMemory() == records);
        EXPECT_EQ(FindEntry(masterDirectory, "MAP01"), marker);
        EXPECT_EQ(FindEntry(masterDirectory, "MAP01")->wad, markerWad)
            << "the temporary file is not merged";
        // One for freedoom2.wad and one more for textures.wad when the case opens it; a patch WAD
        // left in the list would make the count too high.
        int wads = 0;
        for (const WadFile* w = wadList; w; w = w->next)
            wads++;
        EXPECT_EQ(wads, c.otherPatchWad ? 2 : 1);

        std::vector<std::string> said = {"status: Playing MAP01 in \"mav2-stand-in-engine\"..."};
        if (c.notice) said.insert(said.end(), {"tone", std::string("notice: ") + c.notice});
        EXPECT_EQ(user->said, said);
    }
}

// The failures come at different steps. A missing engine is noticed only after the status line,
// when the patch WAD has been written and must be removed again; the other two stop while it is
// being written, so no status line appears.
TEST_F(PlayInGame, AMissingEngineOrTemporaryFolderIsToldAndLeavesNothing) {
    struct Case {
        const char* what;
        const char* program; // null: the stand-in
        bool tmpMissing;
        bool tooWide; // Vertexes moved 40,000 units apart: the nodes cannot be built
        std::vector<std::string> said;
    } cases[] = {
        {"no such engine",
         "mav2-no-such-engine",
         false,
         false,
         {"status: Playing MAP01 in \"mav2-no-such-engine\"...", "tone",
          "notice: The game engine \"mav2-no-such-engine\" could not be started: / No such file "
          "or directory. Name it with the setting gameprogram."}},
        {"no temporary folder",
         nullptr,
         true,
         false,
         {"tone", "notice: Could not write MAP01 for the game: / No such file or directory"}},
        {"a level the nodes refuse",
         nullptr,
         false,
         true,
         {"tone", "notice: Could not write MAP01 for the game: / the nodes cannot be built: the "
                  "level is more than 32767 units across"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine = InstallStandInEngine();
        settings.gameprogram = c.program ? c.program : engine.name.c_str();
        // Names a folder that was never made, so creating the play folder inside it fails, and
        // engine.tmpDir itself stays empty for the check below.
        if (c.tmpMissing) setenv("TMPDIR", (engine.tmpDir + "/missing").c_str(), 1);
        if (c.tooWide) {
            EnsureInMemory({OT_VERTEXES});
            // Each coordinate fits in 16 bits, but the distance is 20000 - (-20000) = 40000, above
            // the limit of 32767. Without geometryChanged the stored nodes would be copied and
            // nothing would be refused.
            level.vertexes[0].x = -20000;
            level.vertexes[1].x = 20000;
            level.geometryChanged = 1;
        }
        EXPECT_FALSE(PlayLevelInGame());
        EXPECT_EQ(user->said, c.said);
        EXPECT_TRUE(FolderEntries(engine.tmpDir.c_str()).empty());
        EXPECT_TRUE(StandInArguments(engine).empty()) << "the stand-in did not run";
    }
}

// The engine leaves a file, nested folders and two symbolic links beside the patch WAD. The
// removal has to go down into real folders but delete a link as a link, leaving its target alone.
TEST_F(PlayInGame, WhatTheEngineLeavesInTheFolderGoesWithIt) {
    const std::string outside = MakeTempDir();
    WriteFileBytes(outside + "/keep.txt", "keep");
    engine = InstallStandInEngine(0, 0, "",
                                  "d=$(dirname \"$wad\")\n"
                                  "echo game > \"$d/doomsav0.dsg\"\n"
                                  "mkdir -p \"$d/sub/deeper\" && echo x > \"$d/sub/deeper/f\"\n"
                                  "ln -s '" +
                                      outside +
                                      "' \"$d/folder-link\"\n"
                                      "ln -s '" +
                                      outside + "/keep.txt' \"$d/file-link\"\n");
    settings.gameprogram = engine.name.c_str();
    EXPECT_TRUE(PlayLevelInGame());
    EXPECT_EQ(StandInFolderNames(engine), "MAP01.WAD\n");
    EXPECT_TRUE(FolderEntries(engine.tmpDir.c_str()).empty())
        << ::testing::PrintToString(FolderEntries(engine.tmpDir.c_str()));
    EXPECT_EQ(ReadFileBytes(outside + "/keep.txt"), "keep") << "links are not followed";
}

// The editor stopped while the engine runs: the engine ends with it, and neither the folder nor
// what the engine put in it stays.
TEST_F(PlayInGame, AStopSignalWhileTheEngineRunsEndsItAndRemovesTheFolder) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        TearDown();
        SetUp();
        const std::string pidFile = MakeTempDir() + "/pid";
        // The shell writes its own process number, and exec then turns that same process into
        // sleep, so the number in the file is that of the running engine.
        engine = InstallStandInEngine(0, 0, "",
                                      "echo $$ > '" + pidFile +
                                          "'\n"
                                          "echo game > \"$(dirname \"$wad\")/doomsav0.dsg\"\n"
                                          "exec sleep 60\n");
        settings.gameprogram = engine.name.c_str();
        // The child acts as the editor, so that the signal ends it and not the test program. The
        // handlers are installed in the child only.
        pid_t editor = fork();
        ASSERT_GE(editor, 0);
        if (editor == 0) {
            if (!freopen("/dev/null", "w", stdout)) _exit(9);
            RescueOnEndingSignals();
            PlayLevelInGame();
            // Reached only if no signal ended the child; status 0 then fails the check below.
            // _exit keeps the child from running the test program's own exit work.
            _exit(0);
        }
        std::string pid;
        // Waits at most 1000 times 10 ms, about 10 seconds, for the engine to write its process
        // number.
        for (int i = 0; i < 1000 && pid.empty(); i++) {
            usleep(10 * 1000);
            pid = ReadFileBytes(pidFile);
        }
        ASSERT_FALSE(pid.empty()) << "the engine never started";
        usleep(50 * 1000); // at its sleep
        ASSERT_EQ(kill(editor, signalNumber), 0);
        int status = 0;
        ASSERT_EQ(waitpid(editor, &status, 0), editor);
        // The editor has to die of the signal itself, not exit normally after its clean-up, so
        // that its parent can see what stopped it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        errno = 0;
        // Signal 0 is not delivered, it only asks whether the process exists. An ended process
        // that nobody has waited for still counts as existing, so ESRCH means the engine is fully
        // gone.
        EXPECT_TRUE(kill(pid_t(std::stoi(pid)), 0) != 0 && errno == ESRCH)
            << "the engine outlived the editor";
        EXPECT_TRUE(FolderEntries(engine.tmpDir.c_str()).empty())
            << ::testing::PrintToString(FolderEntries(engine.tmpDir.c_str()));
    }
}

// The real engine, bounded in time, plays a demo on the level as the editor holds it: the
// geometry changed, so the play data was rebuilt for the game.
// The engine follows the setting `game` unless `gameprogram` names one; dsda-doom is told the
// format's complevel.
TEST_F(PlayInGame, TheEngineAndItsRulesFollowTheGame) {
    const struct {
        const char* game;
        const char* gameprogram;
        const char* engine;
        std::vector<std::string> tail; // after "-warp 1"
    } cases[] = {
        {"doom2", "", "chocolate-doom", {}},
        {"boom", "", "dsda-doom", {"-complevel", "9"}},
        {"mbf21", "", "dsda-doom", {"-complevel", "21"}},
        {"BOOM", "", "dsda-doom", {"-complevel", "9"}},
        {"boom", "woof", "woof", {}},
    };
    // Upper-case "BOOM" must act like "boom", and "boom" with woof named gets no -complevel, as
    // that option goes with dsda-doom and not with the format alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.gameprogram);
        settings.game = c.game;
        settings.gameprogram = c.gameprogram;
        EXPECT_STREQ(EngineProgram(), c.engine);
        const std::vector<std::string> arguments = GameArguments("/tmp/MAP01.WAD", 1);
        const auto warp = std::find(arguments.begin(), arguments.end(), "-warp");
        ASSERT_NE(warp, arguments.end());
        // Skips -warp and the map number; what remains is only what the engine choice added, since
        // gameargs is at its default.
        EXPECT_EQ(std::vector<std::string>(warp + 2, arguments.end()), c.tail);
    }
}

TEST_F(PlayInGame, TheGameEnginePlaysTheLevel) {
    const std::string dir = MakeTempDir();
    // The demo lasts 105 tics, the number looked for in the engine's output below.
    WriteFileBytes(dir + "/walk.lmp", MakeDemo(1, {{105, 25}}));
    const std::string bounded = dir + "/bounded-engine";
    // Wraps the real engine: it runs in the test's folder, where it finds walk.lmp, keeps its own
    // files there through HOME, needs no screen or sound device, and is stopped after 120 seconds
    // if it hangs. "$@" hands on the editor's arguments unchanged.
    WriteFileBytes(bounded, "#!/bin/sh\ncd '" + dir + "' && HOME='" + dir +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec timeout 120 "
                                "/usr/games/chocolate-doom \"$@\" >'" +
                                dir + "/game.txt' 2>&1\n");
    chmod(bounded.c_str(), 0755);
    engine = InstallStandInEngine();
    settings.gameprogram = bounded.c_str();
    settings.gameargs = "-nosound -nomusic -nogui -noautoload -timedemo walk";
    MoveAVertex();
    // The result is not checked here, as the timed demo's nonzero status counts as a failure; the
    // notice at the end covers it.
    PlayLevelInGame();
    const std::string output = ReadFileBytes(dir + "/game.txt");
    std::smatch added;
    // The engine logs each file it adds. The line proves that it loaded the patch WAD and gives
    // the path that must no longer exist afterwards.
    ASSERT_TRUE(std::regex_search(output, added, std::regex(" adding (/[^\n]*/MAP01.WAD)\n")))
        << output;
    EXPECT_NE(output.find("timed 105 gametics"), std::string::npos) << output;
    EXPECT_FALSE(FileExists(added[1].str().c_str()));
    EXPECT_TRUE(FolderEntries(engine.tmpDir.c_str()).empty());
    // The engine ends a timed demo with status 255, which the editor reports.
    ASSERT_FALSE(user->said.empty());
    EXPECT_EQ(user->said.back(),
              "notice: The game engine \"" + bounded + "\" ended with status 255.");
}

} // namespace
