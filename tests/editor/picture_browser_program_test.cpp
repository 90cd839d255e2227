// A whole session on MAP01 of freedoom2.wad through the picture browser: a wall texture chosen by
// typed letters and Enter, a floor flat by the level's own names and a click, saved with F2.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/png_reader.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// The SECTORS or SIDEDEFS entry of freedoom2.wad's MAP01, or of a saved MAP01.WAD.
std::string Map01Entry(const std::string& wadBytes, const std::string& name) {
    const auto entries = WadEntries(wadBytes);
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].first == "MAP01")
            for (size_t j = i + 1; j < entries.size() && j <= i + 10; j++)
                if (entries[j].first == name) return entries[j].second;
    return "";
}

std::string FieldName(const std::string& record, size_t at) {
    std::string name = record.substr(at, 8);
    return name.substr(0, name.find('\0'));
}

} // namespace

TEST(PictureBrowserProgram, TexturesChosenInTheGridAreSaved) {
    const std::string dir = MakeTempDir();
    // The flat cells are 72x80 from (4, 14): the click is on the second picture.
    const std::string script = "key l\n"
                               "key j\ntext 0\nkey enter\n"
                               "key enter\n" // Choose the object to edit
                               "key 2\n"     // Edit the 1st SideDef
                               "key 1\n"     // Change Normal Texture: the wall texture chooser
                               "key ctrl+b\n"
                               "text BROWN1\n"
                               "idle 200\n" // the whole grid drawn
                               "screenshot " +
                               dir +
                               "/walls.png\n"
                               "key enter\n"
                               "key s\n"
                               "key j\ntext 0\nkey enter\n"
                               "key enter\n" // Edit Sector #0
                               "key 3\n"     // Change Floor texture: the flat chooser
                               "key ctrl+b u home\n"
                               "idle 200\n" // the whole grid drawn
                               "screenshot " +
                               dir +
                               "/flats.png\n"
                               "click 86 24\n"
                               "key f2\n"
                               "key enter\n" // the proposed file name, MAP01.WAD
                               "key esc\n";
    const ProgramRun run = RunMav2WithScript(dir, {"-w", Freedoom2Path()}, "E 1\nQ\n", script);
    ASSERT_EQ(run.status, 0) << run.output;

    // The level's flats in order: the click took the second of them.
    const std::string sectors = Map01Entry(ReadFileBytes(Freedoom2Path()), "SECTORS");
    std::set<std::string> used;
    for (size_t at = 0; at + 26 <= sectors.size(); at += 26) {
        used.insert(FieldName(sectors, at + 4));
        used.insert(FieldName(sectors, at + 12));
    }
    ASSERT_GE(used.size(), 2u);
    const std::string second = *std::next(used.begin());

    const std::string saved = ReadFileBytes(dir + "/MAP01.WAD");
    EXPECT_EQ(FieldName(Map01Entry(saved, "SIDEDEFS"), 20), "BROWN1");
    EXPECT_EQ(FieldName(Map01Entry(saved, "SECTORS"), 4), second);
    RgbImage shot;
    EXPECT_TRUE(ReadPng(dir + "/walls.png", &shot));
    EXPECT_TRUE(ReadPng(dir + "/flats.png", &shot));
}
