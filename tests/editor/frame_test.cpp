// The editing frame: the level chooser, the save-file question with its backup, one visit to the
// editor with its log lines, and saving from the loop.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"
#include "editor/editor.h"
#include "editor/frame.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/script.h"
#include "save/save.h"
#include "support/build_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

constexpr int16_t BLACK = 0;

FixtureLevel SmallRoom() {
    FixtureLevel level;
    level.Room({{1000, 1000}, {1000, 1128}, {1128, 1128}, {1128, 1000}});
    level.AddThing(1064, 1064);
    return level;
}

// Lives as long as the program: the WAD list keeps the texts it is given.
const char* Kept(const std::string& text) {
    return strdup(text.c_str());
}

class EditingFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        UseInputScript(nullptr);
        SetMouseInstalled(true);
        ResetDisplay();
        CloseAllWads();
        settings = Settings{};
        graphics = GraphicsState{};
        view = MapView{};
        mouseAvailable = 0;
        dir = MakeTempDir();
        mainPath = dir + "/main.wad";
    }
    void TearDown() override {
        ClearSelection(&state.selection);
        LeaveGraphics();
        UnloadLevel();
        level = LevelData{};
        CloseAllWads();
        ResetDisplay();
        ClearSpeakerToneRecords();
        if (logFile) fclose(logFile), logFile = nullptr;
    }

    // A main WAD with MAP01 and MAP03, opened as the program opens it.
    void OpenMain(WadBuilder extra = {}) {
        WadBuilder wad;
        AddLevel(wad, "MAP01", SmallRoom());
        AddLevel(wad, "MAP03", TwoRooms());
        for (auto& entry : extra.entries)
            wad.Add(entry.first, entry.second);
        OpenMainWad(wad);
    }
    // These entries as the main WAD, opened as the program opens it.
    void OpenMainWad(WadBuilder wad) {
        wad.kind = "IWAD";
        wad.WriteTo(mainPath);
        settings.main = Kept(mainPath);
        LoadMainWad(settings.main);
    }
    // A visit that is refused with a notice: a warning tone, the notice takes a key, and
    // nothing is edited.
    void ExpectRefusedVisit(int16_t levelNumber, bool create) {
        ClearSpeakerToneRecords();
        PushKey(KEY_SPACE); // for the notice
        testing::internal::CaptureStdout();
        OpenLevelEditor(levelNumber, create);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Tones(), kWarn);
        EXPECT_EQ(PendingInputEvents(), 0) << "the notice took the key";
        EXPECT_EQ(graphics.graphicsMode, 0);
        EXPECT_EQ(level.levelEntry, nullptr);
    }
    // A patch WAD with MAP03 at `path`, opened as a patch.
    WadFile* OpenPatch(const std::string& path, const std::string& openAs) {
        WadBuilder patch;
        AddLevel(patch, "MAP03", SmallRoom());
        patch.WriteTo(path);
        LoadPatchWad(Kept(openAs));
        WadFile* wad = wadList;
        while (wad->next)
            wad = wad->next;
        return wad;
    }
    // Debug mode with the log written to a fresh MAV2.LOG in the test's folder; returns its path.
    std::string StartLog() {
        settings.debug = 1;
        std::string path = dir + "/MAV2.LOG";
        logFile = fopen(path.c_str(), "w");
        return path;
    }
    void Graphics() {
        testing::internal::CaptureStdout();
        EnterGraphics();
        testing::internal::GetCapturedStdout();
        DetectMouse();
    }
    // The save-file question answered by the queued keys.
    std::string Answer(int16_t levelNumber) {
        char* name = AskSaveFileName(levelNumber);
        std::string text = name ? name : "(none)";
        if (name) MemFree(name);
        return text;
    }
    // MAP01 of the main WAD in the editor loop, with unsaved changes.
    void EditMap01WithChanges() {
        OpenMain();
        Graphics();
        ASSERT_TRUE(LoadLevel(1));
        StartEditor(&state, 1);
        level.levelChanged = 1;
    }
    // Runs the loop over the queued input; false when it was left.
    bool RunQueued() {
        bool running = true;
        while (running && PendingInputEvents() > 0)
            running = EditorPass(&state);
        return running;
    }
    std::string dir, mainPath;
    EditorState state;
};

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

} // namespace

TEST_F(EditingFrame, BackupNamesReplaceTheExtensionOfTheFilesOwnName) {
    struct Case {
        const char* name;
        const char* backup;
    } cases[] = {
        {"PATCH.WAD", "PATCH.BAK"},
        {"MAP01", "MAP01.BAK"},
        {"A.B.WAD", "A.B.BAK"},
        {"DIR.X/NAME", "DIR.X/NAME.BAK"},
        {"..\\X.WAD", "..\\X.BAK"},
        {"./PATCH", "./PATCH.BAK"},
        {"/tmp/a.b/p.wad", "/tmp/a.b/p.BAK"},
        {"P.BAK", "P.BAK.BAK"},
        {"dir/p.bak", "dir/p.bak.BAK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupFileName(c.name), c.backup) << c.name;
}

TEST_F(EditingFrame, TheLevelChooserListsTheMarkersOfTheMasterDirectory) {
    WadBuilder extra;
    extra.Add("MAP1").Add("MAP01X").Add("MAP05", "data").Add("MAPS");
    OpenMain(extra);
    Graphics();
    struct Case {
        int16_t level;
        const char* typed; // then Enter; null: Enter on the proposal
        int16_t chosen;
        bool warned; // Enter refused, then Esc
    } cases[] = {
        {3, nullptr, 3, false}, {0, nullptr, 1, false}, {-5, nullptr, 1, false},
        {1, "map1", 1, false},  {1, "maps", 1, false},  {1, "map05", 0, true},
        {7, nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed ") + (c.typed ? c.typed : "nothing") + " from level " +
                     std::to_string(c.level));
        ClearSpeakerToneRecords();
        if (c.typed) PushText(c.typed);
        PushKey(KEY_ENTER);
        if (c.warned) PushKey(KEY_ESC);
        int16_t level = c.level;
        ChooseLevelNumber(&level);
        EXPECT_EQ(level, c.chosen);
        EXPECT_EQ(Tones(), c.warned ? kWarn : "");
        EXPECT_EQ(PendingInputEvents(), 0);
    }
    // The list, sorted: the chooser's list window from the proposed name on.
    PushKey(KEY_ESC);
    int16_t level = 1;
    ChooseLevelNumber(&level);
    const int16_t x = (639 - 190) / 2 + 110, y = (479 - 85) / 2 + 30;
    const char* listed[] = {"MAP01", "MAP03", "MAP1 ", "MAPS "};
    for (int j = 0; j < 4; j++)
        EXPECT_EQ(ReadScreenText(x, int16_t(y + 10 * j), 5, BLACK), listed[j]) << "row " << j;
}

TEST_F(EditingFrame, TheLevelChooserTakesMarkersBeyondSixteenBitSizes) {
    // 8,192 markers: more than a list of name pointers with a 16-bit size can hold. Many of
    // them are distinct (MAP followed by two characters), some twice.
    WadBuilder extra;
    for (int i = 0; i < 8192; i++) {
        char name[6] = {'M', 'A', 'P', char('!' + i % 90), char('!' + i / 90 % 90), 0};
        extra.Add(name);
    }
    OpenMain(extra);
    Graphics();
    PushText("map03");
    PushKey(KEY_ENTER);
    int16_t level = 1;
    ChooseLevelNumber(&level);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(PendingInputEvents(), 0);
}

TEST_F(EditingFrame, TheSaveNameProposedIsTheLevelsPatchWadOrANewOne) {
    OpenMain();
    const std::string patchPath = dir + "/patch.wad";
    Graphics();
    level.levelEntry = FindEntry(masterDirectory, "MAP01");
    PushKey(KEY_ENTER);
    EXPECT_EQ(Answer(1), "MAP01.WAD");
    level.levelEntry = FindEntry(masterDirectory, "MAP03");
    PushKey(KEY_ENTER);
    EXPECT_EQ(Answer(3), "MAP03.WAD") << "a level of the main WAD";
    OpenPatch(patchPath, patchPath);
    level.levelEntry = FindEntry(masterDirectory, "MAP03");
    PushKey(KEY_ESC);
    EXPECT_EQ(Answer(3), "(none)") << "cancelled";
    EXPECT_TRUE(Exists(patchPath)) << "nothing renamed when cancelled";
    PushText("other.wad");
    PushKey(KEY_ENTER);
    EXPECT_EQ(Answer(3), "OTHER.WAD") << "typed names are upper-cased";
}

// The patch WAD holds two levels and an entry of its own. Saving one of them into it keeps the
// rest as it was; the old file becomes the backup only once the new one is complete, so a second
// save's backup is the first save's file, never the only copy of the other level.
TEST_F(EditingFrame, SavingIntoTheLevelsPatchWadKeepsItsOtherLevelsAndMakesTheBackup) {
    for (bool oldBackup : {false, true}) {
        SCOPED_TRACE(oldBackup ? "over an older backup" : "no backup yet");
        TearDown();
        SetUp();
        OpenMain();
        const std::string patchPath = dir + "/patch.wad", backupPath = dir + "/patch.BAK";
        if (oldBackup) WriteFileBytes(backupPath, "old backup");
        WadBuilder patch;
        AddLevel(patch, "MAP01", TwoRooms());
        patch.Add("MYLUMP", "my own data");
        AddLevel(patch, "MAP03", SmallRoom());
        patch.WriteTo(patchPath);
        LoadPatchWad(Kept(patchPath));
        Graphics();
        ASSERT_TRUE(LoadLevel(3));
        PushKey(KEY_ENTER);
        const std::string answer = Answer(3);
        EXPECT_EQ(answer, patchPath);
        EXPECT_EQ(ReadFileBytes(patchPath), patch.Bytes()) << "nothing moved before the save";
        {
            const KeepInMemory held({OT_THINGS});
            level.things[0].type = 2001;
        }
        level.levelChanged = 1;
        testing::internal::CaptureStdout();
        for (int save = 1; save <= 2; save++) {
            SCOPED_TRACE("save " + std::to_string(save));
            const std::string before = ReadFileBytes(patchPath);
            ASSERT_TRUE(WriteLevel(answer.c_str()));
            EXPECT_EQ(ReadFileBytes(backupPath), before);
            const auto entries = WadEntries(ReadFileBytes(patchPath));
            std::vector<std::string> names;
            for (const auto& [name, data] : entries)
                names.push_back(name);
            ASSERT_EQ(names.size(), 23u);
            EXPECT_EQ(names[0], "MAP01");
            EXPECT_EQ(names[11], "MYLUMP");
            EXPECT_EQ(names[12], "MAP03");
            const auto old = WadEntries(patch.Bytes());
            for (size_t i = 0; i < 12; i++)
                EXPECT_EQ(entries[i], old[i]) << "kept as it was: " << names[i];
            FixtureLevel saved = SmallRoom();
            saved.things[0].type = 2001;
            EXPECT_EQ(entries[13].second, ThingsBytes(saved.things));
        }
        testing::internal::GetCapturedStdout();
        // Both levels and the entry are read from the new file now; the old one is closed.
        for (const char* name : {"MAP01", "MYLUMP", "MAP03"})
            EXPECT_EQ(std::string(FindEntry(masterDirectory, name)->wad->fileName), patchPath)
                << name;
        for (const WadFile* wad = wadList; wad; wad = wad->next)
            EXPECT_NE(std::string(wad->fileName), backupPath);
    }
}

TEST_F(EditingFrame, AnOpenWadIsRecognisedWhateverTheCaseOfTheAnswer) {
    OpenMain();
    const std::string patchPath = dir + "/patch.wad";
    OpenPatch(patchPath, patchPath);
    Graphics();
    ASSERT_TRUE(LoadLevel(3));
    PushText(patchPath.c_str()); // upper-cased as it is typed
    PushKey(KEY_ENTER);
    std::string upper = patchPath;
    for (char& c : upper)
        c = char(toupper(static_cast<unsigned char>(c)));
    const std::string answer = Answer(3);
    EXPECT_EQ(answer, upper);
    level.levelChanged = 1;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WriteLevel(answer.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Exists(patchPath));
    EXPECT_TRUE(Exists(dir + "/patch.BAK"));
    EXPECT_EQ(std::string(FindEntry(masterDirectory, "MAP03")->wad->fileName), upper);
}

TEST_F(EditingFrame, TheMainWadIsNeverTheTarget) {
    OpenMain();
    Graphics();
    const std::string bytes = ReadFileBytes(mainPath);
    std::string upper = mainPath;
    for (char& c : upper)
        c = char(toupper(static_cast<unsigned char>(c)));
    // Its name as typed (upper-cased): asked again.
    level.levelEntry = FindEntry(masterDirectory, "MAP01");
    PushText(upper.c_str()); // the first character typed replaces the proposal
    PushKey(KEY_ENTER);
    PushKey(KEY_ESC);
    EXPECT_EQ(Answer(1), "(none)");
    EXPECT_EQ(ReadFileBytes(mainPath), bytes);
    EXPECT_EQ(std::string(wadList->fileName), mainPath);
}

TEST_F(EditingFrame, ABackupThatCannotBeMadeIsANoticeAndTheSaveDoesNotHappen) {
    struct Case {
        const char* what;
        bool fileGone;        // the file went away under the open WAD: saved, nothing to keep
        bool olderBackup;     // an older backup file is there
        bool backupIsAFolder; // a folder that cannot be replaced is in the backup's way
    } cases[] = {
        {"file gone", true, false, false},
        {"file gone, an older backup is kept", true, true, false},
        {"the backup's place is taken by a folder", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string patchPath = dir + "/patch.wad", backupPath = dir + "/patch.BAK";
        OpenMain();
        WadFile* patch = OpenPatch(patchPath, patchPath);
        const std::string bytes = ReadFileBytes(patchPath);
        if (c.fileGone) unlink(patchPath.c_str());
        if (c.olderBackup) WriteFileBytes(backupPath, "old");
        if (c.backupIsAFolder) {
            std::filesystem::create_directory(backupPath);
            WriteFileBytes(backupPath + "/inside", "x");
        }
        const std::string logPath = StartLog();
        Graphics();
        ASSERT_TRUE(LoadLevel(3));
        state = EditorState{}; // the case before may have left the editor
        StartEditor(&state, 3);
        level.levelChanged = 1;
        level.geometryChanged = 0; // no rebuild question
        ClearSpeakerToneRecords();
        // The save tells of its failure as in the editor.
        const UserAnswerer* outside = SetUserAnswerer(&dialogAnswerer);
        // Q: past the start warning, the proposal (the patch) is taken, the notice read.
        PushText("q");
        PushKey(KEY_SPACE);
        PushKey(KEY_ENTER);
        if (!c.fileGone) PushKey(KEY_SPACE);
        testing::internal::CaptureStdout();
        const bool running = RunQueued();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(running, !c.fileGone) << "the editor goes on when the save failed";
        EXPECT_EQ(PendingInputEvents(), 0) << "the notice took the key";
        if (c.fileGone) {
            EXPECT_EQ(level.levelChanged, 0);
            EXPECT_TRUE(Exists(patchPath));
        } else {
            EXPECT_NE(Tones().find(kWarn), std::string::npos) << Tones();
            EXPECT_EQ(level.levelChanged, 1);
            EXPECT_EQ(std::string(patch->fileName), patchPath);
            EXPECT_NE(ReadFileBytes(logPath).find("Error: could not move \"" + patchPath +
                                                  "\" to its backup \"" + backupPath + "\"."),
                      std::string::npos);
            EXPECT_EQ(ReadFileBytes(patchPath), bytes);
        }
        if (c.olderBackup) {
            EXPECT_EQ(ReadFileBytes(backupPath), "old");
        }
        SetUserAnswerer(outside);
        ClearSelection(&state.selection);
    }
}

TEST_F(EditingFrame, TheBackupOfABackupIsAnotherFile) {
    // P.BAK holds two levels; MAP03 is saved under its own name.
    WadBuilder patch;
    AddLevel(patch, "MAP01", SmallRoom());
    AddLevel(patch, "MAP03", SmallRoom());
    const std::string patchPath = dir + "/P.BAK";
    patch.WriteTo(patchPath);
    OpenMain();
    LoadPatchWad(Kept(patchPath));
    Graphics();
    ASSERT_TRUE(LoadLevel(3));
    PushKey(KEY_ENTER);
    const std::string answer = Answer(3);
    EXPECT_EQ(answer, patchPath);
    level.levelChanged = 1;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WriteLevel(answer.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFileBytes(patchPath + ".BAK"), patch.Bytes()) << "both levels are kept";
}

TEST_F(EditingFrame, OneVisitLoadsTheLevelLogsAndTidiesUp) {
    OpenMain();
    const std::string logPath = StartLog();
    PushKey(KEY_ESC);
    testing::internal::CaptureStdout();
    OpenLevelEditor(1, false);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Reading wall texture names\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Switching to graphics mode...\n"), std::string::npos) << printed;
    const std::string log = ReadFileBytes(logPath);
    EXPECT_NE(log.find(": Editing Level1...\n"), std::string::npos) << log;
    EXPECT_NE(log.find(": Finished editing Level1...\n"), std::string::npos) << log;
    EXPECT_EQ(graphics.graphicsMode, 0);
    EXPECT_EQ(level.thingCount + level.linedefCount + level.vertexCount, 0);
    EXPECT_EQ(level.levelEntry, nullptr);
    EXPECT_EQ(view.viewX, 1064) << "the view stays where the editor left it";
    EXPECT_EQ(view.viewY, 1064);
    EXPECT_EQ(mouseAvailable, 1);
}

TEST_F(EditingFrame, ACreatedLevelStartsEmptyWithWideBounds) {
    OpenMain();
    // "n" then "m": a Thing to mark, or a refusal when there is none; PgUp scrolls while the
    // centre lies below the top bound (three times up to 4000, once for the stored room).
    for (bool create : {false, true}) {
        SCOPED_TRACE(create ? "create" : "edit");
        ClearSpeakerToneRecords();
        PushText("nm");
        for (int i = 0; i < 4; i++)
            PushKey(KEY_PGUP);
        PushKey(KEY_ESC);
        testing::internal::CaptureStdout();
        OpenLevelEditor(1, create);
        testing::internal::GetCapturedStdout();
        if (create) {
            EXPECT_EQ(Tones(), std::string(kWarn) + " " + kWarn) << "nothing to mark; 4th PgUp";
            EXPECT_EQ(view.viewY, 3 * 1912);
        } else {
            // The Thing under the pointer at the start, marked; then three refused PgUps.
            EXPECT_EQ(Tones(), "50/10 440/10 640/100 640/100 640/100");
            EXPECT_EQ(view.viewY, 1064 + 1912);
        }
        EXPECT_EQ(view.viewX, create ? 0 : 1064);
    }
}

TEST_F(EditingFrame, ACreatedLevelSavedUntouchedHasNoneOfTheStoredPlayData) {
    // The stored MAP01 has play data of its own, which must not come with the new level.
    WadBuilder wad;
    AddLevel(wad, "MAP01", SmallRoom());
    for (auto& [name, data] : wad.entries)
        if (data.empty() && name != "MAP01") data = "stored " + name;
    OpenMainWad(wad);
    const std::string target = dir + "/NEW.WAD";
    PushKey(KEY_F2);
    PushText("y"); // no player 1 start: save all the same
    PushText(target.c_str());
    PushKey(KEY_ENTER);
    PushKey(KEY_ESC);
    testing::internal::CaptureStdout();
    OpenLevelEditor(1, true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(PendingInputEvents(), 0) << "no rebuild question for a level with no LineDefs";
    std::vector<SavedEntry> saved = ReadWadEntries(ReadFileBytes(target));
    ASSERT_EQ(saved.size(), 11u);
    EXPECT_EQ(saved[0].name, "MAP01");
    for (size_t i = 1; i < saved.size(); i++)
        EXPECT_EQ(saved[i].data, "") << saved[i].name;
}

TEST_F(EditingFrame, AStoredLevelWhoseVertexesWereRenumberedIsRebuiltOnItsFirstSave) {
    FixtureLevel stored = SmallRoom();
    stored.UnusedVertexFirst(-500, -500);
    WadBuilder wad;
    OpenMainWad(AddLevel(wad, "MAP01", stored));
    // A plain F2: the rebuild question comes (answered Y), as after any change of geometry.
    const std::string target = dir + "/SAVED.WAD";
    PushKey(KEY_F2);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushText(target.c_str());
    PushKey(KEY_ENTER);
    PushText("y");
    PushKey(KEY_ESC);
    testing::internal::CaptureStdout();
    OpenLevelEditor(1, false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(PendingInputEvents(), 0);
    std::vector<SavedEntry> saved = ReadWadEntries(ReadFileBytes(target));
    ASSERT_EQ(saved.size(), 11u);
    EXPECT_EQ(LineDefEnds(saved[2].data, saved[4].data), LineDefEnds(stored));
    EXPECT_EQ(saved[5].name, "SEGS");
    EXPECT_EQ(saved[5].data.size(), 4u * 12) << "rebuilt";
    // Loaded with its numbers as they are and its play data stored, a level's geometry starts
    // unchanged; without segs and sub-sectors stored (the fixture's main WAD) it needs a rebuild.
    for (bool withSaved : {true, false}) {
        SCOPED_TRACE(withSaved ? "the saved level" : "no play data stored");
        UnloadLevel();
        CloseAllWads();
        OpenMain();
        testing::internal::CaptureStdout();
        if (withSaved) LoadPatchWad(Kept(target));
        testing::internal::GetCapturedStdout();
        Graphics();
        ASSERT_TRUE(LoadLevel(1));
        StartEditor(&state, 1);
        EXPECT_EQ(level.geometryChanged, withSaved ? 0 : 1);
    }
}

TEST_F(EditingFrame, ALevelTheWadFilesLackIsANotice) {
    OpenMain(); // MAP01 and MAP03
    const std::string logPath = StartLog();
    for (bool create : {false, true}) {
        SCOPED_TRACE(create ? "create" : "edit");
        ExpectRefusedVisit(2, create);
    }
    EXPECT_EQ(ReadFileBytes(logPath).find("Editing Level2"), std::string::npos);
}

TEST_F(EditingFrame, CancellingTheChooserEditsNothing) {
    OpenMain();
    const std::string logPath = StartLog();
    PushKey(KEY_ESC);
    testing::internal::CaptureStdout();
    OpenLevelEditor(0, false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFileBytes(logPath), "");
    EXPECT_EQ(graphics.graphicsMode, 0);
    EXPECT_EQ(level.levelEntry, nullptr);
    // Chosen: that level is edited.
    PushText("map03");
    PushKey(KEY_ENTER);
    PushKey(KEY_ESC);
    testing::internal::CaptureStdout();
    OpenLevelEditor(0, false);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(ReadFileBytes(logPath).find(": Editing Level3...\n"), std::string::npos);
}

TEST_F(EditingFrame, ALevelTheLoaderRefusesIsReportedAndNotEdited) {
    FixtureLevel broken = SmallRoom();
    broken.linedefs[0].endVertex = 40;
    WadBuilder wad;
    OpenMainWad(AddLevel(wad, "MAP01", broken));
    ExpectRefusedVisit(1, false);
}

TEST_F(EditingFrame, QuitWithChangesSavesAndLeaves) {
    // Typed names are upper-cased; a new file keeps the name as typed.
    const std::string typed = dir + "/saved.wad";
    const std::string target = dir + "/SAVED.WAD";
    EditMap01WithChanges();
    PushText("q");
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushText(typed.c_str());
    PushKey(KEY_ENTER);
    const bool running = RunQueued();
    EXPECT_FALSE(running);
    EXPECT_EQ(level.levelChanged, 0);
    const std::string saved = ReadFileBytes(target);
    ASSERT_GE(saved.size(), 12u);
    EXPECT_EQ(saved.substr(0, 4), "PWAD");
    EXPECT_EQ(ResolveFileName(FindEntry(masterDirectory, "MAP01")->wad->fileName), target)
        << "the saved file now supplies the level";
}

TEST_F(EditingFrame, QuitCancelledKeepsEditing) {
    EditMap01WithChanges();
    PushText("q");
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushKey(KEY_ESC);   // the file-name question
    const bool running = RunQueued();
    EXPECT_TRUE(running);
    EXPECT_EQ(level.levelChanged, 1);
}

TEST_F(EditingFrame, SaveKeepsEditingAndSaveAsGivesTheLevelAnotherNumber) {
    EditMap01WithChanges();
    // F2: the proposal MAP01.WAD is typed over; the editor goes on.
    PushKey(KEY_F2);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushText((dir + "/one.wad").c_str());
    PushKey(KEY_ENTER);
    // F3: another file, then the level chooser: MAP03.
    PushKey(KEY_F3);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushText((dir + "/three.wad").c_str());
    PushKey(KEY_ENTER);
    PushText("map03");
    PushKey(KEY_ENTER);
    const bool running = RunQueued();
    EXPECT_TRUE(running);
    EXPECT_EQ(state.levelNumber, 3);
    EXPECT_EQ(level.levelChanged, 0);
    ASSERT_NE(level.levelEntry, nullptr);
    EXPECT_EQ(std::string(level.levelEntry->entry.name, 5), "MAP03");
    // Each file is a level WAD whose first entry is the marker it was saved under; MAP03 of the
    // master directory is now the edited level, read from the second file.
    const std::string one = ReadFileBytes(dir + "/ONE.WAD"),
                      three = ReadFileBytes(dir + "/THREE.WAD");
    auto FirstName = [](const std::string& wad) {
        const uint32_t directory = uint32_t(uint8_t(wad[8])) | uint32_t(uint8_t(wad[9])) << 8 |
                                   uint32_t(uint8_t(wad[10])) << 16;
        return wad.substr(directory + 8, 5);
    };
    ASSERT_GE(one.size(), 12u);
    ASSERT_GE(three.size(), 12u);
    EXPECT_EQ(FirstName(one), "MAP01");
    EXPECT_EQ(FirstName(three), "MAP03");
    MasterEntry* things = FindEntry(masterDirectory, "MAP03")->next;
    std::string read(size_t(things->entry.size), '\0');
    WadSeek(things->wad, things->entry.start);
    WadRead(things->wad, read.data(), things->entry.size);
    EXPECT_EQ(read, ThingsBytes(SmallRoom().things));
}

// Esc at the level number cancels the save: nothing is written and the level's own patch WAD
// keeps its name (no backup).
TEST_F(EditingFrame, SaveAsCancelledAtTheLevelNumberWritesNothing) {
    OpenMain();
    const std::string patchPath = dir + "/patch.wad";
    OpenPatch(patchPath, patchPath);
    const std::string bytes = ReadFileBytes(patchPath);
    Graphics();
    ASSERT_TRUE(LoadLevel(3));
    StartEditor(&state, 3);
    level.levelChanged = 1;
    PushKey(KEY_F3);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushKey(KEY_ENTER); // the proposal: the patch WAD the level came from
    PushKey(KEY_ESC);   // the level number
    EXPECT_TRUE(RunQueued());
    EXPECT_EQ(ReadFileBytes(patchPath), bytes);
    EXPECT_FALSE(Exists(dir + "/patch.BAK"));
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_EQ(state.levelNumber, 3);
}

TEST_F(EditingFrame, SaveAsOntoALevelThatLacksEntriesLeavesTheNextLevelAlone) {
    // MAP03 lacks its REJECT: whatever follows its entries belongs to MAP04.
    WadBuilder wad;
    AddLevel(wad, "MAP01", SmallRoom());
    AddLevel(wad, "MAP03", TwoRooms());
    wad.entries.erase(wad.entries.end() - 2); // its REJECT (BLOCKMAP is last)
    AddLevel(wad, "MAP04", TwoRooms());
    OpenMainWad(wad);
    Graphics();
    ASSERT_TRUE(LoadLevel(1));
    StartEditor(&state, 1);
    level.levelChanged = 1;
    PushKey(KEY_F3);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushText((dir + "/three.wad").c_str());
    PushKey(KEY_ENTER);
    PushText("map03");
    PushKey(KEY_ENTER);
    EXPECT_TRUE(RunQueued());
    EXPECT_EQ(state.levelNumber, 3);
    std::vector<SavedEntry> saved = ReadWadEntries(ReadFileBytes(dir + "/THREE.WAD"));
    ASSERT_EQ(saved.size(), 11u);
    EXPECT_EQ(saved[0].name, "MAP03");
    EXPECT_EQ(saved[1].data, ThingsBytes(SmallRoom().things));
    // MAP04 is still there, whole, and loads.
    MasterEntry* map04 = FindEntry(masterDirectory, "MAP04");
    ASSERT_NE(map04, nullptr);
    for (const char* name : levelEntryNames)
        EXPECT_NE(FindLevelEntry(map04, name), nullptr) << name;
    ClearSelection(&state.selection);
    UnloadLevel();
    ASSERT_TRUE(LoadLevel(4));
    EXPECT_EQ(level.linedefCount, int16_t(TwoRooms().linedefs.size()));
}

TEST_F(EditingFrame, SaveAsToAMarkerThatNamesNoLevelKeepsTheNumber) {
    // A patch WAD brings the marker MAP7, which reads as level 7, but there is no MAP07.
    WadBuilder odd;
    odd.Add("MAP7");
    odd.WriteTo(dir + "/odd.wad");
    EditMap01WithChanges();
    LoadPatchWad(Kept(dir + "/odd.wad"));
    PushKey(KEY_F3);
    PushKey(KEY_SPACE); // the warning about multi-player starts: any key but Y saves
    PushText((dir + "/seven.wad").c_str());
    PushKey(KEY_ENTER);
    PushText("map7");
    PushKey(KEY_ENTER);
    PushKey(KEY_SPACE); // the notice
    EXPECT_TRUE(RunQueued());
    EXPECT_EQ(Tones(), std::string("50/10 ") + kWarn) << "the Thing under the pointer; the refusal";
    EXPECT_EQ(state.levelNumber, 1);
    EXPECT_EQ(std::string(level.levelEntry->entry.name, 5), "MAP01");
    EXPECT_EQ(level.levelChanged, 0) << "saved under its own number";
}
