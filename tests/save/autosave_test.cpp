// Autosaves: when one is due, the file written in the autosave folder (named after the main WAD,
// the level and the time, loadable), the older ones of the level pruned to the newest ten, and
// the note of an autosave newer than its level's file.
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "level/level.h"
#include "save/autosave.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

namespace {

TEST(AutosaveClockTest, DueAtTheIntervalAfterAChangeAndNeverWhileNothingChanged) {
    struct Step {
        double now;
        bool unsaved;
        uint64_t generation;
        bool due;
    } steps[] = {
        {0, false, 1, false},   // nothing to save
        {100, false, 1, false}, // still nothing, however long
        {101, true, 2, false},  // a change: due at 161
        {150, true, 3, false},  // more changes do not move it
        {161, true, 3, true},   //
        {300, true, 3, false},  // written as it is: nothing more to write
        {301, true, 4, false},  // a change after the autosave: due at 361
        {320, false, 5, false}, // saved by the user first: nothing due
        {400, false, 5, false}, //
        {401, true, 6, false},  // changed again
        {461, true, 6, true},   //
    };
    AutosaveClock clock;
    StartAutosaveClock(&clock, 1);
    for (const Step& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.now));
        EXPECT_EQ(AutosaveDue(&clock, s.now, 60, s.unsaved, s.generation), s.due);
    }
    // Turned off.
    StartAutosaveClock(&clock, 1);
    for (double now : {0.0, 1000.0, 100000.0})
        EXPECT_FALSE(AutosaveDue(&clock, now, 0, true, 2));
}

class AutosaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        settings = Settings{};
        folder = dir + "/autosaves";
        settings.autosavedir = strdup(folder.c_str());
        FixtureLevel records = TwoRooms();
        records.AddThing(64, 64, 1);
        WadBuilder wad;
        wad.kind = "IWAD";
        AddLevel(wad, "MAP01", records);
        AddLevel(wad, "MAP02", records);
        mainWad = wad.WriteTo(dir + "/Main.wad");
        testing::internal::CaptureStdout();
        OpenOnlyWad(mainWad);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(LoadLevel(1));
    }
    void TearDown() override {
        WaitForAutosave();
        AutosaveWritten();
        ClearLevel();
        level.levelEntry = nullptr;
        CloseAllWads();
        settings = Settings{};
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string dir, folder, mainWad;
};

TEST_F(AutosaveTest, TheLevelIsWrittenAsItStandsAndOnlyTheNewestTenOfItAreKept) {
    std::filesystem::create_directories(folder);
    // Twelve older autosaves of MAP01, two of MAP02, two of another main WAD's MAP01 and a file
    // of the user's own: with the new one, the oldest three of MAP01 go.
    std::vector<std::string> older;
    for (int i = 0; i < 12; i++) {
        char name[64];
        snprintf(name, sizeof name, "MAIN-MAP01-20260101-1200%02d.WAD", i);
        older.push_back(name);
    }
    const std::vector<std::string> others = {
        "MAIN-MAP02-20260101-120000.WAD", "MAIN-MAP02-20260101-120001.WAD",
        "OTHER-MAP01-20260101-120000.WAD", "OTHER-MAP01-20260101-120001.WAD", "MINE.WAD"};
    for (const std::string& name : older)
        WriteFileBytes(folder + "/" + name, "old");
    for (const std::string& name : others)
        WriteFileBytes(folder + "/" + name, "other");
    {
        const KeepInMemory held({OT_THINGS});
        level.things[0].angle = 90;
    }
    level.levelChanged = 1;
    const FixtureLevel edited = CurrentLevel();
    ASSERT_TRUE(StartAutosave("MAP01"));
    WaitForAutosave();
    EXPECT_TRUE(AutosaveWritten());
    EXPECT_FALSE(AutosaveWritten()) << "told once";
    std::vector<std::string> files = Files();
    std::vector<std::string> newOnes;
    for (const std::string& name : files)
        if (name.starts_with("MAIN-MAP01-") &&
            std::find(older.begin(), older.end(), name) == older.end())
            newOnes.push_back(name);
    ASSERT_EQ(newOnes.size(), 1u);
    const std::string written = newOnes[0];
    EXPECT_EQ(written.size(), std::string("MAIN-MAP01-20270102-153012.WAD").size()) << written;
    std::vector<std::string> expected(older.begin() + 3, older.end());
    expected.push_back(written);
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    struct stat info;
    ASSERT_EQ(stat((folder + "/" + written).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the user's alone";
    // It loads as the level it was.
    ClearLevel();
    testing::internal::CaptureStdout();
    OpenOnlyWad(mainWad);
    LoadPatchWad(strdup((folder + "/" + written).c_str()));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(LoadLevel(1));
    ExpectSameRecords(edited, CurrentLevel());
}

TEST_F(AutosaveTest, AnAutosaveNewerThanItsLevelsFileIsNamedWithTheOptionThatOpensIt) {
    std::filesystem::create_directories(folder);
    const std::string older = folder + "/MAIN-MAP01-20260101-120000.WAD";
    const std::string newer = folder + "/MAIN-MAP02-20260101-120000.WAD";
    const std::string newest = folder + "/MAIN-MAP02-20260101-120100.WAD";
    for (const std::string& path : {older, newer, newest})
        WriteFileBytes(path, "x");
    // MAP01's autosave is older than the main WAD, MAP02's are newer.
    struct utimbuf past = {1000, 1000};
    ASSERT_EQ(utime(older.c_str(), &past), 0);
    auto report = [](const char* levelName) {
        char* text = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        ReportNewerAutosaves(out, levelName);
        fclose(out);
        std::string lines(text, size);
        free(text);
        return lines;
    };
    const std::string line = "Note: \"" + newest + "\" is an autosave of MAP02 newer than \"" +
                             mainWad + "\"; open it with -pw " + newest + ".\n";
    EXPECT_EQ(report(nullptr), line) << "only the newest of a level";
    EXPECT_EQ(report("MAP02"), line);
    EXPECT_EQ(report("MAP01"), "");
    // Nothing at all without a folder.
    settings.autosavedir = strdup((dir + "/none").c_str());
    EXPECT_EQ(report(nullptr), "");
}

} // namespace
