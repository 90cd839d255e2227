// Selection lists: entry order, the removal rule and the fatal misuse.
#include <gtest/gtest.h>

#include "list_helpers.h"
#include "objects/selection.h"

using Numbers = std::vector<int16_t>;

// Pins down how a selection list behaves as a plain chain with the newest entry in front.
// Selecting doesn't look for an existing entry, so a number can be listed twice, and the removal
// cases depend on such duplicates. Each test starts from its own list and clears it at the end,
// which resets the pointer to null.
TEST(SelectionList, NewEntriesGoToTheFront) {
    SelectionList list = nullptr;
    for (int16_t n : {3, 7, 5})
        SelectObject(&list, n);
    EXPECT_EQ(Entries(list), (Numbers{5, 7, 3}));
    EXPECT_EQ(InSelection(list, 7), 1);
    EXPECT_EQ(InSelection(list, 4), 0);
    EXPECT_EQ(InSelection(nullptr, 0), 0);
    SelectObject(&list, 7);
    EXPECT_EQ(Entries(list), (Numbers{7, 5, 7, 3})) << "the list is not searched first";
    ClearSelection(&list);
    EXPECT_EQ(list, nullptr);
    // Clearing an empty list is allowed and leaves it null, so callers need no check.
    ClearSelection(&list);
    EXPECT_EQ(list, nullptr);
}

TEST(SelectionList, UnSelectRemovesOnlyTheFirstEntryOrEveryLaterOne) {
    struct Case {
        Numbers before;
        int16_t number;
        Numbers after;
    } cases[] = {
        {{4, 9, 4}, 4, {9, 4}}, // first entry: only that one goes
        {{9, 4, 4}, 4, {9}},    // a later entry: it and every further one go
        {{9, 4, 1, 4}, 4, {9, 1}},
        {{1, 2, 3}, 5, {1, 2, 3}}, // not listed: unchanged
        {{}, 0, {}},
        {{6}, 6, {}},
        {{2, 6}, 6, {2}},
    };
    for (const Case& c : cases) {
        SelectionList list = ListOf(c.before);
        UnSelectObject(&list, c.number);
        EXPECT_EQ(Entries(list), c.after)
            << "removing " << c.number << " from " << ::testing::PrintToString(c.before);
        ClearSelection(&list);
    }
}

TEST(SelectionListDeathTest, NegativeNumbersAreProgramFaults) {
    SelectionList list = nullptr;
    // EXPECT_EXIT runs the block in a child process and matches the text against its stderr, so
    // stdout is redirected before the faulty call. The list of the parent process stays null and
    // needs no clearing.
    EXPECT_EXIT(
        {
            StdoutToStderr();
            SelectObject(&list, -1);
        },
        ::testing::ExitedWithCode(5), "BUG: SelectObject called with -1");
    EXPECT_EXIT(
        {
            StdoutToStderr();
            UnSelectObject(&list, -3);
        },
        ::testing::ExitedWithCode(5), "BUG: UnSelectObject called with -3");
}
