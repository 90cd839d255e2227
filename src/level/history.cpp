// Undo and redo: the level's object arrays after each edit, each step sharing what it left alone.
#include "level/history.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "base/memory.h"
#include "level/arrays.h"
#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "platform/meminfo.h"

namespace {

// Keeps a row of level states and an index to the one the level is in. RecordHistoryStep compares
// the live arrays with the current state, copies just those that differ and shares the rest by
// pointer; UndoStep and RedoStep go through MoveTo, which writes back just the arrays that differ.
// Equal pointers therefore mean equal bytes between neighbouring states, and the change tests and
// the memory count rely on that. Arrays must be in memory before their bytes are compared or
// copied.
constexpr size_t kKinds = std::size(swappableKinds);
using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

struct LevelState {
    Bytes arrays[kKinds];
    int16_t minX, maxX, minY, maxY;
};

struct History {
    std::deque<LevelState> states;
    size_t position = 0; // the state the level is in
    ptrdiff_t saved = 0; // the state in the file, -1 when no longer kept
    // The state whose geometry the play data of the file was built for, -1 when none fits, or
    // kPlayDataAside once that state has been dropped with the oldest steps: its geometry is
    // then kept in playDataAside. Every other geometry needs the play data rebuilt.
    ptrdiff_t playData = 0;
    LevelState playDataAside{};
    size_t budget = 0; // 0: a quarter of the machine's available memory
    bool active = false;
};
History history;
constexpr ptrdiff_t kPlayDataAside = -2;

const LevelState& PlayDataState() {
    return history.playData == kPlayDataAside ? history.playDataAside
                                              : history.states[size_t(history.playData)];
}

void ForgetPlayDataAside() {
    history.playDataAside = LevelState{};
}

size_t ArrayBytes(ObjectType kind) {
    // A negative count is taken as 0, so it cannot turn into a huge size.
    return size_t(std::max<int16_t>(LevelCount(kind), 0)) * RecordSize(kind);
}

bool SameBytes(const Bytes& kept, ObjectType kind) {
    const size_t size = ArrayBytes(kind);
    if (kept->size() != size) return false;
    // The size test keeps memcmp away from the null pointer of an empty array.
    return size == 0 || std::memcmp(kept->data(), LevelArray(kind), size) == 0;
}

Bytes CopyOf(ObjectType kind) {
    const auto* bytes = static_cast<const uint8_t*>(LevelArray(kind));
    return std::make_shared<const std::vector<uint8_t>>(bytes, bytes + ArrayBytes(kind));
}

size_t KindIndex(ObjectType kind) {
    // A kind not in the list would give kKinds, one past the end of LevelState's arrays.
    return size_t(std::find(std::begin(swappableKinds), std::end(swappableKinds), kind) -
                  std::begin(swappableKinds));
}

bool SameArray(const Bytes& a, const Bytes& b) {
    return a == b || *a == *b;
}

// Whether the node builder sees the same level in both states: the same LineDefs and Vertexes,
// and SideDefs facing the same Sectors.
bool SameGeometry(const LevelState& a, const LevelState& b) {
    for (ObjectType kind : {OT_LINEDEFS, OT_VERTEXES})
        if (!SameArray(a.arrays[KindIndex(kind)], b.arrays[KindIndex(kind)])) return false;
    const size_t k = KindIndex(OT_SIDEDEFS);
    if (a.arrays[k] == b.arrays[k]) return true;
    const auto &sidesA = *a.arrays[k], &sidesB = *b.arrays[k];
    if (sidesA.size() != sidesB.size()) return false;
    for (size_t at = 0; at < sidesA.size(); at += sizeof(SideDef)) {
        SideDef one, other;
        std::memcpy(&one, sidesA.data() + at, sizeof one);
        std::memcpy(&other, sidesB.data() + at, sizeof other);
        if (one.sector != other.sector) return false;
    }
    return true;
}

// Counts just the arrays not shared with the state before: a step that changed only 100 Vertexes
// costs 400 bytes.
size_t StateBytes(const LevelState& state, const LevelState* previous) {
    size_t total = 0;
    for (size_t k = 0; k < kKinds; k++)
        if (!previous || previous->arrays[k] != state.arrays[k]) total += state.arrays[k]->size();
    return total;
}

// A quarter of the machine's free memory, and no more than a quarter of what the process may
// still take under its own limits (ulimit -v or -d, its cgroup), counting what the history holds.
size_t Budget() {
    if (history.budget) return history.budget;
    const uint64_t machine = std::max<uint64_t>(uint64_t(64) << 20, AvailableMemoryBytes() / 4);
    const uint64_t room = ProcessMemoryRoom();
    if (room == UINT64_MAX) return size_t(machine);
    return size_t(std::min<uint64_t>(machine, (HistoryBytes() + room) / 4));
}

void DropOldestState() {
    if (history.playData == 0) {
        // Only the geometry is compared with it; the other arrays go with the state.
        for (ObjectType kind : {OT_LINEDEFS, OT_VERTEXES, OT_SIDEDEFS})
            history.playDataAside.arrays[KindIndex(kind)] =
                history.states.front().arrays[KindIndex(kind)];
        history.playData = kPlayDataAside;
    } else if (history.playData > 0) {
        history.playData--;
    }
    history.states.pop_front();
    history.position--;
    history.saved--;
    if (history.saved < 0) history.saved = -1;
}

// Drops the oldest states while the history holds more than it may; the current one stays.
void KeepWithinBudget() {
    const size_t budget = Budget();
    while (history.position > 0 && HistoryBytes() > budget)
        DropOldestState();
}

// Drops the older half of the steps before the current state; false when there are none.
bool DropOlderHalf() {
    if (history.position == 0) return false;
    for (size_t n = (history.position + 1) / 2; n > 0; n--)
        DropOldestState();
    return true;
}

// Set while the history reads its own states: a memory shortage then must not drop them.
bool historyBusy = false;

// Puts one kept array into the level in place of the one there.
void RestoreArray(ObjectType kind, const Bytes& bytes) {
    void* block = bytes->empty() ? nullptr : BigAlloc(uint32_t(bytes->size()));
    if (block) std::memcpy(block, bytes->data(), bytes->size());
    const KeepInMemory held({kind});
    if (void* old = LevelArray(kind)) BigFree(old);
    SetLevelArray(kind, block);
    SetLevelCount(kind, int16_t(bytes->size() / RecordSize(kind)));
}

void MoveTo(size_t target) {
    historyBusy = true;
    const LevelState& state = history.states[target];
    for (size_t k = 0; k < kKinds; k++) {
        const ObjectType kind = swappableKinds[k];
        const KeepInMemory held({kind});
        if (!SameBytes(state.arrays[k], kind)) RestoreArray(kind, state.arrays[k]);
    }
    level.minX = state.minX;
    level.maxX = state.maxX;
    level.minY = state.minY;
    level.maxY = state.maxY;
    history.position = target;
    level.levelChanged = ptrdiff_t(target) != history.saved;
    level.geometryChanged = history.playData == -1 || !SameGeometry(state, PlayDataState());
    historyBusy = false;
}

LevelState CurrentState(const LevelState* previous) {
    LevelState state{};
    for (size_t k = 0; k < kKinds; k++) {
        const ObjectType kind = swappableKinds[k];
        state.arrays[k] =
            previous && SameBytes(previous->arrays[k], kind) ? previous->arrays[k] : CopyOf(kind);
    }
    state.minX = level.minX;
    state.maxX = level.maxX;
    state.minY = level.minY;
    state.maxY = level.maxY;
    return state;
}

} // namespace

namespace {
uint64_t generation = 0; // HistoryGeneration
} // namespace

uint64_t HistoryGeneration() {
    return generation;
}

void StartHistory() {
    generation++;
    ClearHistory();
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    // The level's arrays are the program's own memory: without room for their copy there is no
    // history, but the editing goes on.
    try {
        history.states.push_back(CurrentState(nullptr));
    } catch (const std::bad_alloc&) {
        ClearHistory();
        return;
    }
    history.position = 0;
    history.saved = level.levelChanged ? -1 : 0;
    history.playData = level.geometryChanged ? -1 : 0;
    ForgetPlayDataAside();
    history.active = true;
}

void ClearHistory() {
    history.states.clear();
    history.position = 0;
    history.saved = 0;
    history.playData = 0;
    ForgetPlayDataAside();
    history.active = false;
}

namespace {

bool RecordStep() {
    const LevelState& current = history.states[history.position];
    LevelState next = CurrentState(&current); // shares every array whose bytes are the same
    bool same = true;
    for (size_t k = 0; k < kKinds; k++)
        same = same && next.arrays[k] == current.arrays[k];
    if (same) return false;
    history.states.resize(history.position + 1);
    if (history.saved > ptrdiff_t(history.position)) history.saved = -1;
    if (history.playData > ptrdiff_t(history.position)) history.playData = -1;
    history.states.push_back(std::move(next));
    history.position++;
    KeepWithinBudget();
    return true;
}

} // namespace

bool RecordHistoryStep() {
    if (!history.active) return false;
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    // The estimate of what the process may take is only that: when memory runs out all the
    // same, the oldest steps make room, and with none left the history starts again from the
    // level as it is. Losing steps is better than losing the level.
    historyBusy = true;
    for (;;) {
        try {
            const bool recorded = RecordStep();
            historyBusy = false;
            if (recorded) generation++;
            return recorded;
        } catch (const std::bad_alloc&) {
            if (DropOlderHalf()) continue;
            historyBusy = false;
            StartHistory();
            return false;
        }
    }
}

bool ReleaseHistoryMemory() {
    if (!history.active || historyBusy || history.position == 0) return false;
    while (history.position > 0)
        DropOldestState();
    // Steps that could be redone go too.
    history.states.resize(1);
    if (history.saved > 0) history.saved = -1;
    if (history.playData > 0) history.playData = -1;
    return true;
}

bool CanUndo() {
    return history.active && history.position > 0;
}

bool CanRedo() {
    return history.active && history.position + 1 < history.states.size();
}

bool UndoStep() {
    if (!CanUndo()) return false;
    MoveTo(history.position - 1);
    generation++;
    return true;
}

bool RedoStep() {
    if (!CanRedo()) return false;
    MoveTo(history.position + 1);
    generation++;
    return true;
}

void MarkHistorySaved() {
    if (!history.active) return;
    history.saved = ptrdiff_t(history.position);
    // A save that kept stale geometry wrote no play data that fits it (nor any other state).
    history.playData = level.geometryChanged ? -1 : ptrdiff_t(history.position);
    ForgetPlayDataAside();
}

size_t HistoryStepCount() {
    return history.states.size();
}

size_t HistoryPosition() {
    return history.position;
}

size_t HistoryBytes() {
    size_t total = 0;
    // The first state has none before it and is counted whole, so dropping the oldest state frees
    // only what its successor does not share.
    for (size_t i = 0; i < history.states.size(); i++)
        total += StateBytes(history.states[i], i ? &history.states[i - 1] : nullptr);
    return total;
}

void SetHistoryBudget(size_t bytes) {
    history.budget = bytes;
}
