// WriteLevel: what is written from memory, copied or rebuilt, the file's layout, the merge into
// the master directory, failed saves and the warnings about what the game cannot load.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/speaker.h"
#include "save/save.h"
#include "support/build_fixture.h"
#include "support/level_wad.h"
#include "support/reference_builder.h"
#include "support/screen_reading.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

// Stand-ins for the play data of a stored level, so that a copy can be told from a rebuild.
const char* const kPlayEntries[] = {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"};

std::string StoredPlayData(const std::string& name) {
    // The seg stand-in names Vertex 0 at both ends, so that it fits the stored Vertexes.
    std::string bytes = (name == "SEGS" ? std::string(4, '\0') : "stored ") + name + " data.";
    bytes.resize(name == "VERTEXES" ? 24 : 12 + name.size(), '#');
    return bytes;
}

// The ten entries that follow a level's marker, in the order a save must write them. Tests index
// into this list: entry i of a saved file is kLevelOrder[i - 1], because the marker takes place 0.
const std::vector<std::string> kLevelOrder = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                              "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                              "REJECT", "BLOCKMAP"};

// The stored bytes of a level's entry: the records, or the play data stand-ins (VERTEXES: the
// records' own Vertexes when `realVertexes`).
std::string StoredEntry(const std::string& name, const FixtureLevel& records, bool realVertexes) {
    if (name == "THINGS") return ThingsBytes(records.things);
    if (name == "LINEDEFS") return LineDefsBytes(records.linedefs);
    if (name == "SIDEDEFS") return SideDefsBytes(records.sidedefs);
    if (name == "SECTORS") return SectorsBytes(records.sectors);
    if (name == "VERTEXES" && realVertexes) return VertexesBytes(records.vertexes);
    return StoredPlayData(name);
}

// A level with the given records and the stand-in play data, its entries in `order` (another
// tool may leave some out or store them otherwise).
WadBuilder& AddStoredLevel(WadBuilder& wad, const std::string& marker, const FixtureLevel& records,
                           bool realVertexes, const std::vector<std::string>& order = kLevelOrder) {
    wad.Add(marker);
    for (const std::string& name : order)
        wad.Add(name, StoredEntry(name, records, realVertexes));
    return wad;
}

// Gives a heap copy that stays valid after the temporary std::string at the call is gone, so a
// file name may be held longer than the call that passes it.
const char* Kept(const std::string& text) {
    return strdup(text.c_str());
}

// The two rooms with a player start in each.
FixtureLevel Rooms() {
    // Later tests count on the figures of this level: six Vertexes, eight SideDefs and, once
    // rebuilt, eight Segs and two SSectors. Changing the rooms means changing those numbers too.
    FixtureLevel rooms = TwoRooms();
    rooms.AddThing(64, 64).AddThing(192, 64, 2);
    return rooms;
}

// The level, settings, graphics, input and log are globals shared by the whole test program, so
// SetUp and TearDown both put them back to their defaults. A test usually calls Load, sets the
// change flags, calls Save, and then compares the file read back by Saved with a copy of the level
// taken before the save.
class WriteLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseInputScript(nullptr);
        ResetDisplay();
        ResetInput();
        CloseAllWads();
        settings = Settings{};
        graphics = GraphicsState{};
        mouseAvailable = 0;
        SwapSetup();
        dir = MakeTempDir();
        // Has to come after the reset of `settings` above, which would clear it again. The checks
        // on the log text depend on it.
        settings.debug = 1;
        logFile = fopen((dir + "/MAV2.LOG").c_str(), "a");
        // Whatever entering graphics mode prints is caught and dropped, to keep it out of the test
        // report.
        testing::internal::CaptureStdout();
        EnterGraphics();
        testing::internal::GetCapturedStdout();
        SetUserAnswerer(&dialogAnswerer); // the save asks and shows its progress as in the editor
    }
    // Takes things down from the top: first the dialogs and the screen, then the level, and after
    // that the WADs it was loaded from. The log is closed late, so the steps before it can still
    // write to it.
    void TearDown() override {
        SetUserAnswerer(nullptr);
        LeaveGraphics();
        UnloadLevel();
        level = LevelData{};
        CloseAllWads();
        ResetInput();
        ResetDisplay();
        if (logFile) fclose(logFile);
        // Cleared after the close so that no later code writes to a closed stream.
        logFile = nullptr;
        settings = Settings{};
    }
    // A main WAD holding MAP01 with these records and loads it.
    void Load(const FixtureLevel& records, bool realVertexes = false,
              const std::vector<std::string>& order = kLevelOrder) {
        // MAP02 is always stored beside MAP01. It is the neighbour that saving MAP01 must leave
        // alone, and tests check that it still reads from main.wad.
        WadBuilder wad;
        wad.kind = "IWAD";
        AddStoredLevel(wad, "MAP01", records, realVertexes, order);
        AddStoredLevel(wad, "MAP02", TwoRooms(), true);
        wad.WriteTo(dir + "/main.wad");
        testing::internal::CaptureStdout();
        LoadMainWad(Kept(dir + "/main.wad"));
        testing::internal::GetCapturedStdout();
        // ASSERT_TRUE returns from the function it stands in, which is why Load has to be void.
        ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
    }
    // Writes the loaded level under `name` in the test's directory and hands back WriteLevel's own
    // verdict. Keys that the save will ask for must be queued before the call, because it runs to
    // its end without coming back to the test.
    bool Save(const std::string& name) {
        testing::internal::CaptureStdout();
        bool saved = WriteLevel(Kept(dir + "/" + name));
        testing::internal::GetCapturedStdout();
        return saved;
    }
    // Reads the file from disk at every call, so a second save under the same name is seen by the
    // next call.
    std::vector<SavedEntry> Saved(const std::string& name) const {
        return ReadWadEntries(ReadFileBytes(dir + "/" + name));
    }
    std::string Log() const {
        // The stream is buffered; without the flush the file could lack the latest messages. The
        // log is opened once per test and grows through all its cases.
        fflush(logFile);
        return ReadFileBytes(dir + "/MAV2.LOG");
    }
    std::string dir;
};

// Finds the first entry of that name. The result refers into `entries`, so a temporary from Saved
// can be passed as long as the text is used within the same expression.
const std::string& Data(const std::vector<SavedEntry>& entries, const char* name) {
    for (const SavedEntry& e : entries)
        if (e.name == name) return e.data;
    // Not an empty string, because a saved entry may rightly be empty. With this text a check for
    // an empty entry fails when the entry is not there at all.
    static const std::string none = "(missing)";
    return none;
}

TEST_F(WriteLevelTest, UnchangedGeometryCopiesThePlayDataAndTheFileReplacesTheLevel) {
    Load(Rooms());
    // The Things have to be brought into memory before the test writes to level.things directly.
    EnsureInMemory({OT_THINGS});
    level.things[0].x = 77;
    level.levelChanged = 1;
    // Taken after the edit and before the save, so it holds the Thing at x = 77 and cannot be
    // affected by what the save does.
    FixtureLevel memory = CurrentLevel();
    ASSERT_TRUE(Save("MAP01.WAD"));
    std::vector<SavedEntry> saved = Saved("MAP01.WAD");
    std::vector<std::string> names;
    for (const SavedEntry& e : saved)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"MAP01", "THINGS", "LINEDEFS", "SIDEDEFS",
                                               "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS",
                                               "REJECT", "BLOCKMAP"}));
    EXPECT_EQ(Data(saved, "THINGS"), ThingsBytes(memory.things));
    EXPECT_EQ(Data(saved, "LINEDEFS"), LineDefsBytes(memory.linedefs));
    EXPECT_EQ(Data(saved, "SIDEDEFS"), SideDefsBytes(memory.sidedefs));
    EXPECT_EQ(Data(saved, "SECTORS"), SectorsBytes(memory.sectors));
    for (const char* name : kPlayEntries)
        EXPECT_EQ(Data(saved, name), StoredPlayData(name)) << name;
    EXPECT_EQ(level.levelChanged, 0);
    // The master directory now reads the level from the new file, as a patch WAD.
    MasterEntry* marker = FindEntry(masterDirectory, "MAP01");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(std::string(marker->wad->fileName), dir + "/MAP01.WAD");
    EXPECT_EQ(std::string(FindEntry(marker, "BLOCKMAP")->wad->fileName), dir + "/MAP01.WAD");
    // The merge replaces the entries of the saved level; its neighbour keeps its source.
    EXPECT_EQ(std::string(FindEntry(masterDirectory, "MAP02")->wad->fileName), dir + "/main.wad");
    EXPECT_NE(Log().find(": Saving data to \"" + dir + "/MAP01.WAD\"...\n"), std::string::npos);
    // Saving again copies from the file just written, which replaces itself safely.
    ASSERT_TRUE(Save("MAP01.WAD"));
    // The marker and ten entries: the second save replaced the first file's contents and did not
    // add to them.
    EXPECT_EQ(Saved("MAP01.WAD").size(), 11u);
    EXPECT_EQ(Data(Saved("MAP01.WAD"), "NODES"), StoredPlayData("NODES"));
}

TEST_F(WriteLevelTest, ChangedGeometryIsRebuiltWhenTheUserOrExpertModeAgrees) {
    struct Case {
        const char* what;
        int16_t expert;
        const char* key; // the answer to the question, if it is asked
        bool rebuilt;
    } cases[] = {
        {"expert", 1, nullptr, true},
        {"answer Y", 0, "y", true},
        {"answer N", 0, "n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnloadLevel();
        CloseAllWads();
        Load(Rooms(), true);
        settings.expert = c.expert;
        level.geometryChanged = 1;
        level.levelChanged = 1;
        PlayLumps expected = ReferencePlayLumps();
        FixtureLevel memory = CurrentLevel();
        ResetInput();
        if (c.key) PushText(c.key);
        ASSERT_TRUE(Save("out.wad"));
        EXPECT_EQ(PendingInputEvents(), 0) << "the question was not asked as expected";
        std::vector<SavedEntry> saved = Saved("out.wad");
        // Changed geometry: the Vertexes always come from memory.
        EXPECT_EQ(Data(saved, "VERTEXES"), VertexesBytes(memory.vertexes));
        if (c.rebuilt) {
            EXPECT_EQ(Data(saved, "SEGS"), expected.segs);
            EXPECT_EQ(Data(saved, "SSECTORS"), expected.ssectors);
            EXPECT_EQ(Data(saved, "NODES"), expected.nodes);
            EXPECT_EQ(Data(saved, "REJECT"), expected.reject);
            EXPECT_EQ(Data(saved, "BLOCKMAP"), expected.blockmap);
            EXPECT_NE(Log().find(": Nodes created OK.\n"), std::string::npos);
        } else {
            // The stored segs name the stored Vertexes, not these: none are written, nor the
            // sub-sectors and nodes made of them. The reject and blockmap name no Vertex.
            for (const char* name : {"SEGS", "SSECTORS", "NODES"})
                EXPECT_EQ(Data(saved, name), "") << name;
            for (const char* name : {"REJECT", "BLOCKMAP"})
                EXPECT_EQ(Data(saved, name), StoredPlayData(name)) << name;
        }
        EXPECT_EQ(level.geometryChanged, c.rebuilt ? 0 : 1);
        EXPECT_EQ(level.levelChanged, 0);
    }
}

TEST_F(WriteLevelTest, VertexesRenumberedAtLoadAreSavedWithTheLineDefsThatUseThem) {
    // An unused Vertex first: every Vertex gets a new number, and the stored play data counts
    // them as they were. Saved straight after loading, with and without a rebuild.
    FixtureLevel stored = Rooms();
    stored.UnusedVertexFirst(5000, 5000);
    struct Case {
        const char* what;
        int16_t geometryChanged;
        bool rebuilt;
    } cases[] = {{"unchanged", 0, false}, {"rebuilt", 1, true}};
    // Expert mode rebuilds without a question, so no case here needs a queued key.
    settings.expert = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnloadLevel();
        CloseAllWads();
        Load(stored, true);
        EXPECT_EQ(level.playDataUnfit, 1);
        level.geometryChanged = c.geometryChanged;
        ASSERT_TRUE(Save("out.wad"));
        std::vector<SavedEntry> saved = Saved("out.wad");
        // The Vertex numbers in the file differ from the stored ones, so the LineDefs are compared
        // by where their ends lie.
        EXPECT_EQ(LineDefEnds(Data(saved, "LINEDEFS"), Data(saved, "VERTEXES")),
                  LineDefEnds(stored));
        for (const char* name : {"SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
            EXPECT_NE(Data(saved, name), StoredPlayData(name)) << name << " is not the level's";
        // Stored data that no longer fits is not copied, even with geometryChanged at 0: SEGS is
        // then written empty. With geometryChanged at 1 the builder fills it.
        EXPECT_EQ(Data(saved, "SEGS").empty(), !c.rebuilt);
        EXPECT_EQ(level.playDataUnfit, 0) << "the new file's play data is the level's own";
    }
    // Unused Vertexes only at the end (the builder's) keep every number: the stored play data
    // still fits and is copied.
    FixtureLevel builderVertexes = Rooms();
    // Rooms() has Vertexes 0 to 5, so this one becomes number 6 and no LineDef has to be
    // renumbered. It must also come back in the saved VERTEXES, which is therefore 7 * 4 = 28
    // bytes.
    builderVertexes.AddVertex(5000, 5000);
    UnloadLevel();
    CloseAllWads();
    Load(builderVertexes, true);
    EXPECT_EQ(level.playDataUnfit, 0);
    ASSERT_TRUE(Save("out.wad"));
    EXPECT_EQ(Data(Saved("out.wad"), "VERTEXES"), VertexesBytes(builderVertexes.vertexes));
    EXPECT_EQ(Data(Saved("out.wad"), "NODES"), StoredPlayData("NODES"));
}

TEST_F(WriteLevelTest, EachCopiedEntryComesFromTheStoredEntryOfItsName) {
    auto without = [](const char* name) {
        std::vector<std::string> order = kLevelOrder;
        std::erase(order, std::string(name));
        return order;
    };
    std::vector<std::string> swapped = kLevelOrder;
    // Places 8 and 9 of the list are REJECT and BLOCKMAP. A copy that went by position would swap
    // their contents.
    std::swap(swapped[8], swapped[9]);
    struct Case {
        const char* what;
        std::vector<std::string> order;
    } cases[] = {
        {"no REJECT", without("REJECT")},
        {"no THINGS", without("THINGS")},
        {"BLOCKMAP before REJECT", swapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnloadLevel();
        CloseAllWads();
        Load(Rooms(), true, c.order);
        FixtureLevel memory = CurrentLevel();
        // Saved twice: the second save reads the level back from the file the first one wrote.
        for (int round = 0; round < 2; round++) {
            SCOPED_TRACE(round == 0 ? "from the main WAD" : "from the saved file");
            ASSERT_TRUE(Save(round == 0 ? "out.wad" : "again.wad"));
            std::vector<SavedEntry> saved = Saved(round == 0 ? "out.wad" : "again.wad");
            // The count stays at 11 even when the source level lacks an entry: the gap is filled
            // with an empty entry in its usual place.
            ASSERT_EQ(saved.size(), 11u);
            for (size_t i = 1; i < 11; i++)
                EXPECT_EQ(saved[i].name, kLevelOrder[i - 1]);
            for (const char* name : kPlayEntries) {
                // An entry the source level did not have is expected to be empty in both rounds:
                // at first because main.wad has none, then because the first save wrote it empty.
                bool stored = std::find(c.order.begin(), c.order.end(), name) != c.order.end();
                EXPECT_EQ(Data(saved, name), stored ? StoredEntry(name, Rooms(), true) : "")
                    << name;
            }
            EXPECT_EQ(Data(saved, "THINGS"), ThingsBytes(memory.things));
            // The master directory's level now comes whole from the saved file.
            MasterEntry* marker = FindEntry(masterDirectory, "MAP01");
            // MAP02 in main.wad has entries of the same names. Comparing file names catches a
            // lookup that runs past the end of MAP01 and picks up its neighbour's.
            for (const std::string& name : kLevelOrder) {
                MasterEntry* e = FindLevelEntry(marker, name.c_str());
                ASSERT_NE(e, nullptr) << name;
                EXPECT_EQ(std::string(e->wad->fileName), std::string(marker->wad->fileName));
            }
            // The search starts at MAP01's marker, so it also shows that MAP02 still comes after
            // MAP01 in the directory.
            EXPECT_EQ(std::string(FindEntry(marker, "MAP02")->wad->fileName), dir + "/main.wad");
        }
        // Loads the level once more, now from again.wad, to show that a file written from an
        // incomplete level can be read back with the same geometry.
        UnloadLevel();
        ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
        EXPECT_EQ(LineDefEnds(CurrentLevel()), LineDefEnds(memory));
    }
}

// A patch WAD that is not open, holding other levels and entries, keeps them all: the level is
// added after them (or takes the place of its own group); a file that is no patch WAD is
// replaced as before.
TEST_F(WriteLevelTest, SavingIntoAPatchWadThatIsNotOpenKeepsWhatItHolds) {
    Load(Rooms(), true);
    WadBuilder other;
    AddStoredLevel(other, "MAP05", TwoRooms(), true);
    other.Add("MYLUMP", "mine");
    other.WriteTo(dir + "/other.wad");
    WadBuilder own = other;
    AddStoredLevel(own, "MAP01", TwoRooms(), true);
    own.Add("LAST", "after it");
    own.WriteTo(dir + "/own.wad");
    WriteFileBytes(dir + "/text.wad", "not a WAD at all");
    struct Case {
        const char* file;
        std::vector<std::string> names; // of the saved file, in order
    } cases[] = {
        {"other.wad", {"MAP05", "MYLUMP", "MAP01"}},
        {"own.wad", {"MAP05", "MYLUMP", "MAP01", "LAST"}},
        {"text.wad", {"MAP01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = ReadFileBytes(dir + "/" + c.file);
        level.levelChanged = 1;
        ASSERT_TRUE(Save(c.file));
        std::vector<std::string> markers;
        for (const SavedEntry& e : Saved(c.file))
            if (std::find(kLevelOrder.begin(), kLevelOrder.end(), e.name) == kLevelOrder.end())
                markers.push_back(e.name);
        EXPECT_EQ(markers, c.names);
        const auto saved = WadEntries(ReadFileBytes(dir + "/" + c.file));
        if (c.names.size() > 1) {
            const auto old = WadEntries(before);
            for (size_t i = 0; i < 12; i++)
                EXPECT_EQ(saved[i], old[i]) << "kept as it was: " << old[i].first;
        }
        for (size_t i = 0; i + 1 < saved.size(); i++)
            if (saved[i].first == "MAP01") {
                EXPECT_EQ(saved[i + 1].second, ThingsBytes(Rooms().things));
            }
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + BackupFileName(c.file)));
    }
    EXPECT_EQ(WadEntries(ReadFileBytes(dir + "/own.wad")).back().second, "after it");
}

TEST_F(WriteLevelTest, EntriesLieBackToBackAfterTheHeader) {
    // 3 Things, no LineDefs, no Sectors, not rebuilt: the stored (empty) play data is copied.
    FixtureLevel things;
    things.AddThing(0, 0).AddThing(64, 0).AddThing(0, 64);
    WadBuilder wad;
    wad.kind = "IWAD";
    AddLevel(wad, "MAP01", things);
    wad.WriteTo(dir + "/main.wad");
    testing::internal::CaptureStdout();
    LoadMainWad(Kept(dir + "/main.wad"));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(LoadLevel(1));
    ASSERT_TRUE(Save("three.wad"));
    std::string bytes = ReadFileBytes(dir + "/three.wad");
    std::vector<SavedEntry> saved = ReadWadEntries(bytes);
    ASSERT_EQ(saved.size(), 11u);
    EXPECT_EQ(bytes.substr(0, 4), "PWAD");
    // The marker has no data, so it shares its start with THINGS, right after the 12-byte header.
    // Three Things of 10 bytes make 30, and the nine empty entries after them all start at 12 + 30
    // = 42.
    EXPECT_EQ(saved[0].start, 12);
    EXPECT_EQ(saved[1].start, 12);
    EXPECT_EQ(saved[1].data.size(), 30u);
    for (size_t i = 2; i < 11; i++) {
        EXPECT_EQ(saved[i].start, 42) << saved[i].name;
        EXPECT_EQ(saved[i].data.size(), 0u) << saved[i].name;
    }
    // The two low bytes of the offset are enough for a file this small. The directory holds 11
    // records of 16 bytes, 176 in all, and must end the file: 42 + 176 = 218 bytes.
    int32_t directory = uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8;
    EXPECT_EQ(size_t(directory), bytes.size() - 176);
}

// The long line runs from (300, 10) to (0, 0) and the upright ones cross it at x = 100 and x =
// 200. Each crossing needs a new Vertex, so the file gets 6 + 2 = 8 while the level in memory
// stays at 6.
TEST_F(WriteLevelTest, BuilderVertexesGoToTheFileOnly) {
    // Seg 0 is cut twice by the two others (see the builder's tests).
    FixtureLevel f;
    f.AddSector();
    f.sidedefs.push_back(FixtureSideDef(0));
    for (LooseLineDef s :
         std::vector<LooseLineDef>{{300, 10, 0, 0}, {100, -50, 100, 50}, {200, -50, 200, 50}}) {
        // Taken before the two Vertexes are added, so it is the number the first of them will get;
        // the second is v + 1.
        int16_t v = int16_t(f.vertexes.size());
        f.AddVertex(s.x1, s.y1).AddVertex(s.x2, s.y2);
        f.linedefs.push_back({v, int16_t(v + 1), 1, 0, 0, 0, -1});
    }
    Load(f, true);
    settings.expert = 1;
    level.geometryChanged = 1;
    ASSERT_TRUE(Save("cut.wad"));
    EXPECT_EQ(level.vertexCount, 6);
    EXPECT_EQ(Data(Saved("cut.wad"), "VERTEXES").size(), 8u * 4);
}

TEST_F(WriteLevelTest, AFailedSaveKeepsTheOldFileAndTheLevel) {
    Load(Rooms());
    level.levelChanged = 1;
    level.geometryChanged = 1;
    settings.expert = 1;
    // Known contents under the name the second case saves to, so that even a partly overwritten
    // file would be noticed.
    WriteFileBytes(dir + "/old.wad", "the old file");
    struct Case {
        const char* what;
        const char* name;
        rlim_t sizeLimit; // RLIM_INFINITY: none
        const char* reason;
    } cases[] = {
        {"vanished directory", "gone/MAP01.WAD", RLIM_INFINITY, "No such file or directory"},
        {"disk full", "old.wad", 300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PushText("x"); // for the message box
        // The size limit would stop the log too: its text is checked where there is none.
        settings.debug = c.sizeLimit == RLIM_INFINITY ? 1 : 0;
        struct rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets
        // the write fail with an error that WriteLevel can report.
        void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved;
        // The soft limit alone is lowered; the hard limit keeps its value, so the old soft limit
        // can be set again without special rights.
        limited.rlim_cur = c.sizeLimit;
        setrlimit(RLIMIT_FSIZE, &limited);
        bool ok = Save(c.name);
        // The limit holds for the whole process, so it is lifted before anything else writes a
        // file.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
        // Also keeps the null `reason` of the second case from being used as text.
        if (settings.debug) {
            std::string log = Log();
            EXPECT_NE(log.find("Error: could not save \"" + dir + "/" + c.name + "\". " + c.reason),
                      std::string::npos)
                << log;
        }
        // Both flags still being set means that the level counts as unsaved and its play data as
        // out of date, so the user can try again.
        EXPECT_EQ(level.levelChanged, 1);
        EXPECT_EQ(level.geometryChanged, 1);
        EXPECT_EQ(level.vertexCount, 6);
        EXPECT_EQ(std::string(FindEntry(masterDirectory, "MAP01")->wad->fileName),
                  dir + "/main.wad");
    }
    EXPECT_EQ(ReadFileBytes(dir + "/old.wad"), "the old file");
    // The full listing shows that no partly written file is left behind. It is sorted because the
    // iterator gives no fixed order; capitals sort before small letters, which puts MAV2.LOG
    // first.
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"MAV2.LOG", "main.wad", "old.wad"}));
}

// A wall 32768 long: the split's 16-bit differences wrap and a partition leaves a side empty.
TEST_F(WriteLevelTest, ASaveWhoseNodesCannotBeBuiltIsRefusedAndTheLevelKept) {
    // Both ends fit in 16 bits, but their difference does not: 0 - (-32768) = 32768 wraps to
    // -32768.
    FixtureLevel wall;
    wall.Room({{0, 0}, {0, -32768}, {256, -32768}, {256, 0}}).AddThing(64, -64);
    Load(wall, true);
    level.levelChanged = 1;
    level.geometryChanged = 1;
    FixtureLevel memory = CurrentLevel();
    WriteFileBytes(dir + "/old.wad", "the old file");
    ResetInput();
    PushText("yx"); // rebuild: yes; then the message box
    // Earlier tones are forgotten, so the one found below must come from the refused save.
    ClearSpeakerToneRecords();
    EXPECT_FALSE(Save("old.wad"));
    EXPECT_EQ(PendingInputEvents(), 0) << "the refusal was not shown";
    EXPECT_FALSE(SpeakerToneRecords().empty());
    std::string log = Log();
    EXPECT_NE(log.find("Error: could not save \"" + dir +
                       "/old.wad\". the nodes cannot be built: the level is more than 32767 "
                       "units across"),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadFileBytes(dir + "/old.wad"), "the old file");
    // The refusal comes after the builder has started its work, so the records are compared to
    // show that none of it stayed in the level.
    FixtureLevel after = CurrentLevel();
    EXPECT_EQ(after.vertexes, memory.vertexes);
    EXPECT_EQ(after.linedefs, memory.linedefs);
    EXPECT_EQ(level.levelChanged, 1);
    EXPECT_EQ(level.geometryChanged, 1);
    // Without the rebuild the level can still be saved.
    PushText("n");
    ASSERT_TRUE(Save("old.wad"));
    EXPECT_EQ(Data(Saved("old.wad"), "LINEDEFS"), LineDefsBytes(memory.linedefs));
}

TEST_F(WriteLevelTest, LevelsTheGameCannotLoadAreReported) {
    struct Case {
        const char* what;
        FixtureLevel records;
        const char* warning;
        bool blockmapEmpty;
    };
    FixtureLevel wide, wider;
    // With blocks of 128 units, 18000 makes about 141 by 141 blocks. Their offsets and lists pass
    // 64 KiB, yet each offset, counted in 16-bit words, still fits. 30000 makes about 235 by 235 =
    // 55225 blocks, and the lists behind so many offsets lie beyond what 16 bits can address.
    wide.Room({{0, 0}, {0, 18000}, {18000, 18000}, {18000, 0}});
    wider.Room({{0, 0}, {0, 30000}, {30000, 30000}, {30000, 0}});
    Case cases[] = {
        {"blockmap of 64 KiB", wide, "Its BLOCKMAP has ", false},
        {"blockmap offsets", wider, "the BLOCKMAP of MAP01 is too large for its format", true},
    };
    settings.expert = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnloadLevel();
        CloseAllWads();
        Load(c.records, true);
        level.geometryChanged = 1;
        // May be more keys than there are boxes; ResetInput at the end of the case drops the rest.
        PushText("xxxx"); // for the message boxes
        ASSERT_TRUE(Save("big.wad"));
        std::string log = Log();
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        std::vector<SavedEntry> saved = Saved("big.wad");
        // A BLOCKMAP that cannot be expressed is written as an empty entry, and the save still
        // succeeds with its other play data.
        EXPECT_EQ(Data(saved, "BLOCKMAP").empty(), c.blockmapEmpty);
        EXPECT_FALSE(Data(saved, "SEGS").empty());
        ResetInput();
    }
    // Vertexes and segs beyond the game's 16-bit numbers, as a save reports them.
    struct Count {
        int32_t vertexes, segs;
        const char* warning;
    } counts[] = {
        {32768, 100, "It has 32768 Vertexes; the game takes at most 32767."},
        {100, 40000, "It has 40000 Segs; the game takes at most 32767."},
    };
    // The report is filled in by hand and passed straight to the check, so no level of that size
    // has to be built.
    for (const Count& c : counts) {
        LevelSaveReport report;
        report.vertexes = c.vertexes;
        report.segs = c.segs;
        PushText("x");
        WarnAboutGameLimits("big.wad", "MAP01", report);
        EXPECT_NE(Log().find(c.warning), std::string::npos) << Log();
    }
    LevelSaveReport fine;
    // The highest values that pass without a warning. No key is queued, as no message box should
    // open, and the log must stay as it was.
    fine.vertexes = fine.segs = 32767;
    fine.blockmapSize = 65535;
    std::string before = Log();
    WarnAboutGameLimits("big.wad", "MAP01", fine);
    EXPECT_EQ(Log(), before);
}

TEST_F(WriteLevelTest, ARebuildShowsItsCountsAndMeters) {
    Load(Rooms(), true);
    settings.expert = 1;
    level.geometryChanged = 1;
    ASSERT_TRUE(Save("out.wad"));
    // The builder's counters (black on the raised boxes) and the three progress boxes, each
    // with its title in white and a full light green meter.
    struct Text {
        int16_t x, y, colour;
        std::string text;
    } texts[] = {
        {10, 8, 0, "Number of Vertices: 6"},
        {10, 38, 0, "Number of SideDefs: 8"},
        {10, 68, 0, "Number of Segs:     8"},
        {10, 78, 0, "Number of SSectors: 2"},
        {225, 10, 15, "Rebuilding the NODES..."},
        {225, 90, 15, "Rebuilding the REJECT data..."},
        {225, 170, 15, "Rebuilding the BLOCKMAP..."},
    };
    // The save leaves its last picture on the screen, so the text can be read back after Save has
    // returned.
    for (const Text& t : texts)
        EXPECT_EQ(ReadScreenText(t.x, t.y, t.text.size(), t.colour), t.text)
            << "at " << t.x << "," << t.y;
    int16_t right = int16_t(graphics.screenMaxX - 11);
    // Each meter's frame starts 18 rows below its title: 10 gives 28, 90 gives 108 and 170 gives
    // 188.
    for (int16_t top : {28, 108, 188}) {
        // The inside is 19 rows high, from top + 1 to top + 19. With a screenMaxX of 639 the right
        // edge is 628 and the area (628 - 226 + 1) * 19 = 7657 pixels; all of them must have the
        // meter's colour.
        int inside = (right - 226 + 1) * 19;
        EXPECT_EQ(CountPixels(226, int16_t(top + 1), right, int16_t(top + 19), 10), inside)
            << "meter at y " << top;
    }
}

} // namespace

// A level made for Boom, loaded and saved while the editor speaks DOOM II, keeps every number:
// generalized and fixed Boom types, Boom's Sector bits, LineDef and Thing flags, Boom's Things.
TEST_F(WriteLevelTest, BoomNumbersAreKeptUnderDoom2) {
    FixtureLevel boom = Rooms();
    const int16_t lineTypes[] = {15635, 13393, 0x7080, 142, 1024, 270, 32767};
    const int16_t lineFlags[] = {512, 4096 | 1, 8192 | 4, 1024, 2048, -1, 16384};
    for (size_t i = 0; i < boom.linedefs.size(); i++) {
        boom.linedefs[i].type = lineTypes[i % std::size(lineTypes)];
        boom.linedefs[i].flags = lineFlags[i % std::size(lineFlags)];
    }
    for (size_t i = 0; i < boom.sectors.size(); i++)
        boom.sectors[i].type = int16_t(i % 2 ? 833 : 0x3FFF);
    boom.AddThing(10, 10, 5001).AddThing(20, 20, 888);
    for (size_t i = 0; i < boom.things.size(); i++)
        boom.things[i].whenAppears = int16_t(7 | (32 << (i % 4)));
    settings.game = "doom2";
    Load(boom);
    level.levelChanged = 1;
    ASSERT_TRUE(Save("MAP01.WAD"));
    const std::vector<SavedEntry> saved = Saved("MAP01.WAD");
    EXPECT_EQ(Data(saved, "THINGS"), ThingsBytes(boom.things));
    EXPECT_EQ(Data(saved, "LINEDEFS"), LineDefsBytes(boom.linedefs));
    EXPECT_EQ(Data(saved, "SECTORS"), SectorsBytes(boom.sectors));
}
