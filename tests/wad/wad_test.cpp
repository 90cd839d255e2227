// Opening WAD files and building the master directory: merging, dropping, and bad input.
#include <dirent.h>

#include <cstring>

#include "support/program.h"
#include "wad/wad_fixture.h"

namespace {

// Gives the eleven items one level takes up in MasterContents(): the marker with no data, then the
// ten entries with the data AddLevel() writes. LevelContents("MAP05", "P.WAD", "p5") starts with
// "MAP05<P.WAD>=" and goes on with "THINGS<P.WAD>=p5:THINGS".
std::vector<std::string> LevelContents(const std::string& marker, const std::string& file,
                                       const std::string& tag) {
    std::vector<std::string> items{marker + "<" + file + ">="};
    for (const char* name : kLevelEntries)
        items.push_back(std::string(name) + "<" + file + ">=" + tag + ":" + name);
    return items;
}

// Joins the groups in the order given, so an expected directory can be spelled level by level. The
// order matters, as the tests compare whole vectors with MasterContents().
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Counts the entries of /proc/self/fd, passing over "." and "..". The descriptor that opendir()
// itself holds is counted too, so a result is one too high and only the difference between two
// calls means anything.
int OpenDescriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (dirent* entry = readdir(dir))
        count += entry->d_name[0] != '.';
    closedir(dir);
    return count;
}

} // namespace

TEST_F(WadTest, MainWadBecomesTheMasterDirectoryInFileOrder) {
    const char* main = Write("MAIN.WAD", MainFixture());
    std::string printed = LoadAll(main);
    EXPECT_EQ(printed, "\nLoading main WAD file: " + std::string(main) + "...\n");
    EXPECT_EQ(MasterContents(),
              Concat({LevelContents("MAP01", "MAIN.WAD", "m1"),
                      LevelContents("MAP05", "MAIN.WAD", "m5"),
                      {"PLAYPAL<MAIN.WAD>=main palette", "COLORMAP<MAIN.WAD>=main colormap"}}));
    ASSERT_NE(wadList, nullptr);
    EXPECT_EQ(wadList->next, nullptr);
    // The explicit length compares just the four characters of the kind, without relying on a
    // terminating zero.
    EXPECT_EQ(std::string(wadList->kind, 4), "IWAD");
    // Two levels of eleven entries each (a marker and ten more) and two single ones: 2 * 11 + 2 =
    // 24. Counted from 0, PLAYPAL is therefore item 22 and COLORMAP item 23, which later tests
    // rely on.
    EXPECT_EQ(wadList->entryCount, 24);
}

TEST_F(WadTest, FindEntryStartsWhereItIsToldAndComparesEightCharacters) {
    WadBuilder wad = MainFixture();
    // These two names differ only in their eighth character, so a comparison that stopped at seven
    // could not tell them apart.
    wad.Add("LONGNAME", "8").Add("LONGNAMX", "x");
    LoadAll(Write("MAIN.WAD", wad));
    MasterEntry* map05 = FindEntry(masterDirectory, "MAP05");
    ASSERT_NE(map05, nullptr);
    // The search begins at the MAP05 marker and so passes over the THINGS of MAP01, which stands
    // earlier in the directory.
    MasterEntry* things = FindEntry(map05, "THINGS");
    ASSERT_NE(things, nullptr);
    std::string data(size_t(things->entry.size), '\0');
    // WadRead() takes no position, so the seek has to come first.
    WadSeek(things->wad, things->entry.start);
    WadRead(things->wad, data.data(), things->entry.size);
    EXPECT_EQ(data, "m5:THINGS") << "a level's entries are found from its marker";
    // From the head of the list the first THINGS is the one right behind the MAP01 marker, which
    // is the second entry of the directory.
    EXPECT_EQ(FindEntry(masterDirectory, "THINGS")->entry.start,
              masterDirectory->next->entry.start);
    EXPECT_EQ(FindEntry(masterDirectory, "LONGNAMEZZ"), FindEntry(masterDirectory, "LONGNAME"))
        << "names are compared over 8 characters at most";
    EXPECT_EQ(FindEntry(masterDirectory, "things"), nullptr) << "comparison is case-sensitive";
    // A mere prefix of MAP01 and MAP05 must not match: the end of the shorter name counts as a
    // difference.
    EXPECT_EQ(FindEntry(masterDirectory, "MAP0"), nullptr);
}

// One patch WAD merged into MainFixture(): what it prints and the master directory afterwards.
struct MergeCase {
    // Shown by SCOPED_TRACE when a check fails, to tell which case of the loop it was.
    const char* title;
    WadBuilder patch;
    std::string printed; // after the "Loading patch WAD file" line
    std::vector<std::string> master;
};

// Builds a patch WAD from name and data pairs, kept in order. The kind stays at the builder's
// default, which loads as a patch; the main WADs built in this file set "IWAD" themselves.
WadBuilder Patch(std::vector<std::pair<std::string, std::string>> entries) {
    WadBuilder wad;
    for (auto& [name, data] : entries)
        wad.Add(name, data);
    return wad;
}

// AddLevel() returns a reference to the local builder; returning by value copies it out before the
// local one is destroyed.
WadBuilder PatchLevel(const std::string& marker, const std::string& tag) {
    WadBuilder wad;
    return AddLevel(wad, marker, tag);
}

TEST_F(WadTest, PatchWadsReplaceOrAddEntries) {
    const std::vector<std::string> map01 = LevelContents("MAP01", "MAIN.WAD", "m1");
    const std::vector<std::string> map05 = LevelContents("MAP05", "MAIN.WAD", "m5");
    const std::vector<std::string> tail = {"PLAYPAL<MAIN.WAD>=main palette",
                                           "COLORMAP<MAIN.WAD>=main colormap"};
    // Each case lists the whole directory, so it also proves that nothing else moved. In the MAP33
    // case THINGS and LINEDEFS belong to the new marker: they go to the end with it and print no
    // line, while PLAYPAL ends the group and is updated in place. In the case that ends inside a
    // level, map01.begin() + 2 skips the marker and THINGS, and the other nine entries still come
    // from MAIN.WAD.
    MergeCase cases[] = {
        {"a level replaces the master level as a group and prints one line",
         PatchLevel("MAP05", "p5"), "   [Updating level MAP05]\n",
         Concat({map01, LevelContents("MAP05", "P.WAD", "p5"), tail})},
        {"a single known entry is updated", Patch({{"PLAYPAL", "patch palette"}}),
         "   [Updating entry PLAYPAL]\n",
         Concat({map01, map05, {"PLAYPAL<P.WAD>=patch palette", tail[1]}})},
        {"a new entry goes at the end", Patch({{"MYLUMP", "mine"}, {"COLORMAP", "cm"}}),
         "   [Adding new entry MYLUMP]\n   [Updating entry COLORMAP]\n",
         Concat({map01, map05, {tail[0], "COLORMAP<P.WAD>=cm", "MYLUMP<P.WAD>=mine"}})},
        {"a level the main WAD lacks is added whole, leaving MAP01's entries alone",
         Patch({{"MAP33", ""}, {"THINGS", "n:T"}, {"LINEDEFS", "n:L"}, {"PLAYPAL", "pp"}}),
         "   [Adding new entry MAP33]\n   [Updating entry PLAYPAL]\n",
         Concat({map01,
                 map05,
                 {"PLAYPAL<P.WAD>=pp", tail[1], "MAP33<P.WAD>=", "THINGS<P.WAD>=n:T",
                  "LINEDEFS<P.WAD>=n:L"}})},
        {"a patch that ends inside a level group replaces only what it has",
         Patch({{"MAP01", ""}, {"THINGS", "t"}}), "   [Updating level MAP01]\n",
         Concat({{"MAP01<P.WAD>=", "THINGS<P.WAD>=t"},
                 std::vector<std::string>(map01.begin() + 2, map01.end()),
                 map05,
                 tail})},
        {"a marker-like name longer than five characters is an ordinary entry",
         Patch({{"MAP01X", "x"}}), "   [Adding new entry MAP01X]\n",
         Concat({map01, map05, tail, {"MAP01X<P.WAD>=x"}})},
    };
    for (MergeCase& c : cases) {
        SCOPED_TRACE(c.title);
        // SetUp() runs once per test, not per case, so without this a case would start with the
        // WADs of the one before.
        CloseAllWads();
        const char* main = Write("MAIN.WAD", MainFixture());
        const char* patch = Write("P.WAD", c.patch);
        std::string printed = LoadAll(main, {patch});
        EXPECT_EQ(printed, "\nLoading main WAD file: " + std::string(main) +
                               "...\nLoading patch WAD file: " + patch + "...\n" + c.printed);
        EXPECT_EQ(MasterContents(), c.master);
    }
}

TEST_F(WadTest, LaterPatchWinsAndUnusedWadsAreClosed) {
    const char* main = Write("MAIN.WAD", MainFixture());
    const char* first = Write("FIRST.WAD", Patch({{"PLAYPAL", "first"}}));
    const char* second = Write("SECOND.WAD", Patch({{"PLAYPAL", "second"}}));
    const char* third = Write("THIRD.WAD", Patch({{"COLORMAP", "third"}}));
    // Taken before loading, so that the later difference counts only the WAD streams.
    int before = OpenDescriptors();
    LoadAll(main, {first, second, third});
    std::vector<std::string> files;
    for (WadFile* wad = wadList; wad; wad = wad->next)
        files.push_back(BaseName(wad->fileName));
    EXPECT_EQ(files, (std::vector<std::string>{"MAIN.WAD", "SECOND.WAD", "THIRD.WAD"}));
    // Four files are opened, but SECOND.WAD replaces the only entry of FIRST.WAD. No entry refers
    // to that file any more, which leaves three streams.
    EXPECT_EQ(OpenDescriptors(), before + 3) << "the dropped file's stream is closed";
    EXPECT_EQ(MasterContents().back(), "COLORMAP<THIRD.WAD>=third");
    EXPECT_EQ(MasterContents()[22], "PLAYPAL<SECOND.WAD>=second");
}

TEST_F(WadTest, MainWadStaysFirstEvenWhenEveryEntryIsReplaced) {
    WadBuilder mainWad;
    mainWad.kind = "IWAD";
    mainWad.Add("MAP01").Add("PLAYPAL", "p");
    const char* main = Write("MAIN.WAD", mainWad);
    // The patch replaces both entries, so the master directory no longer refers to the main WAD.
    // It must still keep its place at the head of wadList.
    const char* patch = Write("ALL.WAD", Patch({{"MAP01", ""}, {"PLAYPAL", "q"}}));
    LoadAll(main, {patch});
    ASSERT_NE(wadList, nullptr);
    EXPECT_EQ(BaseName(wadList->fileName), "MAIN.WAD");
    ASSERT_NE(wadList->next, nullptr);
    EXPECT_EQ(BaseName(wadList->next->fileName), "ALL.WAD");
}

TEST_F(WadTest, ReadingTheSamePatchAgainReusesItsRecordAndStream) {
    const char* main = Write("MAIN.WAD", MainFixture());
    const char* patch = Write("P.WAD", Patch({{"PLAYPAL", "one"}}));
    LoadAll(main, {patch});
    WadFile* record = wadList->next;
    int before = OpenDescriptors();
    // Overwrites the file under the same path, so the second load has to read the new directory:
    // one changed entry and one that was not there before.
    Write("P.WAD", Patch({{"PLAYPAL", "two"}, {"EXTRA", "e"}}));
    testing::internal::CaptureStdout();
    // Called directly because LoadAll() would load the main WAD again; here the patch is merged
    // into the directory that already exists.
    LoadPatchWad(patch);
    DropUnusedWads();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Loading patch WAD file: " + std::string(patch) +
                  "...\n   [Updating entry PLAYPAL]\n   [Adding new entry EXTRA]\n");
    // Compares pointers: the same record must be filled again, not a new one with an equal name.
    EXPECT_EQ(wadList->next, record);
    EXPECT_EQ(record->next, nullptr);
    EXPECT_EQ(OpenDescriptors(), before) << "the earlier stream was closed";
    EXPECT_EQ(MasterContents()[22], "PLAYPAL<P.WAD>=two");
    EXPECT_EQ(MasterContents().back(), "EXTRA<P.WAD>=e");
}

TEST_F(WadTest, MissingPatchWadIsOnlyAWarning) {
    const char* main = Write("MAIN.WAD", MainFixture());
    // Never written to the folder, so opening it has to fail.
    std::string missing = dir + "/NOPE.WAD";
    std::string printed = LoadAll(main, {missing.c_str()});
    EXPECT_NE(
        printed.find("Warning: patch WAD file \"" + missing + "\" doesn't exist.  Ignored.\n"),
        std::string::npos)
        << printed;
    EXPECT_EQ(wadList->next, nullptr);
}

TEST_F(WadTest, DirectoriesAndReadsBeyondTheOldSizeLimitsWork) {
    WadBuilder wad = MainFixture();
    // The names run from E0 to E4999, so they are unique and stay within eight characters.
    for (int i = 0; i < 5000; i++)
        wad.Add(std::string("E").append(std::to_string(i)), "");
    std::string big(100000, '\0');
    // The pattern goes 0, 7, 14 and so on, wrapping from 252 to 3 at i = 37. The buffer read into
    // starts out as zeros, so a read that stopped early would show.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = char(i * 7);
    wad.Add("BIG", big);
    LoadAll(Write("MAIN.WAD", wad));
    EXPECT_EQ(wadList->entryCount, 24 + 5000 + 1);
    MasterEntry* entry = FindEntry(masterDirectory, "BIG");
    ASSERT_NE(entry, nullptr);
    std::string data(big.size(), '\0');
    WadSeek(entry->wad, entry->entry.start);
    WadRead(entry->wad, data.data(), int32_t(data.size()));
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing two strings of 100,000
    // bytes.
    EXPECT_TRUE(data == big) << "one read of 100,000 bytes";
}

// Files that cannot be read as WADs end the program with the WAD reader's messages.
struct BadWadCase {
    const char* title;
    std::string bytes;
    bool asPatch;
    const char* message; // regex
};

// Makes the 12 bytes of a WAD header: four characters of kind, the entry count and the directory
// offset. An offset of 12 thus puts the directory right behind the header.
std::string Header(const std::string& kind, int64_t count, int64_t offset) {
    return kind + Le32(count) + Le32(offset);
}

TEST_F(WadTest, BadFilesAreFatalWithTheirMessages) {
    std::string mainBytes = MainFixture().Bytes();
    // The sizes decide the directory cases. Two entries of 16 bytes from offset 12 would end at
    // 44, but that file has only 12 + 20 = 32 bytes. In the truncated main WAD the directory comes
    // last, so the missing byte belongs to its final entry. The negative offset is fatal even with
    // no entries to read.
    BadWadCase cases[] = {
        {"empty file", "", false, "error reading from \".*BAD.WAD\""},
        {"truncated header", "IWAD\x01\0", false, "error reading from \".*BAD.WAD\""},
        {"unknown kind", Header("ZWAD", 0, 12), false, "\".*BAD.WAD\" is not a valid WAD file"},
        {"lower-case kind", Header("iwad", 0, 12), false, "is not a valid WAD file"},
        {"patch as main", Header("PWAD", 0, 12), false, "\".*BAD.WAD\" is not the main WAD file"},
        {"main as patch", Header("IWAD", 0, 12), true, "\".*BAD.WAD\" is not a patch WAD file"},
        {"negative entry count", Header("IWAD", -1, 12), false, "error reading from"},
        {"huge entry count", Header("IWAD", 0x7FFFFFFF, 12), false, "error reading from"},
        {"directory past the end", Header("IWAD", 1, 4096) + std::string(16, 'x'), false,
         "error reading from"},
        {"directory partly past the end", Header("IWAD", 2, 12) + std::string(20, 'x'), false,
         "error reading from"},
        {"negative directory offset", Header("IWAD", 0, -16), false, "error reading from"},
        {"truncated main WAD", mainBytes.substr(0, mainBytes.size() - 1), false,
         "error reading from"},
    };
    const char* main = Write("MAIN.WAD", MainFixture());
    for (const BadWadCase& c : cases) {
        SCOPED_TRACE(c.title);
        const char* bad = WriteBytes("BAD.WAD", c.bytes);
        // A bad patch needs a good main WAD before it, so that the failure comes from the patch; a
        // bad main WAD is loaded alone.
        if (c.asPatch) {
            EXPECT_FATAL(Load(main, {bad}), c.message);
        } else {
            EXPECT_FATAL(Load(bad), c.message);
        }
    }
    // A missing main WAD ends the program, unlike a missing patch WAD, which only prints a
    // warning.
    EXPECT_FATAL(Load(Keep(dir + "/ABSENT.WAD")), "error opening \".*ABSENT.WAD\"");
}

TEST_F(WadTest, LevelGroupThatDiffersFromTheMasterIsFatalNamingTheEntry) {
    const char* main = Write("MAIN.WAD", MainFixture());
    // A patch level may stop early, but it may not skip an entry the master level has. SIDEDEFS
    // stands between LINEDEFS and VERTEXES in the game's order, so the mismatch shows at VERTEXES.
    const char* patch = Write(
        "P.WAD", Patch({{"MAP05", ""}, {"THINGS", "t"}, {"LINEDEFS", "l"}, {"VERTEXES", "v"}}));
    EXPECT_FATAL(Load(main, {patch}),
                 "P.WAD\" is not an understandable PWAD file \\(error with VERTEXES\\)");
    // At the end of the master directory: the patch's group lacks an entry the master has.
    WadBuilder shortMain;
    shortMain.kind = "IWAD";
    shortMain.Add("MAP01").Add("THINGS", "t");
    const char* shortWad = Write("SHORT.WAD", shortMain);
    const char* lacking = Write("L.WAD", Patch({{"MAP01", ""}, {"LINEDEFS", "l"}}));
    EXPECT_FATAL(Load(shortWad, {lacking}), "\\(error with LINEDEFS\\)");
}

TEST_F(WadTest, APatchLevelBringsTheEntriesTheMasterLevelLacks) {
    // Levels written by other tools may lack entries; a patch level (a saved one has all ten)
    // fills them in where they belong in the game's order.
    struct Case {
        const char* what;
        WadBuilder main;
        std::vector<std::string> master; // after the patch with all ten entries
    };
    // Builds a main WAD whose MAP01 has only the given entries. With more set, a MAP02 with its
    // own THINGS follows, which shows that filling in MAP01 stops at the next marker and leaves
    // that THINGS alone.
    auto MainWith = [](std::vector<std::string> names, bool more) {
        WadBuilder wad;
        wad.kind = "IWAD";
        wad.Add("MAP01");
        for (const std::string& name : names)
            wad.Add(name, "m:" + name);
        if (more) wad.Add("MAP02").Add("THINGS", "m2:THINGS");
        return wad;
    };
    std::vector<std::string> all(kLevelEntries, kLevelEntries + 10);
    std::vector<std::string> noReject = all, noThings = all;
    std::erase(noReject, "REJECT");
    std::erase(noThings, "THINGS");
    const std::vector<std::string> patched = LevelContents("MAP01", "P.WAD", "p");
    const std::vector<std::string> map02 = {"MAP02<SHORT.WAD>=", "THINGS<SHORT.WAD>=m2:THINGS"};
    // The expected MAP01 is the same in each case, because the patch has all ten entries: whatever
    // the main WAD had is replaced and the rest is inserted. The case without MAP02 covers
    // inserting at the very end of the list.
    Case cases[] = {
        {"no REJECT, another level after it", MainWith(noReject, true), Concat({patched, map02})},
        {"no THINGS", MainWith(noThings, true), Concat({patched, map02})},
        {"only THINGS, at the end of the directory", MainWith({"THINGS"}, false), patched},
        {"no entries at all", MainWith({}, true), Concat({patched, map02})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllWads();
        const char* main = Write("SHORT.WAD", c.main);
        const char* patch = Write("P.WAD", PatchLevel("MAP01", "p"));
        std::string printed = LoadAll(main, {patch});
        EXPECT_NE(printed.find("   [Updating level MAP01]\n"), std::string::npos) << printed;
        EXPECT_EQ(MasterContents(), c.master);
        // A second patch after it finds the whole level.
        const char* again = Write("Q.WAD", PatchLevel("MAP01", "q"));
        // The captured text is thrown away; this only keeps it out of the test's output.
        testing::internal::CaptureStdout();
        LoadPatchWad(again);
        testing::internal::GetCapturedStdout();
        std::vector<std::string> expected = LevelContents("MAP01", "Q.WAD", "q");
        // The first 11 items are the MAP01 group, now replaced by Q.WAD's. What remains is the two
        // items of MAP02, or nothing in the case without it.
        expected.insert(expected.end(), c.master.begin() + 11, c.master.end());
        EXPECT_EQ(MasterContents(), expected);
    }
}

TEST_F(WadTest, EntryDataPastTheEndFailsOnlyWhenRead) {
    std::string bytes = MainFixture().Bytes();
    // Point the PLAYPAL entry (number 22) far beyond the end of the file.
    size_t directory = bytes.size() - 24 * 16;
    // The first four bytes of a directory entry hold the start of its data. The size is left as it
    // was, so only the position is wrong.
    bytes.replace(directory + 22 * 16, 4, Le32(1 << 30));
    const char* main = WriteBytes("MAIN.WAD", bytes);
    // Loading must succeed, since it reads the directory but not the data of the entries.
    LoadAll(main);
    MasterEntry* entry = FindEntry(masterDirectory, "PLAYPAL");
    ASSERT_NE(entry, nullptr);
    // Large enough for the 12 bytes of "main palette", the size PLAYPAL still states.
    char buffer[16];
    EXPECT_FATAL(
        {
            WadSeek(entry->wad, entry->entry.start);
            WadRead(entry->wad, buffer, entry->entry.size);
        },
        "error reading from \".*MAIN.WAD\"");
    // Negative positions and sizes end the program with the same message as a read past the end.
    EXPECT_FATAL(WadSeek(entry->wad, -1), "error reading from");
    EXPECT_FATAL(WadRead(entry->wad, buffer, -1), "error reading from");
}
