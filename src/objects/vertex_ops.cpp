// Geometry operations on Vertexes and LineDefs: reversing, dissolving, fusing, cutting in two.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "base/user.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/geometry.h"
#include "objects/internal.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "objects/selection.h"

namespace {

// Whether `count` LineDefs can be cut in two, each with copies of up to two SideDefs.
bool RoomForCuts(int32_t count) {
    return RoomForObjects(OT_LINEDEFS, count) && RoomForObjects(OT_SIDEDEFS, 2 * count);
}

// Cuts LineDef ld at Vertex v: it now ends at v, and a copy of it with copies of its SideDefs
// runs from v to its old end. False (nothing changed) when the copies do not fit.
bool SplitLineDefAt(int16_t ld, int16_t v) {
    if (!RoomForCuts(1)) return false;
    AddObject(OT_LINEDEFS, ld, 0, 0);
    int16_t copy = int16_t(level.linedefCount - 1);
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
    level.linedefs[ld].endVertex = v;
    level.linedefs[copy].startVertex = v;
    if (int16_t side = FirstSideDefOf(ld); side >= 0) {
        AddObject(OT_SIDEDEFS, side, 0, 0);
        const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS});
        level.linedefs[copy].firstSideDef = int16_t(level.sidedefCount - 1);
    }
    if (int16_t side = SecondSideDefOf(ld); side >= 0) {
        AddObject(OT_SIDEDEFS, side, 0, 0);
        const KeepInMemory held3({OT_LINEDEFS, OT_SIDEDEFS});
        level.linedefs[copy].secondSideDef = int16_t(level.sidedefCount - 1);
    }
    level.levelChanged = 1;
    level.geometryChanged = 1;
    return true;
}

// Removes one particular entry from a list.
void DropEntry(SelectionList* list, SelectionEntry* entry) {
    for (SelectionEntry** link = list; *link != nullptr; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            MemFree(entry);
            return;
        }
    }
}

int16_t Clamp16(int32_t value) {
    return int16_t(std::clamp<int32_t>(value, -32768, 32767));
}

// Pass 1 of CheckMovedVertexes. Returns -1 when the user said no, else whether it found a case;
// *changed tells whether it fused anything.
int16_t FuseSuperimposedVertexes(SelectionList* list, bool* changed) {
    int16_t found = 0;
    bool confirmed = false;
    for (SelectionEntry* entry = *list; entry != nullptr;) {
        int16_t a = entry->objnum;
        const KeepInMemory held({OT_VERTEXES});
        int16_t b = -1;
        for (int16_t n = 0; n < level.vertexCount && b < 0; n++)
            if (n != a && level.vertexes[n].x == level.vertexes[a].x &&
                level.vertexes[n].y == level.vertexes[a].y)
                b = n;
        if (b < 0) {
            entry = entry->next;
            continue;
        }
        found = 1;
        if (!confirmed) {
            if (!ConfirmUnlessExpert("Some Vertices occupy the same position",
                                     "Do you want to merge them into one?"))
                return -1;
            confirmed = true;
        }
        SelectionList pair = nullptr;
        SelectObject(&pair, a);
        SelectObject(&pair, b); // b first: it stays
        FuseVertexes(&pair);
        *changed = true;
        // The caller's list follows: a is gone, the numbers above it came down by one.
        FollowDeletion(list, a, entry);
        SelectionEntry* next = entry->next;
        DropEntry(list, entry);
        int16_t kept = b > a ? int16_t(b - 1) : b;
        if (!InSelection(*list, kept)) SelectObject(list, kept);
        entry = next;
    }
    return found;
}

// Pass 2 of CheckMovedVertexes. Same result convention; *usesMoved tells whether some LineDef
// starts or ends at a listed Vertex.
int16_t SplitLineDefsUnderVertexes(SelectionList list, bool* changed, bool* usesMoved) {
    int16_t found = 0;
    bool confirmed = false;
    for (; list != nullptr; list = list->next) {
        int16_t v = list->objnum;
        int16_t existing = level.linedefCount;
        for (int16_t ld = 0; ld < existing; ld++) {
            const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
            const LineDef& l = level.linedefs[ld];
            if (l.startVertex == v || l.endVertex == v) {
                *usesMoved = true;
                continue;
            }
            int16_t x = level.vertexes[v].x, y = level.vertexes[v].y;
            if (!LineDefTouchesBox(ld, Clamp16(x - 3), Clamp16(y - 3), Clamp16(x + 3),
                                   Clamp16(y + 3)))
                continue;
            found = 1;
            if (!confirmed) {
                if (!ConfirmUnlessExpert("Some Vertices are on a LineDef",
                                         "Do you want to split the LineDef there?"))
                    return -1;
                confirmed = true;
            }
            if (!SplitLineDefAt(ld, v)) return -1;
            *changed = true;
        }
    }
    return found;
}

// LineDef i takes over the SideDefs of j (running the same way or opposite) on the sides where it
// has none; when it then has two, it becomes two-sided.
void MergeInto(int16_t i, int16_t j, bool opposite) {
    LineDef& li = level.linedefs[i];
    LineDef& lj = level.linedefs[j];
    if (FirstSideDefOf(i) < 0) {
        int16_t* from = opposite ? &lj.secondSideDef : &lj.firstSideDef;
        li.firstSideDef = IsSideDefNumber(*from) ? *from : -1;
        *from = -1;
    }
    if (SecondSideDefOf(i) < 0) {
        int16_t* from = opposite ? &lj.firstSideDef : &lj.secondSideDef;
        li.secondSideDef = IsSideDefNumber(*from) ? *from : -1;
        *from = -1;
    }
    if (FirstSideDefOf(i) >= 0 && SecondSideDefOf(i) >= 0 && !(li.flags & LINEDEF_TWO_SIDED))
        li.flags = LINEDEF_TWO_SIDED;
}

// Pass 3 of CheckMovedVertexes: LineDefs between the same two Vertexes become one. The pairs are
// taken in the order of a loop over every i < j, but found through groups of LineDefs with the
// same two Vertexes, so that a big level is not compared pair by pair.
int16_t MergeSuperimposedLineDefs() {
    const KeepInMemory held({OT_LINEDEFS});
    auto key = [](int16_t n) {
        auto a = uint16_t(level.linedefs[n].startVertex), b = uint16_t(level.linedefs[n].endVertex);
        return a < b ? uint32_t(a) << 16 | b : uint32_t(b) << 16 | a;
    };
    std::unordered_map<uint32_t, std::vector<int16_t>> groups; // numbers ascending
    for (int16_t n = 0; n < level.linedefCount; n++)
        groups[key(n)].push_back(n);

    int16_t found = 0;
    bool confirmed = false;
    for (int16_t i = 0; i < level.linedefCount; i++) {
        const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS});
        std::vector<int16_t>& group = groups[key(i)];
        auto k = size_t(std::upper_bound(group.begin(), group.end(), i) - group.begin());
        while (k < group.size()) {
            int16_t j = group[k];
            found = 1;
            if (!confirmed) {
                bool yes = ConfirmUnlessExpert("Some LineDefs are superimposed",
                                               "Do you want to merge them into one?");
                const KeepInMemory held3({OT_LINEDEFS, OT_SIDEDEFS});
                if (!yes) {
                    k++;
                    continue;
                }
                confirmed = true;
            }
            bool opposite = level.linedefs[i].startVertex == level.linedefs[j].endVertex &&
                            level.linedefs[i].endVertex == level.linedefs[j].startVertex;
            MergeInto(i, j, opposite);
            RemoveObject(OT_LINEDEFS, j);
            const KeepInMemory held4({OT_LINEDEFS, OT_SIDEDEFS});
            // The LineDefs above j came down by one; the next one in the group is compared next.
            group.erase(group.begin() + std::ptrdiff_t(k));
            for (auto& [unused, numbers] : groups)
                for (int16_t& n : numbers)
                    if (n > j) n--;
        }
    }
    return found;
}

} // namespace

void ReverseLineDefs(SelectionList list, bool swapVertexes) {
    const KeepInMemory held({OT_LINEDEFS});
    for (; list != nullptr; list = list->next) {
        LineDef& l = level.linedefs[list->objnum];
        if (swapVertexes) std::swap(l.startVertex, l.endVertex);
        std::swap(l.firstSideDef, l.secondSideDef);
    }
    level.levelChanged = 1;
    level.geometryChanged = 1;
}

void DissolveVertexes(SelectionList list) {
    for (SelectionEntry* entry = list; entry != nullptr; entry = entry->next) {
        int16_t v = entry->objnum;
        const KeepInMemory held({OT_LINEDEFS});
        int16_t starting = -1, ending = -1, starts = 0, ends = 0;
        for (int16_t n = 0; n < level.linedefCount; n++) {
            if (level.linedefs[n].startVertex == v) starting = n, starts++;
            if (level.linedefs[n].endVertex == v) ending = n, ends++;
        }
        if (starts != 1 || ends != 1) {
            char line1[128];
            FormatLine(line1, "Cannot delete Vertex #%d and join the LineDefs", v);
            Refuse(line1, "The Vertex must be the start of one LineDef and the end of another one");
            continue;
        }
        level.linedefs[ending].endVertex = level.linedefs[starting].endVertex;
        RemoveObject(OT_LINEDEFS, starting);
        RemoveObject(OT_VERTEXES, v);
        FollowDeletion(&entry->next, v);
    }
}

void FuseVertexes(SelectionList* list) {
    if (*list == nullptr) {
        Refuse("You must select at least two vertices", nullptr);
        return;
    }
    int16_t t = (*list)->objnum;
    // Every entry naming the Vertex that stays comes out, or it would be deleted with the rest.
    while (InSelection(*list, t))
        UnSelectObject(list, t);
    if (*list == nullptr) {
        Refuse("You must select at least two vertices", nullptr);
        return;
    }
    const KeepInMemory held({OT_LINEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        LineDef& l = level.linedefs[n];
        bool start = InSelection(*list, l.startVertex);
        bool end = InSelection(*list, l.endVertex);
        if (start && !end && l.endVertex != t) l.startVertex = t;
        if (end && !start && l.startVertex != t) l.endVertex = t;
    }
    RemoveObjects(OT_VERTEXES, list);
    level.levelChanged = 1;
    level.geometryChanged = 1;
}

int16_t CheckMovedVertexes(SelectionList* list) {
    bool changed = false, usesMoved = false;
    int16_t fused = FuseSuperimposedVertexes(list, &changed);
    if (fused < 0) return 1;
    int16_t split = SplitLineDefsUnderVertexes(*list, &changed, &usesMoved);
    if (split < 0) return 1;
    int16_t merged = usesMoved && changed ? MergeSuperimposedLineDefs() : 0;
    return int16_t(fused || split || merged);
}

bool HalveLineDefs(SelectionList list) {
    const int32_t count = SelectionLength(list);
    if (!RoomForObjects(OT_VERTEXES, count) || !RoomForCuts(count)) return false;
    for (; list != nullptr; list = list->next) {
        int16_t ld = list->objnum;
        const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
        const Vertex& s = level.vertexes[level.linedefs[ld].startVertex];
        const Vertex& e = level.vertexes[level.linedefs[ld].endVertex];
        auto x = int16_t((int32_t(s.x) + e.x) / 2);
        auto y = int16_t((int32_t(s.y) + e.y) / 2);
        AddObject(OT_VERTEXES, -1, x, y);
        SplitLineDefAt(ld, int16_t(level.vertexCount - 1));
    }
    return true;
}
