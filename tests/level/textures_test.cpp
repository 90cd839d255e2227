// Wall texture and flat name lists from the master directory, sorted byte-wise.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "level/textures.h"
#include "support/level_wad.h"
#include "wad/wad.h"

namespace {

// A TEXTURE1 entry: count, offsets, then one short definition per name (name and a few bytes).
std::string Texture1Bytes(const std::vector<std::string>& names) {
    std::string header = Le32(int64_t(names.size())), definitions;
    // Offsets count from the start of the entry, so the first definition follows the count and one
    // offset per name. With two names the offsets are 4 + 8 = 12 and, a definition being 16 bytes
    // long, 28.
    int64_t offset = 4 + 4 * int64_t(names.size());
    for (const std::string& name : names) {
        // The size is taken before this name's definition is appended, so it is where that
        // definition will begin.
        header += Le32(offset + int64_t(definitions.size()));
        // The name field is exactly eight bytes: longer names are cut and shorter ones padded with
        // zeros. "BIGDOOR1" fills it and leaves no terminating zero, so a reader has to stop at
        // eight.
        std::string field = name.substr(0, 8);
        field.resize(8, '\0');
        definitions += field + Le32(0) + Le16(64) + Le16(128);
    }
    return header + definitions;
}

// Copies the names into strings of its own, so the result can be compared whole and does not
// depend on the lists staying allocated. A null list with count 0 gives an empty vector.
std::vector<std::string> List(char** names, int16_t count) {
    return std::vector<std::string>(names, names + count);
}

class TextureNamesTest : public ::testing::Test {
  protected:
    // The lists and the open WADs are global and would leak into the next test. Some tests free a
    // list in their body as well, so both free functions must accept a list that is already empty.
    void TearDown() override {
        FreeWallTextureNames();
        FreeFlatNames();
        CloseAllWads();
    }
    // The builder is taken by value, so setting its kind leaves the caller's copy unchanged.
    void Open(WadBuilder wad) {
        wad.kind = "IWAD";
        OpenOnlyWad(wad.WriteTo(dir + "/main.wad"));
    }
    // Loads both lists and returns what they printed.
    std::string LoadBoth() {
        ::testing::internal::CaptureStdout();
        // Both loads run inside one capture, because googletest allows only one capture of stdout
        // at a time. A caller must therefore not have a capture of its own open.
        LoadWallTextureNames();
        LoadFlatNames();
        return ::testing::internal::GetCapturedStdout();
    }
    std::string dir = MakeTempDir();
};

} // namespace

TEST_F(TextureNamesTest, WallTexturesAreSortedWithTheNoTextureName) {
    WadBuilder wad;
    // The names are given out of order and cover the byte order: '-' comes before the digits and
    // the digits before the letters. Five definitions make six names, as "-" is added without
    // being in the entry.
    wad.Add("TEXTURE1", Texture1Bytes({"ZZZ", "AAA", "MMM", "BIGDOOR1", "1STEP"}));
    Open(wad);
    std::string printed = LoadBoth();
    EXPECT_NE(printed.find("Reading wall texture names\n"), std::string::npos) << printed;
    EXPECT_EQ(List(wallTextures, wallTextureCount),
              (std::vector<std::string>{"-", "1STEP", "AAA", "BIGDOOR1", "MMM", "ZZZ"}));
    // Freed here, ahead of TearDown, to check that the count and the pointer are both reset.
    FreeWallTextureNames();
    EXPECT_EQ(wallTextureCount, 0);
    EXPECT_EQ(wallTextures, nullptr);
}

// Only entries between the markers of F1 or F2 count. OUTSIDE lies between the two groups and
// AFTER behind them, so neither is listed, although OUTSIDE is still within F_START and F_END. The
// four names left are sorted across both groups, which puts F2's CEIL1_1 first.
TEST_F(TextureNamesTest, FlatsOfBothGroupsFormOneSortedList) {
    WadBuilder wad;
    wad.Add("F_START")
        .Add("F1_START")
        .Add("NUKAGE1", "x")
        .Add("FLOOR0_1", "x")
        .Add("F1_END")
        .Add("OUTSIDE", "x")
        .Add("F2_START")
        .Add("CEIL1_1", "x")
        .Add("FLAT5_40", "x")
        .Add("F2_END")
        .Add("F_END")
        .Add("AFTER", "x");
    Open(wad);
    std::string printed = LoadBoth();
    EXPECT_NE(printed.find("Reading floor/ceiling texture names\n"), std::string::npos) << printed;
    EXPECT_EQ(List(flatNames, flatCount),
              (std::vector<std::string>{"CEIL1_1", "FLAT5_40", "FLOOR0_1", "NUKAGE1"}));
    FreeFlatNames();
    EXPECT_EQ(flatCount, 0);
    EXPECT_EQ(flatNames, nullptr);
}

TEST_F(TextureNamesTest, AGroupWithoutItsEndMarkerRunsToTheEndOfTheDirectory) {
    WadBuilder wad;
    // F2_START comes first so that its unended group runs over F1_START, which is then taken for a
    // flat like any other entry. That gives three names from F2 and two from F1, and duplicates
    // are kept.
    wad.Add("F2_START").Add("F1_START").Add("ZZZ", "x").Add("AAA", "x");
    Open(wad);
    LoadBoth();
    // F2's group holds F1_START and both flats; F1's group holds both flats again.
    EXPECT_EQ(List(flatNames, flatCount),
              (std::vector<std::string>{"AAA", "AAA", "F1_START", "ZZZ", "ZZZ"}));
}

TEST_F(TextureNamesTest, MissingEntriesGiveEmptyListsAndSayWhy) {
    WadBuilder wad;
    // An unrelated entry gives the directory something to hold while all three looked-up names are
    // missing.
    wad.Add("PLAYPAL", "x");
    Open(wad);
    std::string printed = LoadBoth();
    EXPECT_EQ(wallTextureCount, 0);
    // Without a TEXTURE1 entry the list is null and lacks even "-". An entry that is present but
    // yields no names gives a list of just "-", as the tests below show.
    EXPECT_EQ(wallTextures, nullptr);
    EXPECT_EQ(flatCount, 0);
    EXPECT_EQ(flatNames, nullptr);
    for (const char* line : {"No \"TEXTURE1\" entry in the WAD files: the wall texture list is "
                             "empty.\n",
                             "No \"F1_START\" entry in the WAD files: no flats read from that "
                             "group.\n",
                             "No \"F2_START\" entry in the WAD files: no flats read from that "
                             "group.\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << "missing line: " << line << printed;
}

TEST_F(TextureNamesTest, OffsetsOutsideTheEntryGiveNoNames) {
    WadBuilder wad;
    // Claims 70000 textures (low 16 bits: 4464) but has room for 15 offsets: its 3, then 12
    // read from the definitions, all pointing outside it; so does the third real one.
    std::string definitions = std::string("BBBBBBBB") + std::string(8, '\xff') + "AAAAAAAA" +
                              std::string(8, '\xff') + "CCCCCCCC" + std::string(8, '\xff');
    // The count and three offsets take 16 bytes and the definitions 48, so the entry has 64 bytes
    // and (64 - 4) / 4 = 15 offsets fit. Offsets 16 and 32 reach the B and A names. Offset 61
    // leaves three bytes, too few for a name of eight.
    wad.Add("TEXTURE1", Le32(70000) + Le32(16) + Le32(32) + Le32(61) + definitions);
    Open(wad);
    std::string printed = LoadBoth();
    EXPECT_EQ(List(wallTextures, wallTextureCount),
              (std::vector<std::string>{"-", "AAAAAAAA", "BBBBBBBB"}));
    // Of the 15 offsets read two are usable, which leaves 13. The number counts the offsets that
    // fit in the entry, not the 70000 claimed.
    EXPECT_NE(printed.find("Warning: 13 texture definitions lie outside \"TEXTURE1\" and are "
                           "ignored.\n"),
              std::string::npos)
        << printed;
}

TEST_F(TextureNamesTest, DamagedEntrySizesGiveNoNames) {
    // The directory claims sizes the data does not have, down to the most negative one.
    const int64_t sizes[] = {INT32_MIN, -1, 0, 3, 7};
    for (int64_t size : sizes) {
        SCOPED_TRACE(size);
        // All sizes run within one test, so each pass does its own clean-up: the WAD is closed
        // before its file is written again, and the old list is freed before the next load.
        CloseAllWads();
        FreeWallTextureNames();
        WadBuilder wad;
        wad.kind = "IWAD";
        wad.Add("TEXTURE1", Texture1Bytes({"AAA", "BBB"}));
        // The image is built in memory so that its size field can be overwritten before it reaches
        // the disk. This bypasses Open, which is why the kind is set by hand above.
        std::string bytes = wad.Bytes();
        // The only directory entry is the last 16 bytes: start, size, name.
        bytes.replace(bytes.size() - 12, 4, Le32(size));
        WriteFileBytes(dir + "/main.wad", bytes);
        OpenOnlyWad(dir + "/main.wad");
        LoadBoth();
        EXPECT_EQ(List(wallTextures, wallTextureCount), std::vector<std::string>{"-"});
    }
}

TEST_F(TextureNamesTest, APatchWadReplacingTexture1ChangesTheNextList) {
    WadBuilder main;
    main.Add("TEXTURE1", Texture1Bytes({"OLD"}));
    Open(main);
    LoadBoth();
    // Shows that the first list came from the main WAD, so the later change can only be the
    // patch's doing.
    EXPECT_EQ(List(wallTextures, wallTextureCount), (std::vector<std::string>{"-", "OLD"}));
    FreeWallTextureNames();
    WadBuilder patch;
    patch.Add("TEXTURE1", Texture1Bytes({"NEW2", "NEW1"}));
    ::testing::internal::CaptureStdout();
    // strdup makes a writable heap copy of the path, which outlives the temporary string it is
    // taken from.
    LoadPatchWad(strdup(patch.WriteTo(dir + "/patch.wad").c_str()));
    ::testing::internal::GetCapturedStdout();
    LoadBoth();
    // OLD is gone: the patch's entry replaces the main one and the two are not merged.
    EXPECT_EQ(List(wallTextures, wallTextureCount),
              (std::vector<std::string>{"-", "NEW1", "NEW2"}));
}

TEST(TextureNamesRealData, Freedoom2ListsEveryTextureAndFlat) {
    OpenOnlyWad(Freedoom2Path());
    ::testing::internal::CaptureStdout();
    LoadWallTextureNames();
    LoadFlatNames();
    std::string printed = ::testing::internal::GetCapturedStdout();
    // The messages for a missing entry begin with "No ", so none may appear here.
    EXPECT_EQ(printed.find("No "), std::string::npos) << printed;
    // Counts as the entries give them: TEXTURE1's own count, and the entries between markers.
    std::string file = ReadFileBytes(Freedoom2Path());
    const MasterEntry* texture1 = FindEntry(masterDirectory, "TEXTURE1");
    ASSERT_NE(texture1, nullptr);
    // Joins the two low bytes of the count, low byte first: 0x2C and 0x01 give 44 + 256 = 300. The
    // casts keep bytes above 127 from turning negative.
    int textures = uint8_t(file[texture1->entry.start]) | uint8_t(file[texture1->entry.start + 1])
                                                              << 8;
    // One more than the entry's count, for the added "-".
    EXPECT_EQ(wallTextureCount, textures + 1);
    int flats = 0;
    for (const char* group : {"F1_START", "F2_START"}) {
        std::string end = std::string(group, 2) + "_END";
        // Starts behind the start marker and stops at the end marker or at the end of the
        // directory. The comparison is limited to eight characters because an entry name can fill
        // its field without a terminating zero.
        for (const MasterEntry* e = FindEntry(masterDirectory, group)->next;
             e && strncmp(e->entry.name, end.c_str(), 8) != 0; e = e->next)
            flats++;
    }
    EXPECT_EQ(flatCount, flats);
    ASSERT_GT(wallTextureCount, 1);
    EXPECT_STREQ(wallTextures[0], "-");
    // Neighbours may be equal, since the lists keep duplicates; only a descending pair fails.
    for (int i = 1; i < wallTextureCount; i++)
        EXPECT_LE(strcmp(wallTextures[i - 1], wallTextures[i]), 0) << i;
    for (int i = 1; i < flatCount; i++)
        EXPECT_LE(strcmp(flatNames[i - 1], flatNames[i]), 0) << i;
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
}
