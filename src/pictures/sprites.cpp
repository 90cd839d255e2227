// The sprite list: the entries between the "S_START" and "S_END" markers.
#include "pictures/sprites.h"

#include <algorithm>
#include <cstring>

#include "wad/wad.h"

namespace {

// Counts in the choosers are 16-bit.
constexpr size_t maxNames = 32767;

} // namespace

int CompareNames(const char* a, const char* b) {
    return strncmp(a, b, 8);
}

bool ReadSpriteNames(std::vector<std::string>* names) {
    names->clear();
    const MasterEntry* start = FindEntry(masterDirectory, "S_START");
    if (!start) return false;
    for (const MasterEntry* e = start->next; e && strncmp(e->entry.name, "S_END", 8) != 0;
         e = e->next) {
        if (names->size() == maxNames) break;
        names->push_back(std::string(e->entry.name, strnlen(e->entry.name, 8)));
    }
    std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
        return CompareNames(a.c_str(), b.c_str()) < 0;
    });
    return true;
}
