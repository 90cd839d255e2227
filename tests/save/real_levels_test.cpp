// Every map of the game data rebuilt by the save and by the literal reference, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "save/save.h"
#include "support/build_fixture.h"
#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/reference_builder.h"
#include "support/wad_builder.h"

namespace {

struct MapCase {
    const char* wad;
    int16_t map;
};

std::string CaseText(const MapCase& c) {
    std::string file = c.wad;
    file = file.substr(file.rfind('/') + 1);
    file = file.substr(0, file.find('.'));
    return file + "_MAP" + (c.map < 10 ? "0" : "") + std::to_string(c.map);
}

std::string CaseName(const ::testing::TestParamInfo<MapCase>& info) {
    return CaseText(info.param);
}

// How gtest shows a case in test lists and messages.
void PrintTo(const MapCase& c, std::ostream* out) {
    *out << CaseText(c);
}

std::vector<MapCase> AllMaps() {
    std::vector<MapCase> cases;
    for (const char* wad :
         {"/usr/share/games/doom/freedoom2.wad", "/usr/share/games/doom/freedm.wad"})
        for (int16_t map = 1; map <= 32; map++)
            cases.push_back({wad, map});
    return cases;
}

class RealLevels : public ::testing::TestWithParam<MapCase> {};

TEST_P(RealLevels, RebuildEqualsLiteralReference) {
#if defined(__SANITIZE_ADDRESS__)
    // The literal reference is slow under the sanitizers: there every fourth map is compared.
    if (GetParam().map % 4 != 1) GTEST_SKIP() << "compared in the normal build";
#endif
    settings.splitfactor = 8;
    SwapSetup();
    OpenOnlyWad(GetParam().wad);
    ASSERT_TRUE(LoadLevel(GetParam().map)) << levelRefusal;
    level.geometryChanged = 1;
    const int16_t vertexCount = level.vertexCount;
    PlayLumps expected = ReferencePlayLumps();

    WadDirEntry directory[11];
    LevelSaveReport report;
    const std::string bytes = WrittenBy([&](WadWriter* out) {
        StartWad(out, "PWAD");
        WriteLevelEntries(out, true, directory, &report);
        EndWad(out, directory, 11);
    });

    std::map<std::string, std::string> saved;
    for (const SavedEntry& e : ReadWadEntries(bytes))
        saved[e.name] = e.data;
    // Compared as booleans: a failure message of a whole lump would be unreadable.
    EXPECT_TRUE(saved["VERTEXES"] == expected.vertexes);
    EXPECT_TRUE(saved["SEGS"] == expected.segs);
    EXPECT_TRUE(saved["SSECTORS"] == expected.ssectors);
    EXPECT_TRUE(saved["NODES"] == expected.nodes);
    EXPECT_TRUE(saved["REJECT"] == expected.reject);
    EXPECT_TRUE(saved["BLOCKMAP"] == expected.blockmap);
    EXPECT_EQ(size_t(report.segs) * 12, expected.segs.size());
    EXPECT_EQ(size_t(report.nodes) * 28, expected.nodes.size());
    EXPECT_FALSE(report.nodesFailed);
    // The save leaves the level as it found it.
    EXPECT_EQ(level.vertexCount, vertexCount);
    UnloadLevel();
}

INSTANTIATE_TEST_SUITE_P(EveryMap, RealLevels, ::testing::ValuesIn(AllMaps()), CaseName);

} // namespace
