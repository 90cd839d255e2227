// The directory tools: listings, dumps with paging, built WADs and single-entry files.
#include <cerrno>
#include <filesystem>
#include <memory>

#include "platform/console.h"
#include "support/program.h"
#include "wad/tools.h"
#include "wad/wad_fixture.h"
#include "wad/wad_writer.h"

namespace {

// Checks the tools that list, dump, build and extract WAD entries, against exact text and bytes. A
// test writes its WADs and loads them with LoadAll, then runs a tool and collects what it puts
// into a file, on the screen or through a WadWriter. The paging tests print to stdout, where the
// tools stop for keys; these come from a file set as the console input. That input must be unset
// before the file is closed, which TearDown does.
class ToolsTest : public WadTest {
  protected:
    FILE* keys = nullptr;

    void TearDown() override {
        SetConsoleInput(nullptr);
        if (keys) fclose(keys);
        WadTest::TearDown();
    }

    // The keys that the paging prompts will read.
    void TypeKeys(const std::string& typed) {
        // One character answers one prompt. When they run out, the next prompt meets the end of
        // the file.
        std::string path = dir + "/keys";
        WriteFileBytes(path, typed);
        keys = fopen(path.c_str(), "rb");
        SetConsoleInput(keys);
    }

    // What a tool writes into a file.
    template <typename Tool> std::string IntoFile(Tool tool) {
        std::string path = dir + "/out";
        FILE* out = fopen(path.c_str(), "wb");
        tool(out);
        // Closing flushes the buffered text; reading the file earlier could miss some of it.
        fclose(out);
        return ReadFileBytes(path);
    }

    template <typename Tool> std::string OnScreen(Tool tool) {
        // Only one capture of stdout can be active at a time, so calls of OnScreen must not be
        // nested. Nesting it with IntoFile is fine, either way round.
        testing::internal::CaptureStdout();
        tool();
        return testing::internal::GetCapturedStdout();
    }
};

// Entries keep the order given, and the same name may come twice.
WadBuilder Patch(std::vector<std::pair<std::string, std::string>> entries) {
    WadBuilder wad;
    for (auto& [name, data] : entries)
        wad.Add(name, data);
    return wad;
}

// ListingLines(3) gives "L0", "L1" and "L2", each with its newline.
std::string ListingLines(int count) {
    std::string lines;
    for (int i = 0; i < count; i++)
        lines += "L" + std::to_string(i) + "\n";
    return lines;
}

} // namespace

TEST_F(ToolsTest, MasterListingShowsNameFileSizeAndStart) {
    WadBuilder main;
    main.kind = "IWAD";
    main.Add("MAP01").Add("THINGS", std::string(1620, 't')).Add("LONGNAME", "xy");
    // The patch takes over LONGNAME where it stands in the list. The row then shows the patch's
    // file, the 3 bytes of "abc" and start 12 (hex c), just after the patch's own header.
    LoadAll(Keep(Write("M.WAD", main)), {Write("P.WAD", Patch({{"LONGNAME", "abc"}}))});
    std::string m = BaseName(wadList->fileName), p = wadList->next->fileName;
    std::string listing = IntoFile([](FILE* out) { ListMaster(out); });
    char expected[1024];
    // The width in %-20s pads short names but does not cut long ones, so a long path pushes the
    // later columns to the right here just as in the listing.
    snprintf(expected, sizeof expected,
             "The Master Directory\n====================\n\n"
             "NAME____  FILE________________  SIZE__  START____\n"
             "MAP01     %-20s       0  x00000000\n"
             "THINGS    %-20s    1620  x0000000c\n"
             "LONGNAME  %-20s       3  x0000000c\n",
             wadList->fileName, wadList->fileName, p.c_str());
    EXPECT_EQ(listing, expected);
}

TEST_F(ToolsTest, WadListingShowsEndsInThirtyTwoBits) {
    std::string bytes = Patch({{"START", ""}, {"DATA", "0123456789"}, {"MARK", ""}}).Bytes();
    // Give MARK a start of 22 (a zero-size entry after DATA) to show end = start - 1.
    bytes.replace(bytes.size() - 16, 4, Le32(22));
    LoadAll(Write("M.WAD", MainFixture()), {WriteBytes("P.WAD", bytes)});
    std::string listing = IntoFile([](FILE* out) { ListWad(out, wadList->next); });
    // The end is start + size - 1 in unsigned 32 bits. START gives 0 + 0 - 1, which wraps to
    // ffffffff; DATA gives 12 + 10 - 1 = 21, hex 15; MARK gives 22 + 0 - 1, also 21.
    EXPECT_EQ(listing, "WAD File Directory\n==================\n\nWad File: " +
                           std::string(wadList->next->fileName) +
                           "\n\nNAME____  SIZE__  START____  END______\n"
                           "START          0  x00000000  xffffffff\n"
                           "DATA          10  x0000000c  x00000015\n"
                           "MARK           0  x00000016  x00000015\n");
}

TEST_F(ToolsTest, DumpShowsSixteenBytesALineWithBlanksForControlCodes) {
    std::string data = "ABCDEFGHIJKLMNOP";
    data += std::string("\x01\x1f\x20\xff", 4);
    WadBuilder main = MainFixture();
    main.Add("TWENTY", data);
    LoadAll(Write("M.WAD", main));
    // The second line holds only four bytes and is not padded to the text column. Its six spaces
    // are the three that always separate the text, blanks for 01 and 1F, and the real space 20; FF
    // is passed through as it is. The heading shows the stored name, not the lower case asked for.
    EXPECT_EQ(IntoFile([](FILE* out) { DumpEntry(out, "twenty"); }),
              "Contents of entry TWENTY (size = 20 bytes):\n"
              "0000:  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50   ABCDEFGHIJKLMNOP\n"
              "0010:  01 1F 20 FF      \xff\n");
    std::string markers = OnScreen([this] {
        EXPECT_EQ(IntoFile([](FILE* out) { DumpEntry(out, "MAP05"); }),
                  "Contents of entry MAP05 (size = 0 bytes):\n");
    });
    EXPECT_EQ(markers, "") << "a marker is found, so no complaint";
    std::string absent;
    // The capture runs inside the file writer, so the two outputs can be checked apart: nothing in
    // the file, the complaint on the screen.
    std::string written =
        IntoFile([&](FILE* out) { absent = OnScreen([out] { DumpEntry(out, "NOSUCH"); }); });
    EXPECT_EQ(written, "");
    EXPECT_EQ(absent, "[Entry not in master directory]\n") << "the complaint goes to the screen";
}

TEST_F(ToolsTest, DumpCoversEveryEntryOfThatNameAndWrapsOffsetsAt64K) {
    WadBuilder main = MainFixture();
    main.Add("HUGE", std::string(65536 + 16, 'h'));
    LoadAll(Write("M.WAD", main));
    // Both levels have a THINGS entry, and they are dumped in master order.
    std::string things = IntoFile([](FILE* out) { DumpEntry(out, "THINGS"); });
    EXPECT_EQ(things, "Contents of entry THINGS (size = 9 bytes):\n"
                      "0000:  6D 31 3A 54 48 49 4E 47 53   m1:THINGS\n"
                      "Contents of entry THINGS (size = 9 bytes):\n"
                      "0000:  6D 35 3A 54 48 49 4E 47 53   m5:THINGS\n");
    // The entry fills 4097 lines. The last one starts at 65536, hex 10000, of which only the low
    // four digits are shown, so 0000 follows FFF0.
    std::string huge = IntoFile([](FILE* out) { DumpEntry(out, "HUGE"); });
    EXPECT_TRUE(huge.ends_with("\nFFF0:  68 68 68 68 68 68 68 68 68 68 68 68 68 68 68 68   "
                               "hhhhhhhhhhhhhhhh\n0000:  68 68 68 68 68 68 68 68 68 68 68 68 68 "
                               "68 68 68   hhhhhhhhhhhhhhhh\n"))
        << huge.substr(huge.size() - 200);
}

TEST_F(ToolsTest, ScreenListingsPageEveryTwentyTwoLines) {
    WadBuilder main;
    main.kind = "IWAD";
    for (int i = 0; i < 70; i++)
        main.Add(std::string("L").append(std::to_string(i)), "");
    LoadAll(Write("M.WAD", main));
    const std::string prompt = "[Q to abort, any other key to continue]";
    const std::string wipe = "\r" + std::string(prompt.size(), ' ') + "\r";
    // The names of the listed lines, with the prompts taken out.
    auto body = [&](std::string screen) {
        // A prompt and its wipe sit between the newline of one row and the name of the next.
        // Unless both are taken out, the search for a newline followed by L would miss the first
        // row of each later page.
        for (size_t at; (at = screen.find(prompt + wipe)) != std::string::npos;)
            screen.erase(at, prompt.size() + wipe.size());
        std::string lines;
        for (size_t at = screen.find("\nL"); at != std::string::npos;
             at = screen.find("\nL", at + 1)) {
            // The name runs from after the newline to the first space: with the newline at 0 and
            // the space at 3, two characters are taken.
            lines += screen.substr(at + 1, screen.find(' ', at) - at - 1) + "\n";
        }
        return lines;
    };
    // A small q must abort just like the capital.
    TypeKeys("q");
    std::string aborted = OnScreen([] { ListMaster(stdout); });
    // The counter starts at 3, so the first page has 20 lines.
    EXPECT_TRUE(aborted.ends_with(" x00000000\n" + prompt + wipe)) << aborted;
    EXPECT_EQ(body(aborted), ListingLines(20));
    // The space passes the first prompt and Q stops at the second. The first page has 20 rows and
    // the next 23, as the counter then starts from 0, which makes 43.
    TypeKeys(" Q");
    std::string second = OnScreen([] { ListMaster(stdout); });
    EXPECT_EQ(body(second), ListingLines(43)) << "then a prompt every 23 lines";
    TypeKeys("");
    std::string all = OnScreen([] { ListMaster(stdout); });
    EXPECT_EQ(body(all), ListingLines(70)) << "the end of the input continues";
    // The WAD listing starts its counter at 5: 18 lines on the first page.
    TypeKeys("Q");
    // Both carriage returns belong to one wipe, so the aborted listing showed a single prompt.
    EXPECT_EQ(std::count(aborted.begin(), aborted.end(), '\r'), 2);
    std::string wadList18 = OnScreen([] { ListWad(stdout, wadList); });
    // The heading takes 6 lines, and 5 + 18 reaches the same 23 as 3 + 20 does in the master
    // listing. The prompt has no newline and does not add to the count.
    EXPECT_EQ(std::count(wadList18.begin(), wadList18.end(), '\n'), 6 + 18) << wadList18;
}

TEST_F(ToolsTest, ScreenDumpPromptsWithThePercentageAndCanSkipOrAbort) {
    WadBuilder main = MainFixture();
    // Each BLOB is 40 lines of 16 bytes. MID stands between them, so skipping the first must lead
    // on to the next entry of that name, not just to the next entry.
    main.Add("BLOB", std::string(40 * 16, 'b'))
        .Add("MID", "m")
        .Add("BLOB", std::string(40 * 16, 'c'));
    LoadAll(Write("M.WAD", main));
    const std::string percentPrompt =
        "[45% - Q to abort, S to skip this entry, any other key to continue]";
    // The wipe is 68 blanks wide, one more than the 67 characters of this prompt.
    const std::string wipe = "\r" + std::string(68, ' ') + "\r";
    TypeKeys("s");
    std::string skipped = OnScreen([] { DumpEntry(stdout, "BLOB"); });
    // 18 lines of 16 bytes (counter from 5) of 640: 288 bytes, 45 %.
    std::string afterPrompt = percentPrompt + wipe + "Contents of entry BLOB (size = 640 bytes):\n";
    EXPECT_NE(skipped.find(afterPrompt), std::string::npos) << skipped.substr(0, 1600);
    auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            n++;
        return n;
    };
    EXPECT_EQ(count(skipped, std::string(16, 'b') + "\n"), 18)
        << "the first entry stops at the prompt";
    // The s was the only key, so a prompt within the second entry meets the end of the input,
    // which counts as continuing.
    EXPECT_EQ(count(skipped, std::string(16, 'c') + "\n"), 40);
    // Hex 0270 is 624 = 39 * 16, the offset of the last of the 40 lines, and 63 is the letter c.
    EXPECT_NE(skipped.find("0270:  63"), std::string::npos) << "the second entry is dumped whole";
    TypeKeys("Q");
    std::string aborted = OnScreen([] { DumpEntry(stdout, "BLOB"); });
    EXPECT_TRUE(aborted.ends_with(percentPrompt + wipe)) << aborted.substr(aborted.size() - 200);
    // The first heading is shorter than 50 characters. Searching from there passes over it and
    // would find only that of a second entry.
    EXPECT_EQ(aborted.find("size = 640 bytes):\n", 50), std::string::npos);
}

TEST_F(ToolsTest, BuiltMainWadHoldsEveryMasterEntryWithItsBytes) {
    // Large entries between small ones: copies that bypass the streams must leave them in place.
    std::string big(200000, '\0');
    // The pattern repeats every 253 bytes, which has no factor in common with a power of two. A
    // block put down one or more such block sizes away from its place would therefore show.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = char(i % 253);
    const char* main = Write("M.WAD", MainFixture());
    // PLAYPAL replaces an entry of the main WAD and the other four names are new. BIG2 starts 1000
    // bytes into the pattern, so it cannot be mistaken for BIG1.
    LoadAll(main, {Write("P.WAD", Patch({{"PLAYPAL", "patched"},
                                         {"NEWONE", "n"},
                                         {"BIG1", big},
                                         {"SMALL", "s"},
                                         {"BIG2", big.substr(1000)}}))});
    std::string target = dir + "/NEW.WAD";
    // With false the whole master directory is built; with true, as in the next test, only what
    // came from patches.
    std::string printed = OnScreen([&] { BuildWad(target.c_str(), false); });
    EXPECT_TRUE(printed.starts_with("Building a new Main Wad file \"" + target +
                                    "\" (size approx 10000K)\n"))
        << printed;
    EXPECT_NE(printed.find("Outputting directory 0000...\r"), std::string::npos);
    // The 28 blanks cover the text "Outputting directory 0000...", which is 28 characters long.
    EXPECT_TRUE(printed.ends_with(std::string(28, ' ') + "\r"));
    std::string built = ReadFileBytes(target);
    EXPECT_EQ(built.substr(0, 4), "IWAD");
    std::vector<std::pair<std::string, std::string>> expected;
    for (const std::string& item : MasterContents()) {
        size_t open = item.find('<'), equals = item.find(">=");
        expected.emplace_back(item.substr(0, open), item.substr(equals + 2));
    }
    // The main WAD has two levels of 11 entries plus PLAYPAL and COLORMAP, 24 in all, and the
    // patch adds four. The directory is thus the last 28 * 16 bytes of the file.
    EXPECT_EQ(WadEntries(built), expected);
    // Markers keep start 0; the data follows the header in master order.
    EXPECT_EQ(built.substr(built.size() - 28 * 16, 8), Le32(0) + Le32(0));
    // The MAP01 marker takes up no data, so the first bytes after the 12-byte header are those of
    // THINGS.
    EXPECT_EQ(built.substr(12, 9), "m1:THINGS");
    // With an empty folder the loop below would pass without having checked anything.
    EXPECT_EQ(std::filesystem::directory_iterator(dir) != std::filesystem::directory_iterator(),
              true);
    for (auto& file : std::filesystem::directory_iterator(dir))
        EXPECT_FALSE(file.path().filename().string().starts_with(".mav2-"))
            << "no temporary file is left";
}

TEST_F(ToolsTest, BuiltPatchWadHoldsOnlyPatchEntriesOnceInMasterOrder) {
    const char* main = Write("M.WAD", MainFixture());
    WadBuilder level;
    AddLevel(level, "MAP05", "p5");
    const char* first = Write("A.WAD", level.Add("PLAYPAL", "a").Add("EXTRA", "e"));
    const char* second = Write("B.WAD", Patch({{"PLAYPAL", "b"}, {"MAP05", ""}}));
    // The order matters: B.WAD is loaded last, so its PLAYPAL wins over the one from A.WAD. Its
    // second MAP05 marker must not lead to a second MAP05 in the result.
    LoadAll(main, {first, second});
    std::string target = dir + "/G.WAD";
    std::string printed = OnScreen([&] { BuildWad(target.c_str(), true); });
    EXPECT_TRUE(printed.starts_with("Building a compound Patch Wad file \"" + target + "\".\n"));
    std::string built = ReadFileBytes(target);
    EXPECT_EQ(built.substr(0, 4), "PWAD");
    // MAP01 has entries of the same names, but the patch applies to those behind the MAP05 marker,
    // so nothing of MAP01 is written. PLAYPAL keeps its place after the levels, COLORMAP is left
    // out as unpatched, and EXTRA, a new name, comes last.
    std::vector<std::pair<std::string, std::string>> expected = {{"MAP05", ""}};
    for (const char* name : kLevelEntries)
        expected.emplace_back(name, "p5:" + std::string(name));
    expected.emplace_back("PLAYPAL", "b");
    expected.emplace_back("EXTRA", "e");
    EXPECT_EQ(WadEntries(built), expected);
}

TEST_F(ToolsTest, SingleEntryFilesHaveTheOneEntryLayout) {
    WadBuilder main = MainFixture();
    main.Add("LONGNAME", "12345");
    LoadAll(Write("M.WAD", main));
    // The directory comes straight after the header here, at 12, and the data after its one
    // 16-byte record, at 12 + 16 = 28. WadBuilder puts the directory last instead, so its output
    // could not serve as the expected bytes.
    auto oneEntry = [](const std::string& name, const std::string& data) {
        std::string padded = name;
        padded.resize(8, '\0');
        return "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(int64_t(data.size())) + padded + data;
    };
    EXPECT_EQ(WrittenBy([](WadWriter* out) { SaveEntryAsWad(out, "things"); }),
              oneEntry("THINGS", "m1:THINGS"))
        << "the first entry of that name, found ignoring case";
    EXPECT_EQ(WrittenBy([](WadWriter* out) { SaveEntryAsWad(out, "LONGNAME"); }),
              oneEntry("LONGNAME", "12345"));
    // A marker has no data, which leaves just the header and one directory record.
    EXPECT_EQ(WrittenBy([](WadWriter* out) { SaveEntryAsWad(out, "MAP01"); }).size(), 28u);
    // Extracting writes the bare data, without a WAD header around it.
    EXPECT_EQ(WrittenBy([](WadWriter* out) { ExtractEntry(out, "PLAYPAL"); }), "main palette");
    std::string complaint;
    EXPECT_EQ(WrittenBy([&](WadWriter* out) {
                  complaint = OnScreen([out] { ExtractEntry(out, "NOSUCH"); });
              }),
              "");
    EXPECT_EQ(complaint, "[Entry not in master directory]\n");

    // 70000 bytes do not fit a 16-bit count, so a size or position cut to 16 bits would show.
    std::string raw(70000, '\0');
    for (size_t i = 0; i < raw.size(); i++)
        raw[i] = char(i % 251);
    struct {
        std::string name, data;
        std::string expected;
    } inserts[] = {
        {"MYLUMP", raw, oneEntry("MYLUMP", raw)},
        {"EMPTY", "", oneEntry("EMPTY", "")},
        {"NINECHARS", "x", oneEntry("NINECHAR", "x")},
    };
    // A name of more than eight characters is cut, not refused: NINECHARS is stored as NINECHAR,
    // with no room for a closing zero.
    for (auto& insert : inserts) {
        SCOPED_TRACE(insert.name);
        WriteFileBytes(dir + "/raw", insert.data);
        FILE* rawFile = fopen((dir + "/raw").c_str(), "rb");
        EXPECT_EQ(
            WrittenBy([&](WadWriter* out) { InsertRawFile(out, rawFile, insert.name.c_str()); }),
            insert.expected);
        // The file stays with the caller: the test opened it and closes it after the insert.
        fclose(rawFile);
    }
}

TEST_F(ToolsTest, FileErrorsAreFatal) {
    LoadAll(Write("M.WAD", MainFixture()));
    std::string missingFolder = dir + "/no/such/folder/NEW.WAD";
    EXPECT_FATAL(BuildWad(missingFolder.c_str(), false), "unable to open file \".*NEW.WAD\"");
    // A write that fails is told by the writer's end, for the caller to report.
    auto full = std::make_unique<WadWriter>();
    // Opening /dev/full works on Linux, but writes to it fail with ENOSPC, so the begin has to
    // succeed.
    ASSERT_TRUE(BeginWadOutput(full.get(), "/dev/full"));
    ExtractEntry(full.get(), "PLAYPAL");
    // The palette text is short and may still be in a buffer after the extract. Only the result of
    // the finish tells whether it was written.
    EXPECT_FALSE(FinishWadOutput(full.get()));
    EXPECT_EQ(WadWriteError(full.get()), ENOSPC);
}

TEST_F(ToolsTest, FailedBuildLeavesTheOldFileAndNoTemporary) {
    std::string bytes = MainFixture().Bytes();
    // The last entry, COLORMAP, claims data far beyond the end of the file.
    bytes.replace(bytes.size() - 16, 8, Le32(100) + Le32(1 << 20));
    // Loading succeeds in spite of the wrong size; the error appears only when the build reads the
    // data.
    LoadAll(WriteBytes("M.WAD", bytes));
    std::string target = dir + "/NEW.WAD";
    WriteFileBytes(target, "the old build");
    // COLORMAP is the last entry, so the build fails after others have been copied. The half-made
    // output must go, and the old target must not have been touched.
    EXPECT_FATAL(BuildWad(target.c_str(), false), "error reading from file");
    EXPECT_EQ(ReadFileBytes(target), "the old build");
    for (auto& file : std::filesystem::directory_iterator(dir))
        EXPECT_FALSE(file.path().filename().string().starts_with(".mav2-")) << file.path();
}
