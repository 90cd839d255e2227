// The mavnodes program: which levels it rebuilds, the patch WAD it writes, its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/build_fixture.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"

namespace {

// The tests pass bare file names and then look for the results in directory, so the program has to
// run with that as its current directory.
ProgramRun RunMavNodes(const std::string& directory, const std::vector<std::string>& arguments) {
    return RunProgram(MAVNODES_BINARY, directory, arguments, "");
}

// Keeps the directory's order, so comparing the result also checks the sequence of entries.
std::vector<std::string> Names(const std::vector<SavedEntry>& entries) {
    std::vector<std::string> names;
    for (const SavedEntry& e : entries)
        names.push_back(e.name);
    return names;
}

// Builds the expected directory: each marker followed by its ten entries, so two markers give 22
// names. Entry relies on this group size of 11.
std::vector<std::string> LevelNames(std::initializer_list<const char*> markers) {
    std::vector<std::string> names;
    for (const char* m : markers) {
        names.push_back(m);
        for (const char* e : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS",
                              "NODES", "SECTORS", "REJECT", "BLOCKMAP"})
            names.push_back(e);
    }
    return names;
}

// Here level is the position in the output, not the map number: level 1 searches entries 11 to 21.
// The result is null if the name is not in that group or the group lies past the end. It points
// into entries, so that vector must outlive it.
const SavedEntry* Entry(const std::vector<SavedEntry>& entries, size_t level, const char* name) {
    for (size_t i = level * 11; i < entries.size() && i < level * 11 + 11; i++)
        if (entries[i].name == name) return &entries[i];
    return nullptr;
}

// Gives each test a fresh directory with two WADs. MAP03 is one room in main.wad but two rooms in
// patch.wad, so the size of its NODES tells which file was read. MAP02 is in neither, which the
// refusal tests depend on.
class MavNodes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        FixtureLevel room;
        room.Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}}).AddThing(64, 64);
        WadBuilder iwad;
        // The kind matters: the refusal test expects status 5 when patch.wad, which keeps the
        // builder's default kind, is given as the main WAD.
        iwad.kind = "IWAD";
        AddLevel(iwad, "MAP01", TwoRooms());
        AddLevel(iwad, "MAP03", room);
        // An entry outside any level. The expected name lists hold level entries alone, so this
        // one must not be carried into the output.
        iwad.Add("PLAYPAL", std::string(768, '\0'));
        iwad.WriteTo(dir + "/main.wad");
        WadBuilder pwad;
        AddLevel(pwad, "MAP03", TwoRooms());
        pwad.WriteTo(dir + "/patch.wad");
    }
    // Reads the file afresh on each call, so after several runs it shows what the latest one left.
    std::vector<SavedEntry> Output() const {
        return ReadWadEntries(ReadFileBytes(dir + "/out.wad"));
    }
    std::string dir;
};

TEST_F(MavNodes, RebuildsEveryLevelIntoOnePatchWad) {
    // With no level named, every level of the input is rebuilt.
    ProgramRun run = RunMavNodes(dir, {"main.wad", "out.wad"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string bytes = ReadFileBytes(dir + "/out.wad");
    // The result is a patch WAD even though the input was an IWAD.
    ASSERT_EQ(bytes.substr(0, 4), "PWAD");
    std::vector<SavedEntry> out = Output();
    EXPECT_EQ(Names(out), LevelNames({"MAP01", "MAP03"}));
    // MAP01: two rooms, 8 segs, one node; MAP03: one convex room, no node.
    struct Case {
        // Position in the output: 0 is MAP01 and 1 is MAP03. The sizes are record counts times
        // record lengths. MAP01 has 7 LineDefs but 8 segs, because the two-sided wall between the
        // rooms gives a seg to each side.
        size_t level;
        const char* entry;
        size_t size;
    } cases[] = {{0, "SEGS", 8 * 12}, {0, "SSECTORS", 2 * 4}, {0, "NODES", 28}, {0, "REJECT", 1},
                 {1, "SEGS", 4 * 12}, {1, "SSECTORS", 4},     {1, "NODES", 0},  {1, "THINGS", 10},
                 {1, "VERTEXES", 16}, {0, "LINEDEFS", 7 * 14}};
    for (const Case& c : cases) {
        const SavedEntry* e = Entry(out, c.level, c.entry);
        // Fatal, because the pointer is used on the next line.
        ASSERT_NE(e, nullptr) << c.entry;
        EXPECT_EQ(e->data.size(), c.size) << "level " << c.level << " " << c.entry;
    }
    EXPECT_EQ(Entry(out, 0, "LINEDEFS")->data, LineDefsBytes(TwoRooms().linedefs));
    // The header's directory offset follows the data; entries lie back to back after offset 12.
    int32_t offset = 12;
    for (const SavedEntry& e : out) {
        // An entry without data takes up no bytes, so its start is left unchecked and offset does
        // not move.
        if (!e.data.empty()) {
            EXPECT_EQ(e.start, offset) << e.name;
        }
        offset += int32_t(e.data.size());
    }
    // Each directory entry takes 16 bytes, so the 22 entries add 352. An exact match leaves no
    // room for gaps or trailing bytes.
    EXPECT_EQ(bytes.size(), size_t(offset) + out.size() * 16);
    EXPECT_NE(run.output.find("MAP01"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 levels written"), std::string::npos) << run.output;
}

TEST_F(MavNodes, RebuildsTheLevelsNamedOrThoseOfAPatchWad) {
    struct Case {
        // Levels come out in the order of the arguments, not of the WAD: "3" and "map01" give
        // MAP03 and then MAP01. With -main, the WAD after the main one supplies the levels.
        std::vector<std::string> arguments;
        std::vector<std::string> names;
    } cases[] = {
        {{"main.wad", "out.wad", "MAP03"}, LevelNames({"MAP03"})},
        {{"main.wad", "out.wad", "3", "map01"}, LevelNames({"MAP03", "MAP01"})},
        {{"-main", "main.wad", "patch.wad", "out.wad"}, LevelNames({"MAP03"})},
    };
    for (const Case& c : cases) {
        // The out.wad of the case before is still there, so this also requires that an existing
        // output which is not an input gets replaced.
        ProgramRun run = RunMavNodes(dir, c.arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(Names(Output()), c.names) << c.arguments[2];
    }
    // The patch WAD's MAP03 is the two rooms.
    RunMavNodes(dir, {"-main", "main.wad", "patch.wad", "out.wad"});
    // One node of 28 bytes means two rooms; the MAP03 of main.wad would give 0. The temporary
    // vector lives until the end of this statement, which keeps the pointer valid.
    EXPECT_EQ(Entry(Output(), 0, "NODES")->data.size(), 28u);
}

TEST_F(MavNodes, RefusesWhatItCannotDo) {
    // The message need only occur somewhere in the output. A run that must print two messages
    // therefore appears as two rows with the same arguments.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{}, 1, "Usage: mavnodes"},
        {{"main.wad"}, 1, "Usage: mavnodes"},
        {{"-x", "main.wad", "out.wad"}, 1, "unknown option \"-x\""},
        {{"main.wad", "out.wad", "MAP33"}, 1, "\"MAP33\" is not a level"},
        {{"-splitfactor", "eight", "main.wad", "out.wad"}, 1, "bad split factor"},
        {{"main.wad", "out.wad", "MAP02"}, 1, "MAP02  not in \"main.wad\""},
        {{"main.wad", "out.wad", "MAP02"}, 1, "\"out.wad\" was not written"},
        // With -main only the patch WAD's own levels: never the main WAD's in their place.
        {{"-main", "main.wad", "typo.wad", "out.wad", "MAP01"}, 1, "\"typo.wad\" does not exist"},
        {{"-main", "main.wad", "patch.wad", "out.wad", "MAP01"}, 1, "MAP01  not in \"patch.wad\""},
        {{"-main", "main.wad", "patch.wad", "out.wad", "MAP01"}, 1, "\"out.wad\" was not written"},
        {{"main.wad", "no/such/dir/out.wad"}, 1, "cannot write \"no/such/dir/out.wad\""},
        {{"patch.wad", "out.wad"}, 5, "is not the main WAD file"},
        // An output that is an input, under any spelling, is never written.
        {{"main.wad", "main.wad"}, 1, "\"main.wad\" is an input file"},
        {{"main.wad", "MAIN.WAD"}, 1, "\"MAIN.WAD\" is an input file"},
        {{"main.wad", "./sub/../main.wad"}, 1, "is an input file"},
        {{"main.wad", "link.wad"}, 1, "is an input file"},
        {{"-main", "main.wad", "patch.wad", "Main.wad"}, 1, "\"Main.wad\" is an input file"},
        {{"-main", "main.wad", "patch.wad", "PATCH.WAD"}, 1, "is an input file"},
    };
    // The directory must exist for "./sub/../main.wad" to lead back to main.wad.
    std::filesystem::create_directory(dir + "/sub");
    // The link's target is relative to the link's own directory, so it names the main.wad beside
    // it.
    std::filesystem::create_symlink("main.wad", dir + "/link.wad");
    // Taken before the first run, to show afterwards that no refusal altered an input.
    const std::string main = ReadFileBytes(dir + "/main.wad"),
                      patch = ReadFileBytes(dir + "/patch.wad");
    for (const Case& c : cases) {
        ProgramRun run = RunMavNodes(dir, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // All the cases share one directory, so a single look after the loop covers every run.
    EXPECT_FALSE(FileExists((dir + "/out.wad").c_str()));
    EXPECT_EQ(ReadFileBytes(dir + "/main.wad"), main);
    EXPECT_EQ(ReadFileBytes(dir + "/patch.wad"), patch);
}

// The lines mavnodes prints, without the times.
std::vector<std::string> LinesWithoutTimes(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // Matches only at the end of a line: " 1.25 ms" or " 3 s" goes, together with the spaces
    // before it, while numbers earlier in the line stay.
    const std::regex time(" +[0-9.]+ m?s$");
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::regex_replace(line, time, ""));
    return lines;
}

// With one thread the levels are built one after another; with more, several levels at once.
// Either way the same bytes and the same lines, in the levels' order, whatever comes between.
TEST(MavNodesThreads, OutputIsTheSameWhateverTheNumberOfThreads) {
    std::string dir = MakeTempDir();
    const FixtureLevel room = FixtureLevel().Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}});
    // Its last LineDef names a Vertex that is not there: the level cannot be loaded.
    const FixtureLevel unloadable =
        FixtureLevel().Room({{0, 0}, {0, 128}, {128, 128}, {128, 0}}).Line(0, 40, 0, -1);
    // The wall going back up is 32768 units long, one more than a signed 16-bit difference can
    // hold. Unlike the level above, this one is refused when its nodes are built, not when it is
    // loaded.
    const FixtureLevel tooWide =
        FixtureLevel().Room({{0, 0}, {0, -32768}, {256, -32768}, {256, 0}});
    WadBuilder iwad;
    iwad.kind = "IWAD";
    AddLevel(iwad, "MAP01", TwoRooms());
    AddLevel(iwad, "MAP02", unloadable);
    AddLevel(iwad, "MAP03", room);
    iwad.Add("PLAYPAL", std::string(768, '\0'));
    iwad.WriteTo(dir + "/main.wad");
    WadBuilder pwad;
    // Two large levels of freedoom2, as they stand there.
    const auto freedoom = WadEntries(ReadFileBytes(Freedoom2Path()));
    for (const char* marker : {"MAP12", "MAP28"}) {
        size_t at = 0;
        while (at < freedoom.size() && freedoom[at].first != marker)
            at++;
        // If the marker is not found, at equals the size and this fails before the copy below can
        // index past the end.
        ASSERT_LE(at + 11, freedoom.size()) << marker;
        // The marker and the ten entries after it.
        for (size_t k = at; k < at + 11; k++)
            pwad.Add(freedoom[k].first, freedoom[k].second);
    }
    AddLevel(pwad, "MAP02", unloadable);
    AddLevel(pwad, "MAP04", tooWide);
    AddLevel(pwad, "MAP05", room);
    pwad.WriteTo(dir + "/odd.wad");
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        // A level may print more than one line: a single convex room needs no partition, so MAP05
        // has its own line and then one saying that no node was made.
        std::vector<std::string> lineStarts; // of the levels' lines, in order
    } cases[] = {
        {"freedoom2's levels with odd ones between",
         {"-main", Freedoom2Path(), "odd.wad", "out.wad", "MAP12", "MAP02", "MAP28", "MAP04",
          "MAP03", "MAP05"},
         {"MAP12 ", "MAP02  refused: LineDef #4 refers to Vertex #40", "MAP28 ",
          "MAP04  refused: the nodes cannot be built", "MAP03 ", "MAP05 ",
          "MAP05  the node builder made no node"}},
        {"a level missing between",
         {"main.wad", "out.wad", "MAP03", "MAP07", "MAP02", "MAP01"},
         {"MAP03 ", "MAP03  the node builder made no node", "MAP07  not in \"main.wad\"",
          "MAP02  refused: LineDef #4", "MAP01 "}},
        {"no level to write",
         {"main.wad", "out.wad", "MAP07", "MAP02"},
         {"MAP07  not in \"main.wad\"", "MAP02  refused: LineDef #4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes[3];
        std::vector<std::string> lines[3];
        const char* threads[] = {"1", "2", "16"};
        for (int i = 0; i < 3; i++) {
            // Without this, a run that writes nothing would be compared by the file of the run
            // before it.
            std::filesystem::remove(dir + "/out.wad");
            // Set in the test's own environment for the program started next, and removed after
            // the run so that later tests do not see it.
            setenv("MAV2_THREADS", threads[i], 1);
            ProgramRun run = RunMavNodes(dir, c.arguments);
            unsetenv("MAV2_THREADS");
            // Each case has at least one level that is refused or missing, and that alone makes
            // the status 1, even when other levels are written.
            EXPECT_EQ(run.status, 1) << run.output;
            // With no output file the string stays empty, so in the last case equal bytes mean
            // that no run wrote one.
            if (FileExists((dir + "/out.wad").c_str())) bytes[i] = ReadFileBytes(dir + "/out.wad");
            lines[i] = LinesWithoutTimes(run.output);
        }
        std::vector<std::string> levelLines;
        // Searching backwards from position 0 can match only at the start, so this keeps the lines
        // that begin with "MAP".
        for (const std::string& line : lines[0])
            if (line.rfind("MAP", 0) == 0) levelLines.push_back(line);
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(levelLines.size(), c.lineStarts.size()) << ::testing::PrintToString(lines[0]);
        for (size_t k = 0; k < levelLines.size(); k++)
            EXPECT_EQ(levelLines[k].rfind(c.lineStarts[k], 0), 0u) << levelLines[k];
        // The expected starts were checked for one thread only; the runs with 2 and 16 threads
        // must equal that run in full, lines that name no level included.
        for (int i = 1; i < 3; i++) {
            EXPECT_TRUE(bytes[i] == bytes[0]) << threads[i] << " threads";
            EXPECT_EQ(lines[i], lines[0]) << threads[i] << " threads";
        }
    }
}

} // namespace

// The batch tool has no window: it must start without the dynamic loader bringing in SDL.
TEST(MavNodesProgram, DoesNotLoadSdl) {
    // Lists the dynamic section, whose NEEDED entries name the libraries the program itself asks
    // for. The quotes keep a path with spaces in one piece.
    std::string command = std::string("readelf -d '") + MAVNODES_BINARY + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string needed;
    char line[512];
    while (fgets(line, sizeof line, pipe))
        if (strstr(line, "(NEEDED)")) needed += line;
    // A readelf that is absent or fails gives a nonzero status here, so its lack of output cannot
    // pass for a program without SDL.
    EXPECT_EQ(pclose(pipe), 0);
    // Finding libc shows that the list really was read; an empty one would satisfy the SDL check
    // below.
    EXPECT_NE(needed.find("libc.so"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("SDL"), std::string::npos) << needed;
}
