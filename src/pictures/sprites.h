// The sprite list: the entries between the "S_START" and "S_END" markers.
#pragma once
#include <string>
#include <vector>

// Byte-wise comparison of two names over at most 8 characters, for sorting.
int CompareNames(const char* a, const char* b);

// The names of the entries after "S_START" up to the first "S_END" (or the end of the master
// directory), sorted with CompareNames; false when there is no "S_START".
bool ReadSpriteNames(std::vector<std::string>* names);
