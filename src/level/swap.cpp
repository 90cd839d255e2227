// Swap store: the five level arrays move to temporary files when memory runs short.
#include "level/swap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "base/fatal.h"
#include "base/memory.h"
#include "level/arrays.h"
#include "level/history.h"
#include "level/records.h"

namespace {

constexpr const char* noSwapFile = "...";
// Files move in blocks no larger than this, so big arrays need no second buffer.
constexpr uint32_t swapBlockSize = 32768;
// Numbers tried for a new swap file name before giving up.
constexpr int swapNameLimit = 100000;

// Fixed buffers: swapping runs when memory is short, so it allocates nothing of its own.
struct SwapSlot {
    ObjectType kind;
    char fileName[4096];
    bool needed;    // named by the last EnsureInMemory call
    int16_t guards; // live KeepInMemory guards that name it
    pid_t writer;   // the process that wrote the file
};

// In the order in which arrays come back into memory.
SwapSlot slots[] = {{OT_THINGS, "...", false, 0, 0},
                    {OT_LINEDEFS, "...", false, 0, 0},
                    {OT_SIDEDEFS, "...", false, 0, 0},
                    {OT_VERTEXES, "...", false, 0, 0},
                    {OT_SECTORS, "...", false, 0, 0}};

bool HasSwapFile(const SwapSlot& slot) {
    return strcmp(slot.fileName, noSwapFile) != 0;
}

SwapSlot* SlotOf(ObjectType kind) {
    for (SwapSlot& slot : slots)
        if (slot.kind == kind) return &slot;
    return nullptr;
}

uint32_t ArrayBytes(ObjectType kind) {
    return uint32_t(LevelCount(kind)) * uint32_t(RecordSize(kind));
}

// The folder for swap files with its separator: $TMP when it can be searched, else "" (here).
const char* SwapFolder() {
    static char folder[4096];
    const char* tmp = getenv("TMP");
    struct stat info;
    if (!tmp || !*tmp || stat(tmp, &info) != 0 || !S_ISDIR(info.st_mode)) return "";
    size_t length = strlen(tmp);
    char last = tmp[length - 1];
    const char* separator = last == '\\' || last == '/' || last == ':' ? "" : "/";
    if (snprintf(folder, sizeof folder, "%s%s", tmp, separator) >= int(sizeof folder)) return "";
    return folder;
}

// Creates the next free "{MAV}N.$$$" for writing; exclusive creation keeps two runs apart.
FILE* CreateSwapFile(char (&name)[4096]) {
    const char* folder = SwapFolder();
    for (int number = 0; number < swapNameLimit; number++) {
        if (snprintf(name, sizeof name, "%s{MAV}%d.$$$", folder, number) >= int(sizeof name)) break;
        FILE* file = fopen(name, "wbx");
        if (file) return file;
        if (errno != EEXIST) FatalError("error creating temporary file \"%s\"", name);
    }
    strcpy(name, noSwapFile);
    FatalError("cannot create a temporary file name (out of memory)");
}

void WriteSwapFile(SwapSlot& slot) {
    const uint8_t* bytes = static_cast<const uint8_t*>(LevelArray(slot.kind));
    uint32_t size = ArrayBytes(slot.kind);
    FILE* file = CreateSwapFile(slot.fileName);
    slot.writer = getpid();
    bool ok = true;
    for (uint32_t done = 0; ok && done < size; done += swapBlockSize) {
        uint32_t block = std::min(swapBlockSize, size - done);
        ok = fwrite(bytes + done, 1, block, file) == block;
    }
    // A failed close may be a failed flush of the last block: the data would be lost.
    if (fclose(file) != 0) ok = false;
    if (!ok) {
        // The array is still in memory: drop the partial file so that nothing reads it back.
        char name[sizeof slot.fileName];
        strcpy(name, slot.fileName);
        remove(name);
        strcpy(slot.fileName, noSwapFile);
        FatalError("error writing to temporary file \"%s\"", name);
    }
    BigFree(LevelArray(slot.kind));
    SetLevelArray(slot.kind, nullptr);
}

void ReadSwapFile(SwapSlot& slot) {
    if (!HasSwapFile(slot)) return;
    char name[sizeof slot.fileName];
    strcpy(name, slot.fileName);
    strcpy(slot.fileName, noSwapFile);
    uint32_t size = ArrayBytes(slot.kind);
    uint8_t* bytes = static_cast<uint8_t*>(BigAlloc(size));
    FILE* file = fopen(name, "rb");
    if (!file) FatalError("error opening temporary file \"%s\"", name);
    for (uint32_t done = 0; done < size; done += swapBlockSize) {
        uint32_t block = std::min(swapBlockSize, size - done);
        if (fread(bytes + done, 1, block, file) != block)
            FatalError("error reading from temporary file \"%s\"", name);
    }
    fclose(file);
    // A forked process (a test's child, say) leaves the file to the process that wrote it, which
    // still counts on it.
    if (slot.writer == getpid()) remove(name);
    SetLevelArray(slot.kind, bytes);
}

bool IsHeld(const SwapSlot& slot) {
    return slot.needed || slot.guards > 0;
}

void SwapInNeeded() {
    for (SwapSlot& slot : slots)
        if (IsHeld(slot) && IsSwappedOut(slot.kind)) ReadSwapFile(slot);
}

// The undo history's old steps go first: they are only copies. The arrays go to their swap
// files as well, since what the history frees may not be enough.
void OnMemoryShortage(const void* keep) {
    ReleaseHistoryMemory();
    SwapOutAll(keep);
}

// The test mode is chosen once, when the program (or a test) starts.
const bool swapEveryAllocation = [] {
    const char* mode = getenv("MAV2_SWAP_EVERY_ALLOCATION");
    const bool on = mode && strcmp(mode, "1") == 0;
    if (on) SetEveryAllocationHandler(SwapOutUnheld);
    return on;
}();

} // namespace

void SwapSetup() {
    SetMemoryShortageHandler(OnMemoryShortage);
    for (SwapSlot& slot : slots) {
        strcpy(slot.fileName, noSwapFile);
        slot.needed = false;
    }
}

void EnsureInMemory(std::initializer_list<ObjectType> kinds) {
    for (SwapSlot& slot : slots)
        slot.needed = false;
    for (ObjectType kind : kinds)
        if (SwapSlot* slot = SlotOf(kind)) slot->needed = true;
    SwapInNeeded();
}

void SwapOutAll(const void* keep) {
    for (int i = int(std::size(slots)) - 1; i >= 0; i--) {
        const void* array = LevelArray(slots[i].kind);
        if (LevelCount(slots[i].kind) > 0 && array && array != keep) WriteSwapFile(slots[i]);
    }
    SwapInNeeded();
}

void SwapOutUnheld(const void* keep) {
    for (int i = int(std::size(slots)) - 1; i >= 0; i--) {
        const void* array = LevelArray(slots[i].kind);
        if (!IsHeld(slots[i]) && LevelCount(slots[i].kind) > 0 && array && array != keep)
            WriteSwapFile(slots[i]);
    }
}

bool IsSwappedOut(ObjectType kind) {
    return LevelCount(kind) > 0 && !LevelArray(kind);
}

const char* SwapFileName(ObjectType kind) {
    const SwapSlot* slot = SlotOf(kind);
    return slot ? slot->fileName : noSwapFile;
}

KeepInMemory::KeepInMemory(std::initializer_list<ObjectType> kinds) {
    for (ObjectType kind : kinds) {
        SwapSlot* slot = SlotOf(kind);
        if (!slot || count == int(std::size(kept))) continue;
        kept[count++] = kind;
        slot->guards++;
    }
    SwapInNeeded();
}

KeepInMemory::~KeepInMemory() {
    for (int i = 0; i < count; i++)
        SlotOf(kept[i])->guards--;
}
