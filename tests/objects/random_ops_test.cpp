// Long random sequences of object and geometry operations keep every level reference valid.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "base/settings.h"
#include "level/history.h"
#include "level/level.h"
#include "list_helpers.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "support/level_fixture.h"
#include "support/level_invariants.h"
#include "support/scripted_user.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

namespace {

// n by n square rooms of 128 units sharing two-sided walls, one Sector each.
FixtureLevel GridOfRooms(int16_t n) {
    FixtureLevel f;
    // Sectors are added first so that the numbers given by `room` exist when the LineDefs refer to
    // them.
    for (int16_t i = 0; i < n * n; i++)
        f.AddSector();
    // This numbering must match the order in which the loops below add the Vertexes, with j
    // running fastest. For n = 6, vertex(1, 0) is 7, the first Vertex of the second column.
    auto vertex = [n](int i, int j) { return int16_t(i * (n + 1) + j); };
    // Positions beyond the grid give -1, the value that stands for no Sector on that side.
    auto room = [n](int i, int j) {
        return i < 0 || j < 0 || i >= n || j >= n ? int16_t(-1) : int16_t(i * n + j);
    };
    for (int16_t i = 0; i <= n; i++)
        for (int16_t j = 0; j <= n; j++)
            f.AddVertex(int16_t(i * 128), int16_t(j * 128));
    // A LineDef's first side must have a Sector. Where the room on the right is missing, as along
    // the bottom of the grid, the ends are swapped so that the room on the left becomes the right
    // one, and the second side stays empty.
    auto edge = [&f](int16_t a, int16_t b, int16_t right, int16_t left) {
        if (right >= 0)
            f.Line(a, b, right, left);
        else
            f.Line(b, a, left, -1);
    };
    // Both loops include n to reach the outermost walls, and the two conditions stop edges from
    // leaving the grid. For n = 6 this makes 2 * 6 * 7 = 84 LineDefs, each shared wall being added
    // once.
    for (int i = 0; i <= n; i++) {
        for (int j = 0; j <= n; j++) {
            // Along +x the right side is the room below; along +y it is the room to the right.
            if (i < n) edge(vertex(i, j), vertex(i + 1, j), room(i, j - 1), room(i, j));
            if (j < n) edge(vertex(i, j), vertex(i, j + 1), room(i, j), room(i - 1, j));
        }
    }
    return f;
}

// The number of objects of a kind.
int16_t CountOf(ObjectType kind) {
    // LastObjectNumber gives -1 when there are none, which makes the count 0.
    return int16_t(LastObjectNumber(kind) + 1);
}

// Picks operations and their arguments from the current global level, keeping nothing between
// steps but the generator. Because each draw depends on the ones before it, adding, removing or
// reordering a draw changes the rest of the sequence for every seed.
class RandomOperations {
  public:
    explicit RandomOperations(uint32_t seed) : rng(seed) {}

    // Applies one random operation and says what it was.
    std::string Step() {
        std::ostringstream what;
        const ObjectType kinds[] = {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS};
        // The kind is drawn even for operations that ignore it.
        ObjectType kind = kinds[Pick(4)];
        switch (Pick(15)) {
        case 0: {
            ObjectType addKind = Pick(5) == 0 ? ObjectType(OT_SIDEDEFS) : kind;
            int16_t count = CountOf(addKind);
            // A source is chosen about half the time, and -1 otherwise. The test of the count
            // comes first because Pick needs at least one value to choose from.
            auto source = int16_t(count > 0 && Pick(2) ? Pick(count) : -1);
            if (addKind == OT_LINEDEFS && level.vertexCount == 0) break;
            AddObject(addKind, source, Coordinate(), Coordinate());
            what << "AddObject(" << addKind << ", " << source << ")";
            break;
        }
        case 1: {
            SelectionList list = RandomList(kind, 3);
            // The text is taken before the call, since RemoveObjects gets the address of the list
            // and the report must show the numbers as chosen.
            what << "RemoveObjects(" << kind << ", " << Text(list) << ")";
            RemoveObjects(kind, &list);
            break;
        }
        case 2: {
            SelectionList list = RandomList(kind, 4);
            what << "DuplicateObjects(" << kind << ", " << Text(list) << ")";
            DuplicateObjects(kind, list);
            ClearSelection(&list);
            break;
        }
        case 3: {
            SelectionList list = RandomList(kind, 5);
            what << "MoveSelectionTo(" << kind << ", " << Text(list) << ")";
            // The call without a list comes first and has its own random position; the second call
            // then carries the selection. Its last argument is 0 or 8.
            MoveSelectionTo(kind, nullptr, Coordinate(), Coordinate(), 8);
            MoveSelectionTo(kind, list, Coordinate(), Coordinate(), int16_t(Pick(2) * 8));
            if (kind == OT_VERTEXES) CheckMovedVertexes(&list);
            ClearSelection(&list);
            break;
        }
        case 4: {
            SelectionList list = RandomList(kind, 5);
            // The angle runs from 0 to 6.27, just short of a full turn in radians, and the factor
            // from 0.5 to 1.99, so selections both shrink and grow.
            double angle = Pick(628) / 100.0, factor = 0.5 + Pick(150) / 100.0;
            what << "RotateScaleSelection(" << kind << ", " << Text(list) << ", " << angle << ", "
                 << factor << ")";
            RotateScaleSelection(kind, list, angle, factor);
            ClearSelection(&list);
            break;
        }
        case 5: {
            SelectionList list = RandomList(OT_LINEDEFS, 4);
            what << "ReverseLineDefs(" << Text(list) << ")";
            ReverseLineDefs(list, Pick(2));
            ClearSelection(&list);
            break;
        }
        case 6: {
            SelectionList list = RandomList(OT_VERTEXES, 3);
            what << "DissolveVertexes(" << Text(list) << ")";
            DissolveVertexes(list);
            ClearSelection(&list);
            break;
        }
        case 7: {
            SelectionList list = RandomList(OT_VERTEXES, 3);
            what << "FuseVertexes(" << Text(list) << ")";
            FuseVertexes(&list);
            ClearSelection(&list);
            break;
        }
        case 8: {
            // Drop a Vertex onto another one or next to a LineDef, as a drag would.
            if (level.vertexCount < 2) break;
            // The target is a copy, moved by -1, 0 or 1 in x: 0 puts the two Vertexes on the same
            // spot, the others leave them a unit apart. Both draws may pick the same Vertex, which
            // then moves by at most one unit.
            auto v = int16_t(Pick(level.vertexCount));
            Vertex target = level.vertexes[Pick(level.vertexCount)];
            target.x = int16_t(target.x + int16_t(Pick(3)) - 1);
            level.vertexes[v] = target;
            SelectionList list = nullptr;
            SelectObject(&list, v);
            what << "CheckMovedVertexes({" << v << "})";
            CheckMovedVertexes(&list);
            ClearSelection(&list);
            break;
        }
        case 9: {
            SelectionList list = RandomList(OT_LINEDEFS, 3);
            what << "HalveLineDefs(" << Text(list) << ")";
            HalveLineDefs(list);
            ClearSelection(&list);
            break;
        }
        case 10: {
            // Two Vertexes of one Sector's boundary, so that most attempts divide something.
            int16_t a, b;
            // Without a usable pair the step does nothing and its text stays empty.
            if (!TwoVertexesOfOneSector(&a, &b)) break;
            what << "DivideSector(" << a << ", " << b << ")";
            DivideSector(a, b);
            break;
        }
        case 11: {
            if (level.linedefCount < 2) break;
            // The two numbers may be equal, so the operation also meets the same LineDef given
            // twice.
            auto a = int16_t(Pick(level.linedefCount)), b = int16_t(Pick(level.linedefCount));
            what << "DivideSectorAtLineDefs(" << a << ", " << b << ")";
            DivideSectorAtLineDefs(a, b);
            break;
        }
        case 12: {
            SelectionList list = RandomList(OT_SECTORS, 3);
            what << "FuseSectors(" << Text(list) << ")";
            FuseSectors(&list);
            ClearSelection(&list);
            break;
        }
        case 13: {
            SelectionList list = RandomList(OT_LINEDEFS, 3);
            what << "DissolveLineDefs(" << Text(list) << ")";
            DissolveLineDefs(&list);
            ClearSelection(&list);
            break;
        }
        case 14: {
            // The four coordinates are independent, so the corners come in any order and the
            // selection may well be empty.
            SelectionList list =
                BoxSelection(kind, Coordinate(), Coordinate(), Coordinate(), Coordinate());
            what << "BoxSelection + RemoveObjects(" << kind << ", " << Text(list) << ")";
            RemoveObjects(kind, &list);
            break;
        }
        }
        return what.str();
    }

  private:
    // Gives 0 to n - 1. The caller must make sure that n is at least 1, because the distribution
    // requires its lower bound not to exceed its upper one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    int16_t Coordinate() {
        // The level's x bounds, cut to -4000..4000, serve for both axes. If nothing remains, for
        // example when minX is 5000 and lo exceeds hi, the range becomes -512..512, so that Pick
        // gets a positive count.
        int lo = std::max<int>(level.minX, -4000), hi = std::min<int>(level.maxX, 4000);
        if (lo > hi) lo = -512, hi = 512;
        return int16_t(lo + Pick(hi - lo + 1));
    }

    // Up to `most` distinct existing objects of a kind.
    SelectionList RandomList(ObjectType kind, int most) {
        SelectionList list = nullptr;
        int16_t count = CountOf(kind);
        if (count == 0) return list;
        // Between 1 and `most` draws are made and repeats are dropped, so draws of 4, 4 and 1
        // leave two entries.
        for (int i = 1 + Pick(most); i > 0; i--) {
            auto n = int16_t(Pick(count));
            if (!InSelection(list, n)) SelectObject(&list, n);
        }
        return list;
    }

    bool TwoVertexesOfOneSector(int16_t* a, int16_t* b) {
        if (level.sidedefCount == 0 || level.linedefCount == 0) return false;
        // The Sector is reached through a random SideDef, so it has at least one SideDef, and
        // Sectors with more of them come up more often.
        int16_t sector = level.sidedefs[Pick(level.sidedefCount)].sector;
        std::vector<int16_t> vertexes;
        for (int16_t n = 0; n < level.linedefCount; n++) {
            const LineDef& l = level.linedefs[n];
            for (int16_t side : {l.firstSideDef, l.secondSideDef})
                if (side >= 0 && level.sidedefs[side].sector == sector)
                    vertexes.push_back(l.startVertex);
        }
        // One LineDef with both sides in the Sector adds its start twice, so even two entries may
        // be the same Vertex; the comparison at the end rejects such a pair. The outputs are then
        // already written and must not be used.
        if (vertexes.size() < 2) return false;
        *a = vertexes[Pick(int(vertexes.size()))];
        *b = vertexes[Pick(int(vertexes.size()))];
        return *a != *b;
    }

    static std::string Text(SelectionList list) {
        std::ostringstream text;
        text << ::testing::PrintToString(Entries(list));
        return text.str();
    }

    std::mt19937 rng;
};

class RandomSequences : public ::testing::TestWithParam<uint32_t> {
  protected:
    // These settings are global, so TearDown has to put them back for the tests that follow.
    void SetUp() override {
        settings.expert = 1;
        StartScriptedUser(); // refusals are told to it and wait for nothing
    }
    void TearDown() override {
        settings.expert = 0;
        ClearLevel();
        CloseAllWads();
        StopScriptedUser();
    }

    // The level is checked after each step, so a failure names the operation that caused it and
    // not a later one that stumbled over the damage. ASSERT_TRUE leaves only this function, which
    // is enough while the tests do nothing after calling it.
    void Run(int steps) {
        RandomOperations operations(GetParam());
        for (int step = 0; step < steps; step++) {
            std::string what = operations.Step();
            ASSERT_TRUE(LevelIsConsistent())
                << "seed " << GetParam() << ", step " << step << ": " << what;
        }
    }
};

} // namespace

TEST_P(RandomSequences, OnAGridOfRooms) {
    // Starts from 36 Sectors and 49 Vertexes, with shared walls between neighbouring rooms.
    SetUpLevel(GridOfRooms(6));
    Run(400);
}

TEST_P(RandomSequences, OnARealMap) {
    LoadMainWad(Freedoom2Path());
    // The seed picks the map as well as the operations: seeds 1, 2, 3 and 20 load maps 2, 3, 4 and
    // 21.
    LoadLevel(int16_t(1 + GetParam() % 32));
    // Stops here if no LineDefs were loaded, as the sequence would otherwise start from an empty
    // level and prove little.
    ASSERT_GT(level.linedefCount, 0) << "MAP" << 1 + GetParam() % 32 << " of freedoom2.wad loaded";
    Run(300);
}

// Every step of a random sequence on MAP01 undone gives the level as loaded, byte for byte, and
// redone gives the end state again.
TEST_P(RandomSequences, UndoneToTheStartAndRedone) {
    LoadMainWad(Freedoom2Path());
    ASSERT_TRUE(LoadLevel(1));
    // The copy is taken before the first operation and the history starts on the same state, so
    // undoing everything must lead back to exactly this copy.
    const FixtureLevel loaded = CurrentLevel();
    StartHistory();
    RandomOperations operations(GetParam());
    for (int step = 0; step < 200; step++) {
        operations.Step();
        // Recorded after every operation, including those that found nothing to do.
        RecordHistoryStep();
    }
    const FixtureLevel edited = CurrentLevel();
    // The loop's condition does the work: it undoes until UndoStep reports that nothing is left.
    // The redo loop below runs the same way.
    while (UndoStep()) {
    }
    EXPECT_TRUE(CurrentLevel() == loaded) << "seed " << GetParam();
    // Undoing everything must also take back the mark that the level has changed.
    EXPECT_FALSE(level.levelChanged);
    while (RedoStep()) {
    }
    EXPECT_TRUE(CurrentLevel() == edited) << "seed " << GetParam();
    ASSERT_TRUE(LevelIsConsistent());
    // TearDown does not clear the history, so this test does it.
    ClearHistory();
}

// Each seed runs all three tests, twelve in total. A new seed also selects a map for OnARealMap.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequences, ::testing::Values(1u, 2u, 3u, 20u));
