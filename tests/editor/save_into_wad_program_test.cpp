// Whole sessions that save into a patch WAD that is open: what else it holds stays, the old file
// is there under its name until the new one is complete (a refused or interrupted save leaves it
// as it was), a save that cannot be written says so, and a link leads to the file it names.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Two rooms with every start the check asks for, so that a save asks nothing about them.
FixtureLevel Rooms() {
    FixtureLevel rooms = TwoRooms();
    rooms.AddThing(64, 64, 1).AddThing(96, 64, 2).AddThing(128, 64, 3).AddThing(160, 64, 4);
    rooms.AddThing(64, 96, 11).AddThing(96, 96, 11).AddThing(128, 96, 11).AddThing(160, 96, 11);
    return rooms;
}

// A patch WAD with MAP01, an entry of its own and MAP02: the level edited is MAP01.
WadBuilder TwoLevels() {
    WadBuilder wad;
    AddLevel(wad, "MAP01", Rooms());
    wad.Add("MYLUMP", "the user's own data");
    AddLevel(wad, "MAP02", Rooms());
    return wad;
}

// The names of the files in the folder, temporary ones included.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Names(const std::string& wadBytes) {
    std::vector<std::string> names;
    for (const auto& [name, data] : WadEntries(wadBytes))
        names.push_back(name);
    return names;
}

// The session's own files, beside the WADs.
bool IsSessionFile(const std::string& name) {
    return name == "script.txt" || name.starts_with(".session-");
}

std::vector<std::string> WadFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : Files(folder))
        if (!IsSessionFile(name)) names.push_back(name);
    return names;
}

// A Vertex added (the geometry changes), then F2 with the proposed name: the open patch WAD.
const char kAddVertexAndSave[] = "key v\n"
                                 "mouse 500 400\n"
                                 "key ins\n"
                                 "key f2\n"
                                 "key enter\n";

} // namespace

// Saved twice into the file it came from: MAP02 and the other entry are still there (never only
// in the backup), and the backup is each time the file as it was before that save.
TEST(SaveIntoWadProgram, TheOtherLevelsAndEntriesOfTheFileAreKept) {
    const std::string dir = MakeTempDir();
    const WadBuilder patch = TwoLevels();
    patch.WriteTo(dir + "/P.WAD");
    const std::string script = std::string(kAddVertexAndSave) + "key y\n" // rebuild
                                                                "key f2\nkey enter\n"
                                                                "key esc\n";
    ProgramRun run =
        RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-file", "P.WAD"}, "E 1\nQ\n", script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string saved = ReadFileBytes(dir + "/P.WAD");
    const std::vector<std::string> levelNames = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                                 "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                                 "REJECT", "BLOCKMAP"};
    std::vector<std::string> expected = {"MAP01"};
    expected.insert(expected.end(), levelNames.begin(), levelNames.end());
    expected.push_back("MYLUMP");
    expected.push_back("MAP02");
    expected.insert(expected.end(), levelNames.begin(), levelNames.end());
    ASSERT_EQ(Names(saved), expected);
    const auto before = WadEntries(patch.Bytes()), after = WadEntries(saved);
    for (size_t i = 11; i < before.size(); i++)
        EXPECT_EQ(after[i], before[i]) << "entry " << i << " (" << before[i].first << ")";
    EXPECT_EQ(after[4].second.size(), before[4].second.size() + 4) << "the new Vertex";
    // The second save's backup is the first save's file: MAP02 is in both.
    const std::string backup = ReadFileBytes(dir + "/P.BAK");
    EXPECT_EQ(Names(backup), expected);
    EXPECT_EQ(WadEntries(backup)[4].second, after[4].second);
    EXPECT_EQ(WadFiles(dir), (std::vector<std::string>{"P.BAK", "P.WAD"}));
}

// The rebuild question is open when the session ends (the script used up, as when the user or
// the system stops the program): the file is as it was, under its own name, with no backup; and
// a save the node builder refuses (a level more than 32,767 units across) leaves it the same.
TEST(SaveIntoWadProgram, AnInterruptedOrRefusedSaveLeavesTheFileAsItWas) {
    FixtureLevel wide = Rooms();
    wide.Room({{0, 20000}, {0, 20128}, {128, 20128}, {128, 20000}});
    wide.Room({{0, -20000}, {0, -19872}, {128, -19872}, {128, -20000}});
    struct Case {
        const char* what;
        FixtureLevel level;
        std::string script;
    } cases[] = {
        {"stopped at the rebuild question", Rooms(), kAddVertexAndSave},
        {"refused by the node builder", wide,
         std::string(kAddVertexAndSave) + "key y\n" // rebuild: refused, a notice
                                          "key space\n"
                                          "key esc\nkey y\n"}, // leave without saving
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDir();
        WadBuilder patch;
        AddLevel(patch, "MAP01", c.level);
        AddLevel(patch, "MAP02", Rooms());
        patch.WriteTo(dir + "/P.WAD");
        ProgramRun run =
            RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-file", "P.WAD"}, "E 1\nQ\n", c.script);
        EXPECT_EQ(ReadFileBytes(dir + "/P.WAD"), patch.Bytes()) << run.output;
        EXPECT_EQ(WadFiles(dir), (std::vector<std::string>{"P.WAD"})) << run.output;
    }
}

// A file size limit smaller than the level: the save says it cannot be written and the editor
// goes on; nothing is left behind and the old file is as it was. Without the limit the same
// session saves.
TEST(SaveIntoWadProgram, ASaveThatCannotBeWrittenSaysSoAndTheEditorGoesOn) {
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "limited" : "no limit");
        const std::string dir = MakeTempDir();
        WriteFileBytes(dir + "/MAP01.WAD", "the old file");
        // F2, the proposal MAP01.WAD; with the limit a notice (a key), then Esc asks whether to
        // quit with unsaved changes (y); without it, the saved level leaves at once.
        const std::string script = limited ? "key f2\nkey enter\nkey space\nkey esc\nkey y\n"
                                           : "key f2\nkey enter\nkey esc\n";
        // The limit counts blocks of 512 bytes: 16 KB, well below freedoom2's MAP01.
        const std::string command =
            std::string(limited ? "ulimit -f 32; " : "") + "exec \"$0\" \"$@\"";
        WriteFileBytes(dir + "/script.txt", script);
        // The limit would stop the swap files of the test mode that swaps out on every
        // allocation as well: this run goes without it.
        ProgramRun run = RunProgramWithEnvironment(
            "MAV2_INPUT=script.txt MAV2_SWAP_EVERY_ALLOCATION=0 ", "/bin/sh", dir,
            {"-c", command, MAV2_BINARY, "-w", Freedoom2Path(), "-d"}, "E 1\nQ\n");
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string log = ReadFileBytes(dir + "/MAV2.LOG");
        if (limited) {
            EXPECT_EQ(ReadFileBytes(dir + "/MAP01.WAD"), "the old file");
            EXPECT_NE(log.find("Error: could not save \"MAP01.WAD\". File too large"),
                      std::string::npos)
                << log;
            EXPECT_EQ(WadFiles(dir), (std::vector<std::string>{"MAP01.WAD", "MAV2.LOG"}));
        } else {
            EXPECT_EQ(Names(ReadFileBytes(dir + "/MAP01.WAD")).size(), 11u) << run.output;
        }
    }
}

// The open patch WAD is a link to a file in another folder: the file is written (the link stays
// a link), and its backup is made beside it.
TEST(SaveIntoWadProgram, ALinkedPatchWadWritesTheFileItLeadsTo) {
    const std::string dir = MakeTempDir();
    std::filesystem::create_directory(dir + "/maps");
    const WadBuilder patch = TwoLevels();
    patch.WriteTo(dir + "/maps/REAL.WAD");
    std::filesystem::create_symlink("maps/REAL.WAD", dir + "/P.WAD");
    const std::string script = "key t\nmouse 300 300\nkey ins\n" // a Thing
                               "key f2\nkey enter\n"
                               "key n\n" // the fixture's play data is not rebuilt
                               "key esc\n";
    ProgramRun run =
        RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-file", "P.WAD"}, "E 1\nQ\n", script);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(std::filesystem::is_symlink(dir + "/P.WAD"));
    EXPECT_EQ(std::filesystem::read_symlink(dir + "/P.WAD"), "maps/REAL.WAD");
    const auto saved = WadEntries(ReadFileBytes(dir + "/maps/REAL.WAD"));
    ASSERT_EQ(saved.size(), 23u);
    EXPECT_EQ(saved[1].second.size(), WadEntries(patch.Bytes())[1].second.size() + 10)
        << "the new Thing";
    EXPECT_EQ(ReadFileBytes(dir + "/maps/REAL.BAK"), patch.Bytes());
    EXPECT_EQ(WadFiles(dir), (std::vector<std::string>{"P.WAD", "maps"}));
    EXPECT_EQ(Files(dir + "/maps"), (std::vector<std::string>{"REAL.BAK", "REAL.WAD"}));
}
