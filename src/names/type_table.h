// Look-up of a row by its type number in a constant table sorted by that number.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>

template <typename Row, size_t N> constexpr bool SortedByType(const Row (&rows)[N]) {
    return std::is_sorted(std::begin(rows), std::end(rows),
                          [](const Row& a, const Row& b) { return a.type < b.type; });
}

// The row of `type`, or null when the table has none.
template <typename Row, size_t N> const Row* FindRowOfType(const Row (&rows)[N], int16_t type) {
    const Row* end = std::end(rows);
    const Row* found = std::lower_bound(std::begin(rows), end, type,
                                        [](const Row& row, int16_t t) { return row.type < t; });
    return found != end && found->type == type ? found : nullptr;
}

// A menu list of type numbers with its item text.
template <typename List, size_t N>
constexpr List MakeTypeList(const char* title, const int16_t (&types)[N]) {
    return List{title, types, int16_t(N)};
}
