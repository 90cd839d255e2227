// Selection lists: singly linked lists of object numbers, newest entry first.
#include "objects/selection.h"

#include "base/fatal.h"
#include "base/memory.h"

int16_t InSelection(SelectionList list, int16_t number) {
    for (; list != nullptr; list = list->next)
        if (list->objnum == number) return 1;
    return 0;
}

void SelectObject(SelectionList* list, int16_t number) {
    if (number < 0) FatalError("BUG: SelectObject called with %d", number);
    auto* entry = static_cast<SelectionEntry*>(MemAlloc(sizeof(SelectionEntry)));
    entry->objnum = number;
    entry->next = *list;
    *list = entry;
}

void UnSelectObject(SelectionList* list, int16_t number) {
    if (number < 0) FatalError("BUG: UnSelectObject called with %d", number);
    // When the first entry holds the number only that one goes: RemoveObjects renumbers the
    // rest of its list first, so a later entry holding the same number names another object.
    if (*list != nullptr && (*list)->objnum == number) {
        SelectionEntry* gone = *list;
        *list = gone->next;
        MemFree(gone);
        return;
    }
    SelectionEntry** link = list;
    while (*link != nullptr) {
        if ((*link)->objnum == number) {
            SelectionEntry* gone = *link;
            *link = gone->next;
            MemFree(gone);
        } else {
            link = &(*link)->next;
        }
    }
}

void ClearSelection(SelectionList* list) {
    while (*list != nullptr) {
        SelectionEntry* gone = *list;
        *list = gone->next;
        MemFree(gone);
    }
}

int32_t SelectionLength(SelectionList list) {
    int32_t n = 0;
    for (; list != nullptr; list = list->next)
        n++;
    return n;
}
