// The partition choice and the crossing point: scores, ties, the diagonal charge, the 7-unit rule.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "level/level.h"
#include "nodes/nodes.h"
#include "save/save.h"
#include "support/build_fixture.h"
#include "support/level_fixture.h"
#include "support/reference_builder.h"

namespace {

class Partition : public ::testing::Test {
  protected:
    void SetUp() override { settings.splitfactor = 8; }
    void TearDown() override {
        FreeList();
        settings.splitfactor = 8;
        ClearLevel();
    }
    // The save's seg list over loose segs: seg i lies on LineDef i.
    Seg* List(const std::vector<LooseLineDef>& segs) {
        FreeList();
        SetUpLooseSegs(segs);
        list = InitialSegList();
        return list;
    }
    int IndexOf(const Seg* s) const {
        int i = 0;
        for (const Seg* p = list; p; p = p->next, i++)
            if (p == s) return i;
        return -1;
    }
    // The choice with the split factor the reference reads.
    Seg* Choose(Seg* segs) { return ChoosePartition(level.vertexes, segs, settings.splitfactor); }
    void FreeList() {
        while (list) {
            Seg* next = list->next;
            MemFree(list);
            list = next;
        }
    }
    Seg* list = nullptr;
};

// Segs running north at these x positions, from y 0 to 100. A northward partition has
// the larger x on its right.
std::vector<LooseLineDef> NorthSegsAt(std::initializer_list<int16_t> xs) {
    std::vector<LooseLineDef> segs;
    for (int16_t x : xs)
        segs.push_back({x, 0, x, 100});
    return segs;
}

TEST_F(Partition, EarliestOfEqualScoresWins) {
    // Five parallel segs: the second and third from the left both score 3 (3 on one side, 2 on
    // the other, no cuts); whichever of them comes first in the list is chosen.
    struct Case {
        std::initializer_list<int16_t> xs;
        int expected;
    } cases[] = {
        {{0, 100, 200, 300, 400}, 2},
        {{0, 100, 300, 200, 400}, 2},
        {{300, 0, 100, 200, 400}, 0},
        {{200, 300, 0, 100, 400}, 0},
    };
    for (const Case& c : cases) {
        Seg* segs = List(NorthSegsAt(c.xs));
        EXPECT_EQ(IndexOf(Choose(segs)), c.expected) << "first x " << *c.xs.begin();
    }
}

TEST_F(Partition, LastCandidateIsScoredBeforeItsOwnCount) {
    // The score is taken after each other seg, so a candidate at the end of the list is scored
    // without its own seg on the right. 5 segs: the last one (x 150) balances 2:2 before its own
    // count, beating the 3:2 of x 200. 201 segs at x 0, 10, ... 1990 and then 995: the last one
    // scores 100, the seg at x 1000 101.
    std::vector<LooseLineDef> few = NorthSegsAt({0, 100, 200, 300, 150});
    EXPECT_EQ(IndexOf(Choose(List(few))), 4);
    std::vector<LooseLineDef> many;
    for (int16_t x = 0; x < 2000; x += 10)
        many.push_back({x, 0, x, 100});
    many.push_back({995, 0, 995, 100});
    EXPECT_EQ(IndexOf(Choose(List(many))), 200);
}

TEST_F(Partition, ListsWithoutTwoSidesHaveNoPartition) {
    struct Case {
        const char* what;
        std::vector<LooseLineDef> segs;
    } cases[] = {
        {"one seg", {{0, 0, 0, 100}}},
        {"convex room", {{0, 0, 0, 128}, {0, 128, 128, 128}, {128, 128, 128, 0}, {128, 0, 0, 0}}},
        {"collinear, same way", {{0, 0, 0, 100}, {0, 200, 0, 300}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Choose(List(c.segs)), nullptr) << c.what;
}

TEST_F(Partition, DiagonalCandidateIsChargedOneCut) {
    // The diagonal seg first, then northward segs at x -2000, -1000 (left of the diagonal's
    // line y = x) and 1000, 2000 (right of it). Balance alone: the diagonal scores 3, like the
    // seg at x 1000, and is earlier; with the charge it scores 3 + splitfactor.
    std::vector<LooseLineDef> segs = {{0, 0, 100, 100},
                                      {-2000, 0, -2000, 100},
                                      {-1000, 0, -1000, 100},
                                      {1000, 0, 1000, 100},
                                      {2000, 0, 2000, 100}};
    struct Case {
        int16_t splitFactor;
        int expected;
    } cases[] = {{0, 0}, {1, 3}, {8, 3}};
    for (const Case& c : cases) {
        settings.splitfactor = c.splitFactor;
        EXPECT_EQ(IndexOf(Choose(List(segs))), c.expected) << "splitfactor " << c.splitFactor;
    }
}

TEST_F(Partition, CutsWeighBySplitFactor) {
    // A horizontal seg balancing 4:4 but cutting the northward seg at x 0, against the seg at
    // y -100 that cuts nothing and balances 2:5. With splitfactor 1 both score 5 and the
    // earlier one wins.
    std::vector<LooseLineDef> segs = {{-1000, 50, 1000, 50},    {0, 0, 0, 100},
                                      {-900, -100, -800, -100}, {800, -100, 900, -100},
                                      {-900, 200, -800, 200},   {800, 200, 900, 200},
                                      {0, 300, 100, 300}};
    struct Case {
        int16_t splitFactor;
        int expected;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {8, 2}};
    for (const Case& c : cases) {
        settings.splitfactor = c.splitFactor;
        EXPECT_EQ(IndexOf(Choose(List(segs))), c.expected) << "splitfactor " << c.splitFactor;
    }
}

TEST_F(Partition, SplitPointIsTruncatedTowardZeroAndKeptOffEnds) {
    // The partition (0,0)-(100,30) or (0,0)-(0,100), against a seg; the crossing point of the
    // two lines, or none when it lies within 7 units (bounds included) of one of the 4 ends.
    struct Case {
        LooseLineDef partition, seg;
        int16_t found, x, y;
    } cases[] = {
        {{0, 0, 100, 30}, {33, -50, 33, 50}, 1, 33, 9},     // y 9.9: truncated, not rounded
        {{0, 0, 100, 30}, {-33, -50, -33, 50}, 1, -33, -9}, // -9.9 becomes -9
        {{0, 0, 100, 30}, {0, 10, 100, 40}, 0, 0, 0},       // parallel
        {{0, 0, 0, 100}, {-50, 107, 50, 107}, 0, 0, 0},     // 7 from the partition's end
        {{0, 0, 0, 100}, {-50, 108, 50, 108}, 1, 0, 108},
        {{0, 0, 0, 100}, {-50, -7, 50, -7}, 0, 0, 0}, // 7 from the partition's start
        {{0, 0, 0, 100}, {-7, 50, 100, 50}, 0, 0, 0}, // 7 from the seg's start
        {{0, 0, 0, 100}, {-8, 50, 100, 50}, 1, 0, 50},
        {{0, 0, 0, 100}, {-100, 50, 7, 50}, 0, 0, 0},    // 7 from the seg's end
        {{0, 0, 0, 100}, {-100, 57, 100, 43}, 1, 0, 50}, // near in x only counts not
    };
    for (const Case& c : cases) {
        Seg* segs = List({c.partition, c.seg});
        int16_t x = 0, y = 0;
        int16_t found = FindSplitPoint(level.vertexes, segs, segs->next, &x, &y);
        EXPECT_EQ(found, c.found) << "seg from " << c.seg.x1 << "," << c.seg.y1;
        if (found && c.found) {
            EXPECT_EQ(x, c.x) << "seg from " << c.seg.x1 << "," << c.seg.y1;
            EXPECT_EQ(y, c.y) << "seg from " << c.seg.x1 << "," << c.seg.y1;
        }
    }
}

// Random seg soups on a small grid (many collinear segs, shared ends and near misses), chosen
// by the program and by the literal reference, for several split factors and list sizes that
// take every path of the fast choice.
TEST_F(Partition, SameChoiceAsLiteralDefinition) {
    std::mt19937 random(20240611);
    const int16_t splitFactors[] = {8, 0, 1, 3, 100, 16000, -2, 20000};
    const int sizes[] = {2, 3, 7, 40, 49, 96, 97, 120, 400, 900}; // 96: the longest one-leaf list
    for (int16_t splitFactor : splitFactors) {
        settings.splitfactor = splitFactor;
        for (int size : sizes) {
            for (int round = 0; round < 3; round++) {
                int16_t span = int16_t(round == 0 ? 64 : (round == 1 ? 600 : 20000));
                std::uniform_int_distribution<int> coordinate(-span, span);
                std::vector<LooseLineDef> segs;
                while (int(segs.size()) < size) {
                    LooseLineDef s{int16_t(coordinate(random)), int16_t(coordinate(random)),
                                   int16_t(coordinate(random)), int16_t(coordinate(random))};
                    if (round == 0) { // on a grid of 8, so that many segs are collinear
                        s = {int16_t(s.x1 & ~7), int16_t(s.y1 & ~7), int16_t(s.x2 & ~7),
                             int16_t(s.y2 & ~7)};
                    }
                    if (s.x1 != s.x2 || s.y1 != s.y2) segs.push_back(s);
                }
                Seg* segList = List(segs);
                EXPECT_EQ(IndexOf(Choose(segList)), IndexOf(ReferenceChoosePartition(segList)))
                    << "splitfactor " << splitFactor << ", " << size << " segs, span " << span;
            }
        }
    }
}

} // namespace
