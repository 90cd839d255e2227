// Swapping the level arrays out to temporary files and back, under memory failure too.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/memory.h"
#include "level/arrays.h"
#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "support/level_wad.h"
#include "wad/wad.h"

namespace {

// The kinds that can be swapped out. Others, such as OT_SEGS or OT_NODES, may be passed to
// EnsureInMemory but have no array here to move.
constexpr ObjectType allKinds[] = {OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS};

// Lists files by the prefix of their names, so the test's own WAD in the same directory is not
// counted. A directory that cannot be opened gives an empty set.
std::set<std::string> SwapFilesIn(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            if (name.rfind("{MAV}", 0) == 0) names.insert(name);
        }
        closedir(d);
    }
    return names;
}

// A level whose arrays are larger than one 32 KB transfer block, except where noted.
FixtureLevel BigLevel(bool withSectors = true) {
    // 4000 Things of 10 bytes make 40000 bytes, 2999 LineDefs of 14 make 41986, 2000 SideDefs of
    // 30 make 60000 and 1500 Sectors of 26 make 39000, each more than one block of 32768. The 3000
    // Vertexes of 4 bytes make 12000 and fit in one.
    FixtureLevel r;
    for (int i = 0; i < 4000; i++)
        r.things.push_back(Thing{int16_t(i), int16_t(-i), int16_t(i % 360), int16_t(3001 + i % 6),
                                 int16_t(i & 31)});
    for (int i = 0; i < 3000; i++)
        r.vertexes.push_back(Vertex{int16_t(i * 7), int16_t(i * -3)});
    // LineDef i runs from Vertex i to i + 1, so the chain uses all 3000 Vertexes. Loading then
    // drops none, and their array keeps its full length.
    for (int i = 0; i < 2999; i++)
        r.linedefs.push_back(LineDef{int16_t(i), int16_t(i + 1), int16_t(i & 511), int16_t(i % 105),
                                     int16_t(i % 50), int16_t(i % 2000), -1});
    // Without Sectors these references point nowhere, which loading accepts.
    for (int i = 0; i < 2000; i++)
        r.sidedefs.push_back(MakeSideDef(int16_t(i % 1500), "STARTAN3", i % 2 ? "BIGDOOR1" : "-",
                                         "-", int16_t(i), int16_t(-i)));
    if (withSectors)
        for (int i = 0; i < 1500; i++)
            r.sectors.push_back(MakeSector(int16_t(i), int16_t(i + 128), "FLOOR0_1", "F_SKY1",
                                           int16_t(i % 256), int16_t(i % 17), int16_t(i)));
    return r;
}

class SwapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        const char* old = getenv("TMP");
        hadTmp = old != nullptr;
        if (old) savedTmp = old;
        setenv("TMP", dir.c_str(), 1);
        SwapSetup();
        // These tests count what moves: not with every allocation swapping out (the test mode).
        swappingOnEveryAllocation = SetEveryAllocationHandler(nullptr);
    }
    void TearDown() override {
        UnloadLevel();
        CloseAllWads();
        EXPECT_TRUE(SwapFilesIn(dir).empty()) << "no swap file outlives the level";
        if (hadTmp)
            setenv("TMP", savedTmp.c_str(), 1);
        else
            unsetenv("TMP");
        SetEveryAllocationHandler(swappingOnEveryAllocation);
    }

    void Load(const FixtureLevel& records) {
        WadBuilder wad;
        wad.kind = "IWAD";
        AddLevel(wad, "MAP01", records);
        OpenOnlyWad(wad.WriteTo(dir + "/level.wad"));
        ASSERT_TRUE(LoadLevel(1)) << levelRefusal;
        // The arrays must be in memory here, since Bytes returns an empty string for one that is
        // swapped out and the snapshot would then be worthless.
        EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
        for (ObjectType kind : allKinds)
            snapshot[kind] = Bytes(kind);
        // An empty list clears the needed marks set just above. Without it, SwapOutAll would leave
        // all five arrays in memory.
        EnsureInMemory({});
    }

    // A null array gives an empty string whether the kind is empty or swapped out; callers tell
    // the two apart by the count.
    static std::string Bytes(ObjectType kind) {
        const char* array = static_cast<const char*>(LevelArray(kind));
        return array ? std::string(array, size_t(LevelCount(kind)) * RecordSize(kind)) : "";
    }

    // Each listed kind is in memory with its bytes intact; the others are in swap files.
    void ExpectOnlyInMemory(std::set<ObjectType> inMemory) {
        // Counts the kinds that should be on disk. Comparing it with the directory at the end also
        // catches a file left behind after its array came back. Kinds without records are skipped,
        // as they have neither array nor file.
        size_t files = 0;
        for (ObjectType kind : allKinds) {
            if (LevelCount(kind) == 0) continue;
            if (inMemory.count(kind)) {
                EXPECT_TRUE(Bytes(kind) == snapshot[kind])
                    << "kind " << kind << " came back changed";
                EXPECT_STREQ(SwapFileName(kind), "...") << "kind " << kind;
            } else {
                EXPECT_EQ(LevelArray(kind), nullptr) << "kind " << kind << " should be swapped out";
                EXPECT_NE(std::string(SwapFileName(kind)), "...") << "kind " << kind;
                files++;
            }
        }
        EXPECT_EQ(SwapFilesIn(dir).size(), files);
    }

    // Leaves all five kinds marked as needed. A test that wants to swap out again afterwards must
    // first call EnsureInMemory with another list.
    void BringAllBack() {
        EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
        ExpectOnlyInMemory({allKinds[0], allKinds[1], allKinds[2], allKinds[3], allKinds[4]});
        EXPECT_TRUE(SwapFilesIn(dir).empty());
    }

    std::string dir, savedTmp;
    bool hadTmp = false;
    MemoryShortageHandler swappingOnEveryAllocation = nullptr;
    // Indexed by the value of the ObjectType, hence the size.
    std::string snapshot[OT_BLOCKMAP + 1];
};

} // namespace

TEST_F(SwapTest, SwapOutAllWritesEveryArrayAndOnlyTheListedComeBack) {
    Load(BigLevel());
    SwapOutAll();
    ExpectOnlyInMemory({});
    // Written in the order Sectors, Vertexes, SideDefs, LineDefs, Things, each to the next name.
    const struct {
        ObjectType kind;
        const char* name;
    } names[] = {{OT_SECTORS, "{MAV}0.$$$"},
                 {OT_VERTEXES, "{MAV}1.$$$"},
                 {OT_SIDEDEFS, "{MAV}2.$$$"},
                 {OT_LINEDEFS, "{MAV}3.$$$"},
                 {OT_THINGS, "{MAV}4.$$$"}};
    for (const auto& n : names)
        EXPECT_EQ(std::string(SwapFileName(n.kind)), dir + "/" + n.name);
    EnsureInMemory({OT_THINGS});
    ExpectOnlyInMemory({OT_THINGS});
    EXPECT_EQ(SwapFilesIn(dir).count("{MAV}4.$$$"), 0u) << "the Things file is deleted";
    // The new list does not name Things, but they stay in memory: losing the needed mark only
    // allows an array to be swapped out and does not move it.
    EnsureInMemory({OT_SIDEDEFS, OT_SECTORS});
    ExpectOnlyInMemory({OT_THINGS, OT_SIDEDEFS, OT_SECTORS});
    BringAllBack();
}

TEST_F(SwapTest, AnArrayAlreadyInMemoryIsNotReadAgain) {
    Load(BigLevel());
    // Marks the LineDefs as needed, so SwapOutAll passes over them and writes only the other four
    // kinds.
    EnsureInMemory({OT_LINEDEFS});
    SwapOutAll();
    LineDef* linedefs = level.linedefs;
    ASSERT_NE(linedefs, nullptr);
    auto filesBefore = SwapFilesIn(dir);
    EnsureInMemory({OT_LINEDEFS});
    // An unchanged address shows that the array was neither read again nor moved.
    EXPECT_EQ(level.linedefs, linedefs);
    EXPECT_EQ(SwapFilesIn(dir), filesBefore);
    BringAllBack();
}

// The test mode: before every allocation each array that neither a guard nor the last
// declaration holds goes to its swap file; the held ones stay where they are.
TEST_F(SwapTest, EveryAllocationSwapsOutWhatIsNotHeld) {
    Load(BigLevel());
    SetEveryAllocationHandler(SwapOutUnheld);
    EnsureInMemory({OT_SECTORS});
    const Thing* things;
    {
        const KeepInMemory held({OT_THINGS, OT_VERTEXES});
        things = level.things;
        {
            const KeepInMemory inner({OT_LINEDEFS});
            MemFree(MemAlloc(16));
            EXPECT_NE(level.linedefs, nullptr) << "an inner guard holds too";
        }
        MemFree(MemAlloc(16));
        EXPECT_EQ(level.things, things) << "held: not moved";
        ExpectOnlyInMemory({OT_THINGS, OT_VERTEXES, OT_SECTORS});
    }
    MemFree(MemAlloc(16));
    ExpectOnlyInMemory({OT_SECTORS});
    SetEveryAllocationHandler(nullptr);
    BringAllBack();
}

TEST_F(SwapTest, AnEmptyArrayIsNeverWritten) {
    Load(BigLevel(false));
    SwapOutAll();
    EXPECT_STREQ(SwapFileName(OT_SECTORS), "...");
    EXPECT_EQ(SwapFilesIn(dir).size(), 4u);
    // The Sectors come first in the writing order but have no records, so they use up no name and
    // the Vertexes get number 0.
    EXPECT_EQ(std::string(SwapFileName(OT_VERTEXES)), dir + "/{MAV}0.$$$");
    BringAllBack();
}

TEST_F(SwapTest, KindsThatAreNotSwappableOnlyClearTheNeededFlags) {
    Load(BigLevel());
    EnsureInMemory({OT_THINGS, OT_SECTORS});
    // Each call replaces the needed marks of the one before. This list holds no swappable kind, so
    // Things and Sectors lose theirs, and SwapOutAll below takes them too.
    EnsureInMemory({OT_SEGS, OT_NODES, OT_REJECT});
    EXPECT_NE(level.things, nullptr) << "nothing moves until memory runs short";
    SwapOutAll();
    ExpectOnlyInMemory({});
    BringAllBack();
}

TEST_F(SwapTest, AllocationFailureSwapsOutAllButTheNeededKind) {
    Load(BigLevel());
    for (ObjectType kind : allKinds) {
        // 1: the request fails once; 2: bringing the needed kind back fails once as well.
        for (int failures : {1, 2}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", failures " + std::to_string(failures));
            // Only this kind is marked as needed, so it is the one that must be in memory once the
            // allocation has succeeded. The other four make room.
            EnsureInMemory({kind});
            FailNextAllocations(failures);
            void* block = BigAlloc(100000);
            ExpectOnlyInMemory({kind});
            BigFree(block);
            // The second round goes through MemAlloc and starts with the other four arrays already
            // on disk, so the needed kind must come through even when there is nothing else to
            // give up.
            FailNextAllocations(failures);
            block = MemAlloc(100);
            ExpectOnlyInMemory({kind});
            MemFree(block);
            // Puts all arrays back in memory, so the next round again has something to swap out.
            BringAllBack();
        }
    }
}

TEST_F(SwapTest, ResizingAnArrayUnderMemoryFailureKeepsItsContents) {
    Load(BigLevel());
    // A separate copy, because the resize may move the array and leave the old pointer invalid.
    std::vector<Vertex> before(level.vertexes, level.vertexes + level.vertexCount);
    // No kind is marked as needed, so the Vertexes are kept only because BigRealloc is working on
    // their block.
    EnsureInMemory({});
    FailNextAllocations(1);
    level.vertexes = static_cast<Vertex*>(
        BigRealloc(level.vertexes, uint32_t(level.vertexCount + 1) * sizeof(Vertex)));
    ASSERT_NE(level.vertexes, nullptr);
    EXPECT_STREQ(SwapFileName(OT_VERTEXES), "...") << "the block being resized stays in memory";
    EXPECT_STRNE(SwapFileName(OT_THINGS), "...") << "the others make room";
    // Compares the old count only; the room for one more Vertex at the end has no contents yet.
    EXPECT_EQ(std::vector<Vertex>(level.vertexes, level.vertexes + level.vertexCount), before);
    BringAllBack();
}

TEST_F(SwapTest, UnloadingReadsBackAndDeletesEverySwapFile) {
    Load(BigLevel());
    // Unloading starts with no array in memory, so it has to deal with each swap file and not just
    // free pointers.
    SwapOutAll();
    ASSERT_EQ(SwapFilesIn(dir).size(), 5u);
    UnloadLevel();
    EXPECT_TRUE(SwapFilesIn(dir).empty());
    for (ObjectType kind : allKinds) {
        EXPECT_EQ(LevelCount(kind), 0) << "kind " << kind;
        EXPECT_EQ(LevelArray(kind), nullptr) << "kind " << kind;
        EXPECT_STREQ(SwapFileName(kind), "...") << "kind " << kind;
    }
}

TEST_F(SwapTest, NamesSkipFilesThatExistAndHonourTheTmpSeparator) {
    Load(BigLevel());
    WriteFileBytes(dir + "/{MAV}0.$$$", "someone else's");
    WriteFileBytes(dir + "/{MAV}2.$$$", "someone else's");
    // TMP now ends in a slash. The names expected below have a single one, so none may be added.
    // The change works after SwapSetup has run.
    setenv("TMP", (dir + "/").c_str(), 1);
    // Keeps three kinds in memory, so only Sectors and Vertexes are written. Numbers 0 and 2 are
    // taken, which leaves 1 for the Sectors and 3 for the Vertexes.
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS});
    SwapOutAll();
    EXPECT_EQ(std::string(SwapFileName(OT_SECTORS)), dir + "/{MAV}1.$$$");
    EXPECT_EQ(std::string(SwapFileName(OT_VERTEXES)), dir + "/{MAV}3.$$$");
    EXPECT_EQ(ReadFileBytes(dir + "/{MAV}0.$$$"), "someone else's");
    // These two carry the swap file prefix, so BringAllBack and TearDown would count them as
    // leftovers.
    remove((dir + "/{MAV}0.$$$").c_str());
    remove((dir + "/{MAV}2.$$$").c_str());
    BringAllBack();
}

TEST_F(SwapTest, WithoutAUsableTmpTheFilesGoToTheCurrentDirectory) {
    Load(BigLevel());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // Makes the test's directory the current one, so that files written without a usable TMP still
    // land where SwapFilesIn looks and do not litter the folder the tests run in.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    for (bool unset : {true, false}) {
        std::string bad = dir + "/no such folder";
        unset ? unsetenv("TMP") : setenv("TMP", bad.c_str(), 1);
        // BringAllBack at the end of the pass before marked all kinds as needed. Without clearing
        // that, SwapOutAll would write nothing the second time.
        EnsureInMemory({});
        SwapOutAll();
        EXPECT_STREQ(SwapFileName(OT_SECTORS), "{MAV}0.$$$") << (unset ? "no TMP" : "bad TMP");
        EXPECT_EQ(SwapFilesIn(dir).size(), 5u);
        BringAllBack();
    }
    // Only now may the directory change back: the swap file names are relative, so the arrays had
    // to be read back first.
    ASSERT_EQ(chdir(here), 0);
}

TEST_F(SwapTest, ALostOrShortSwapFileIsFatal) {
    Load(BigLevel());
    // Each child swaps out on its own: its tidy-up on the way out reads back and deletes the
    // other swap files, which must not be this process's.
    auto loseThings = [] {
        dup2(2, 1); // fatal messages go to standard output; the death test reads standard error
        SwapOutAll();
        // SwapOutAll writes the Things last, as number 4. With the file gone, the attempt to open
        // it fails, and the message names that file.
        remove(SwapFileName(OT_THINGS));
        EnsureInMemory({OT_THINGS});
    };
    EXPECT_EXIT(loseThings(), ::testing::ExitedWithCode(5),
                "error opening temporary file \".*/\\{MAV\\}4\\.\\$\\$\\$\"");
    auto shortenLineDefs = [] {
        dup2(2, 1);
        SwapOutAll();
        // Leaves 5 bytes where 41986 are expected. The file still opens, so the failure comes from
        // the read and gives a different message from that of a missing file.
        WriteFileBytes(SwapFileName(OT_LINEDEFS), "short");
        EnsureInMemory({OT_LINEDEFS});
    };
    EXPECT_EXIT(shortenLineDefs(), ::testing::ExitedWithCode(5),
                "error reading from temporary file \".*/\\{MAV\\}3\\.\\$\\$\\$\"");
    // The short file stays where the read failed; nothing else is left behind.
    EXPECT_EQ(SwapFilesIn(dir), (std::set<std::string>{"{MAV}3.$$$"}));
    // Removed by hand because BringAllBack and TearDown both expect no swap files. This process's
    // own arrays never left memory, as only the children swapped out.
    remove((dir + "/{MAV}3.$$$").c_str());
    BringAllBack();
}
