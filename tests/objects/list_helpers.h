// Small helpers for the object tests: building selection lists and reading them back.
#pragma once
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "objects/selection.h"

// A list whose entries, front first, are `numbers`.
inline SelectionList ListOf(const std::vector<int16_t>& numbers) {
    SelectionList list = nullptr;
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
        SelectObject(&list, *n);
    return list;
}

// The entries of a list, front first.
inline std::vector<int16_t> Entries(SelectionList list) {
    std::vector<int16_t> numbers;
    for (; list != nullptr; list = list->next)
        numbers.push_back(list->objnum);
    return numbers;
}

// Fatal messages go to standard output; death tests read standard error.
inline void StdoutToStderr() {
    fflush(stdout);
    dup2(2, 1);
}
