// Whole sessions of mav2 in which the mouse meets a question: a click is no answer.
#include <gtest/gtest.h>

#include <string>

#include "support/build_fixture.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"

namespace {

// The size of the entry `name` of the level in a WAD file's bytes, -1 when it is missing.
long EntrySize(const std::string& bytes, const std::string& name) {
    for (const SavedEntry& e : ReadWadEntries(bytes))
        if (e.name == name) return long(e.data.size());
    return -1;
}

} // namespace

// A Vertex added changes the geometry; F2 asks for the name and then whether to rebuild the
// nodes. A click on that question must not count as "no" (saving stale nodes): the key after it
// answers.
TEST(MouseAnswersProgram, AClickOnTheRebuildQuestionAnswersNothing) {
    FixtureLevel rooms = TwoRooms();
    rooms.AddThing(64, 64, 1).AddThing(96, 64, 2).AddThing(128, 64, 3).AddThing(160, 64, 4);
    rooms.AddThing(64, 96, 11).AddThing(96, 96, 11).AddThing(128, 96, 11).AddThing(160, 96, 11);
    const std::string dir = MakeTempDir();
    WadBuilder wad;
    AddLevel(wad, "MAP01", rooms);
    WriteFileBytes(dir + "/ROOMS.WAD", wad.Bytes());
    const char script[] = "key v\n"
                          "mouse 500 400\n"
                          "key ins\n"
                          "key f2\n"
                          "text ASKED.WAD\nkey enter\n"
                          "click 320 240\n"
                          "click 100 300 right\n"
                          "key y\n" // rebuild the nodes
                          "key esc\n";
    ProgramRun run =
        RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-file", "ROOMS.WAD"}, "E 1\nQ\n", script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string saved = ReadFileBytes(dir + "/ASKED.WAD");
    ASSERT_FALSE(saved.empty()) << run.output;
    EXPECT_GT(EntrySize(saved, "NODES"), 0) << "the nodes were not rebuilt: the click said no";
    EXPECT_GT(EntrySize(saved, "SEGS"), 0);
}
