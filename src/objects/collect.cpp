// Helpers shared by the object operations: following renumbering, widening the bounds.
#include "base/memory.h"
#include "level/level.h"
#include "objects/internal.h"

// Brings selection lists and the level's bounds into line with a change to the objects. Entries
// naming a deleted object are unlinked and freed and higher numbers drop by one, while the bounds
// only ever grow.
void FollowDeletion(SelectionEntry** link, int16_t deleted, const SelectionEntry* keep) {
    while (*link != nullptr) {
        // The kept entry retains its number, even when that equals `deleted`.
        if (*link == keep) {
            link = &(*link)->next;
            continue;
        }
        if ((*link)->objnum == deleted) {
            SelectionEntry* gone = *link;
            *link = gone->next;
            MemFree(gone);
            continue;
        }
        // Deleting 5 turns 3, 5, 7 into 3, 6.
        if ((*link)->objnum > deleted) (*link)->objnum--;
        link = &(*link)->next;
    }
}

void WidenBounds(int16_t x, int16_t y) {
    if (x < level.minX) level.minX = x;
    if (x > level.maxX) level.maxX = x;
    if (y < level.minY) level.minY = y;
    if (y > level.maxY) level.maxY = y;
}
