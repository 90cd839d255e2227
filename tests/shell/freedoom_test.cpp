// Sessions on the real game data: Freedoom's DOOM II-compatible main WAD.
#include <filesystem>

#include "support/program.h"
#include "support/wad_builder.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Runs the real program in a fresh directory and checks its output and the files it leaves there.
// The main WAD is parsed once per test, and its entries are the expected values for everything the
// program lists, dumps or copies.
class FreedoomTest : public ::testing::Test {
  protected:
    std::string dir;
    std::string wadBytes;
    Entries wadEntries;

    void SetUp() override {
        // Skipping returns from SetUp at once and leaves `dir` empty. TearDown still runs after a
        // skip, which is why it tests `dir` before deleting.
        if (!std::filesystem::exists(Freedoom2Path())) GTEST_SKIP() << "freedoom2.wad missing";
        dir = MakeTempDir();
        wadBytes = ReadFileBytes(Freedoom2Path());
        wadEntries = WadEntries(wadBytes);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& name) const { return ReadFileBytes(dir + "/" + name); }
    ProgramRun Run(std::vector<std::string> args, const std::string& input) const {
        // The main WAD option goes in front, so a test lists just its own further arguments.
        args.insert(args.begin(), {"-w", Freedoom2Path()});
        return RunMav2(dir, args, input);
    }
    // Returns the first entry of that name, or empty data when there is none; a check on the
    // expected size tells the two apart.
    const std::string& Data(const std::string& name) const {
        for (const auto& [entryName, data] : wadEntries)
            if (entryName == name) return data;
        static const std::string none;
        return none;
    }
};

// Builds the expected dump line independently of the program: the offset, up to 16 bytes in hex,
// then the same bytes as text. The offset shows its low 16 bits, so it starts again at 0000 after
// 64 KiB.
std::string HexLine(const std::string& data, size_t offset) {
    std::string line;
    char text[8];
    snprintf(text, sizeof text, "%04X: ", unsigned(offset & 0xFFFF));
    line += text;
    size_t end = std::min(data.size(), offset + 16);
    for (size_t i = offset; i < end; i++) {
        snprintf(text, sizeof text, " %02X", uint8_t(data[i]));
        line += text;
    }
    line += "   ";
    // Codes below 32 become blanks. The cast matters where char is signed: bytes from 128 up would
    // be negative and turn into blanks too.
    for (size_t i = offset; i < end; i++)
        line += uint8_t(data[i]) < 32 ? ' ' : data[i];
    return line + "\n";
}

size_t CountLines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(FreedoomTest, ListingsDumpsExtractAndBuild) {
    ProgramRun run = Run({}, "w\nm master.txt\nl " + std::string(Freedoom2Path()) +
                                 " list.txt\nd playpal pal.txt\nx playpal f.raw\nb new.wad\nq\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\n/usr/share/games/doom/freedoom2.wad  IWAD  (Main wad file)\n"),
              std::string::npos);

    // The commands name their files in small letters, but the program creates them in capitals.
    std::string master = Read("MASTER.TXT");
    // Banner (3 lines), 4 heading lines, one line per entry, then the closing 2 lines.
    EXPECT_EQ(CountLines(master), 3 + 4 + wadEntries.size() + 2);
    EXPECT_NE(master.find("NAME____  FILE________________  SIZE__  START____\n"
                          "MAP01     /usr/share/games/doom/freedoom2.wad       0  x0000000c\n"
                          "THINGS    /usr/share/games/doom/freedoom2.wad    1620  x0000000c\n"),
              std::string::npos)
        << master.substr(0, 400);

    std::string list = Read("LIST.TXT");
    EXPECT_EQ(CountLines(list), 3 + 6 + wadEntries.size() + 2);
    // The last column is the entry's final byte, start + size - 1. The empty marker thus ends at
    // 0xb, one before its start, and THINGS at 12 + 1620 - 1 = 1631, which is 0x65f.
    EXPECT_NE(list.find("MAP01          0  x0000000c  x0000000b\n"
                        "THINGS      1620  x0000000c  x0000065f\n"),
              std::string::npos);

    const std::string& palette = Data("PLAYPAL");
    ASSERT_EQ(palette.size(), 10752u);
    std::string dump = Read("PAL.TXT");
    EXPECT_NE(dump.find("Contents of entry PLAYPAL (size = 10752 bytes):\n" + HexLine(palette, 0) +
                        HexLine(palette, 16)),
              std::string::npos);
    EXPECT_TRUE(dump.ends_with(HexLine(palette, 10752 - 16) + "\nEnd of file.\n"));
    // 10752 bytes at 16 to a line make 672 lines, between the banner with one heading line and the
    // two closing lines.
    EXPECT_EQ(CountLines(dump), 3 + 1 + 672 + 2);

    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary contents.
    EXPECT_TRUE(Read("F.RAW") == palette) << "X writes exactly the entry's bytes";

    std::string built = Read("NEW.WAD");
    EXPECT_EQ(built.substr(0, 4), "IWAD");
    Entries builtEntries = WadEntries(built);
    ASSERT_EQ(builtEntries.size(), wadEntries.size());
    for (size_t i = 0; i < wadEntries.size(); i++) {
        ASSERT_EQ(builtEntries[i].first, wadEntries[i].first) << "entry " << i;
        ASSERT_TRUE(builtEntries[i].second == wadEntries[i].second)
            << "entry " << i << " " << wadEntries[i].first;
    }
}

TEST_F(FreedoomTest, ScreenDumpPagesWithThePercentage) {
    // The key for the first page comes from the piped input: "Q" aborts.
    ProgramRun run = Run({}, "d playpal\nQ\n");
    ASSERT_EQ(run.status, 0);
    const std::string& palette = Data("PLAYPAL");
    std::string expected = "Contents of entry PLAYPAL (size = 10752 bytes):\n";
    // A page holds 18 lines, 288 of the 10752 bytes. That is 2.68 per cent, shown rounded down as
    // 2%.
    for (size_t line = 0; line < 18; line++)
        expected += HexLine(palette, line * 16);
    // After the key the prompt is wiped: back to the line's start, 68 blanks over its 66
    // characters, and back again.
    expected += "[2% - Q to abort, S to skip this entry, any other key to continue]\r" +
                std::string(68, ' ') + "\r";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output.substr(0, 2000);
    // The nineteenth line must be absent, which shows that Q stopped the dump after the first
    // page.
    EXPECT_EQ(run.output.find(HexLine(palette, 18 * 16)), std::string::npos);
    EXPECT_TRUE(run.output.ends_with("[Please enter a command or ? for help.]\n\n[? for help]> "
                                     "\nGoodbye...\n"))
        << "the rest of the key's line is read as an empty command";
}

TEST_F(FreedoomTest, PatchReplacingMap05IsMergedAndGrouped) {
    // MAP05 of the main WAD with its Things moved, written as a patch WAD.
    WadBuilder patch;
    size_t at = 0;
    // Relies on the main WAD having a MAP05, since the search has no other end.
    while (wadEntries[at].first != "MAP05")
        at++;
    // Eleven entries are the marker and the ten that belong to the level.
    for (size_t i = at; i < at + 11; i++) {
        std::string data = wadEntries[i].second;
        // Raising the low byte of the first Thing's x changes the contents but not the size, so
        // the patched level can be told from the original.
        if (wadEntries[i].first == "THINGS") data[0] = char(data[0] + 1);
        patch.Add(wadEntries[i].first, data);
    }
    patch.WriteTo(dir + "/map05.wad");
    ProgramRun run = Run({"-file", "map05.wad"}, "w\ng group.wad\nq\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Loading patch WAD file: MAP05.WAD...\n   [Updating level MAP05]\n"
                              "\n[? for help]> "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("MAP05.WAD             PWAD  (Patch wad file for MAP05)\n"),
              std::string::npos);
    EXPECT_NE(run.output.find("Building a compound Patch Wad file \"GROUP.WAD\".\n"),
              std::string::npos);
    Entries grouped = WadEntries(Read("GROUP.WAD"));
    // The compound file must hold the patch's entries in their order and nothing from the main
    // WAD.
    EXPECT_EQ(grouped, WadEntries(patch.Bytes()));
}
