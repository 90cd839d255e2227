// Saving the level: its entries from memory, its play data rebuilt or copied, a safe file swap.
#include "level/save.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/save_output.h"
#include "level/swap.h"
#include "platform/files.h"
#include "shell/log.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// WriteLevel writes a PWAD holding one level: a 12-byte header, an empty marker entry, ten data
// entries and then the directory, whose offset is patched into the header last. WriteLevelEntries
// takes each data entry from the arrays in memory, from the node builder's results held in
// `level`, or from the entry the level came from. The entries must be written in the order of this
// table, because they are named by position. Write errors are remembered by the output routines
// and looked at once, before the new file replaces the old one.
const char* const kDataEntryNames[10] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                         "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                         "REJECT", "BLOCKMAP"};

void SetEntryName(WadDirEntry* entry, const char* name) {
    // Zeros pad a short name; "LINEDEFS" fills all eight bytes and so has no terminator.
    memset(entry->name, 0, 8);
    memcpy(entry->name, name, strnlen(name, 8));
}

// Copies an entry of the master directory into the output; a missing one is empty.
int32_t CopyEntry(FILE* out, const MasterEntry* source) {
    if (!source || source->entry.size <= 0) return 0;
    // Large entries go through in pieces: 70000 bytes are copied as 32768, 32768 and 4464.
    std::vector<char> buffer(std::min<int32_t>(source->entry.size, 32768));
    WadSeek(source->wad, source->entry.start);
    for (int32_t done = 0; done < source->entry.size;) {
        int32_t piece = std::min<int32_t>(source->entry.size - done, int32_t(buffer.size()));
        WadRead(source->wad, buffer.data(), piece);
        SaveWrite(out, buffer.data(), size_t(piece));
        done += piece;
    }
    // The full size is returned even after a failed write; the failure itself is kept for
    // SaveOutputError.
    return source->entry.size;
}

// Records are written as they lie in memory, so a record type must have exactly the layout of the
// file format. A negative count writes nothing and gives size 0.
template <typename Record> int32_t WriteRecords(FILE* out, const Record* records, int16_t count) {
    int32_t size = int32_t(sizeof(Record)) * std::max<int16_t>(count, 0);
    if (size > 0) SaveWrite(out, records, size_t(size));
    return size;
}

void WidenBoundsOverVertexes() {
    EnsureInMemory({OT_VERTEXES});
    // The limits start inverted so that the first Vertex replaces them; a level without Vertexes
    // keeps them inverted.
    level.maxX = level.maxY = -32767;
    level.minX = level.minY = 32767;
    for (int32_t i = 0; i < level.vertexCount; i++) {
        const Vertex& v = level.vertexes[i];
        level.minX = std::min(level.minX, v.x);
        level.maxX = std::max(level.maxX, v.x);
        level.minY = std::min(level.minY, v.y);
        level.maxY = std::max(level.maxY, v.y);
    }
}

} // namespace

// Makes one Seg for each used side of a LineDef. A two-sided LineDef from Vertex 2 to Vertex 7
// gives a Seg 2 to 7 with direction 0 and a Seg 7 to 2 with direction 1. The result is null when
// no LineDef has a side.
Seg* InitialSegList() {
    EnsureInMemory({OT_LINEDEFS, OT_VERTEXES});
    Seg *head = nullptr, *tail = nullptr;
    auto add = [&](int16_t lineDef, int16_t from, int16_t to, uint16_t direction) {
        Seg* s = static_cast<Seg*>(MemAlloc(sizeof(Seg)));
        // The Vertexes are looked up after MemAlloc, because an allocation short of memory may
        // swap the arrays out and bring them back at another place.
        const Vertex& a = level.vertexes[from];
        const Vertex& b = level.vertexes[to];
        s->start = from;
        s->end = to;
        s->angle = AngleOfVector(int16_t(b.x - a.x), int16_t(b.y - a.y));
        s->lineDef = lineDef;
        s->direction = direction;
        // The Seg still covers the whole LineDef, so it begins at distance 0 from the start of its
        // side.
        s->offset = 0;
        AppendSeg(s, &head, &tail);
    };
    for (int32_t i = 0; i < level.linedefCount; i++) {
        const LineDef& l = level.linedefs[i];
        if (l.firstSideDef >= 0) add(int16_t(i), l.startVertex, l.endVertex, 0);
        // The ends are exchanged so that the left side, too, lies to the right of its own Seg.
        if (l.secondSideDef >= 0) add(int16_t(i), l.endVertex, l.startVertex, 1);
    }
    return head;
}

namespace {

void LogBuildCounts() {
    WriteLog("\tNumber of Vertices: %d\n", level.vertexCount);
    WriteLog("\tNumber of SideDefs: %d\n", level.sidedefCount);
    WriteLog("\tNumber of Segs:     %d\n", level.segCount);
    WriteLog("\tNumber of SSectors: %d\n", level.ssectorCount);
}

void ThreeWarnTones() {
    for (int i = 0; i < 3; i++)
        WarnTone();
}

// Runs the node builder on the level; its results wait in `level` for the writers below.
void BuildNodes(LevelSaveReport* report) {
    if (graphics.graphicsMode != 0) {
        if (mouseAvailable) HideMouse();
        ClearGraphicsScreen();
        if (mouseAvailable) ShowMouse();
    }
    SaveProgressBox(0, "Rebuilding the NODES...");
    Seg* segs = InitialSegList();
    ShowBuildCounters(OT_VERTEXES);
    ShowBuildCounters(OT_SIDEDEFS);
    WriteLog(": Starting Nodes builder...\n");
    WriteLog("\tNumber of Vertices: %d\n", level.vertexCount);
    WriteLog("\tNumber of Segs:     %d\n", level.segCount);
    // This replaces the earlier declaration: the LineDefs may now stay in their swap file during
    // the build, while the Vertexes must be present.
    EnsureInMemory({OT_VERTEXES});
    uint16_t rootChild = 0;
    int16_t built = CreateNodes(&level.rootNode, &rootChild, segs);
    // A negative result is a refusal, on which the caller gives up the save; zero is a failure
    // that is reported here while the writing goes on.
    if (built < 0) {
        report->nodesRefused = true;
        WriteLog("\nError: %s\n\n", nodesRefusal);
        return;
    }
    if (built == 0) {
        report->nodesFailed = true;
        ThreeWarnTones();
        WriteLog("\nError: CreateNodes failed!\n\n");
        ThreeWarnTones();
    } else {
        WriteLog(": Nodes created OK.\n");
    }
    LogBuildCounts();
    SaveProgressMeter(0, 1.0f);
}

// Writes the records of a built list in order, freeing its entries; returns how many there were.
template <typename Entry, typename Words>
int32_t WriteAndFreeList(FILE* out, Entry*& head, Entry*& tail, Words wordsOf) {
    std::vector<uint16_t> words;
    int32_t count = 0;
    for (Entry* e = head; e; count++) {
        // The link is read before MemFree releases the entry that holds it.
        Entry* next = e->next;
        for (uint16_t w : wordsOf(*e))
            words.push_back(w);
        MemFree(e);
        e = next;
    }
    // Both pointers are references to the fields in `level`, so clearing them leaves no pointer to
    // freed entries there.
    head = tail = nullptr;
    // One write covers the whole list; an empty list has a size of 0, which SaveWrite ignores.
    SaveWrite(out, words.data(), words.size() * 2);
    return count;
}

// The six words are in file order and make 12 bytes a Seg, the factor WriteLevelEntries uses for
// the entry's size.
int32_t WriteBuiltSegs(FILE* out) {
    return WriteAndFreeList(out, level.builtSegs, level.lastBuiltSeg, [](const Seg& s) {
        return std::array<uint16_t, 6>{uint16_t(s.start),   uint16_t(s.end), s.angle,
                                       uint16_t(s.lineDef), s.direction,     uint16_t(s.offset)};
    });
}

int32_t WriteBuiltSSectors(FILE* out) {
    return WriteAndFreeList(out, level.builtSSectors, level.lastBuiltSSector, [](const SSector& s) {
        return std::array{s.segCount, s.firstSeg};
    });
}

// The Vertexes the builder appended live only in the file.
void DropBuilderVertexes(int16_t savedCount) {
    if (level.vertexCount == savedCount) return;
    // A swapped-out array has a null pointer in `level`, so it must come back before it is resized
    // or freed.
    EnsureInMemory({OT_VERTEXES});
    level.vertexCount = savedCount;
    if (savedCount > 0) {
        level.vertexes = static_cast<Vertex*>(
            BigRealloc(level.vertexes, uint32_t(savedCount) * uint32_t(sizeof(Vertex))));
    } else {
        // An empty array is freed rather than resized to 0 bytes.
        BigFree(level.vertexes);
        level.vertexes = nullptr;
    }
}

std::string LevelName() {
    if (!level.levelEntry) return "";
    // A name of eight characters has no terminator, so its length is bounded.
    return std::string(level.levelEntry->entry.name, strnlen(level.levelEntry->entry.name, 8));
}

// A message for the user: a box on the screen, or the console when there is none.
void SaveNotice(const std::string& line1, const std::string& line2) {
    WriteLog(": %s %s\n", line1.c_str(), line2.c_str());
    if (graphics.graphicsMode != 0)
        NoticeBox(-1, -1, line1.c_str(), line2.c_str());
    else
        printf("%s\n%s\n", line1.c_str(), line2.c_str());
}

// The attribute lets the compiler check the arguments against the format. The result is cut at 255
// characters, which a long file name can reach.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

} // namespace

// Writing children before their parent means their numbers are known when the parent's record is
// made, and the root comes last, where the game looks for it. For a root with two child Nodes, the
// right one gets 0, the left one 1 and the root 2. The numbers continue from level.nodeCount, so
// the caller sets it to 0 first.
void WriteNodeTree(FILE* out, Node* node) {
    if (!node) return;
    // Post-order on an explicit stack: right subtree, left subtree, then the node itself.
    struct Visit {
        Node* node;
        // 0: the right subtree is still to be pushed; 1: the left one is; 2: both are done and the
        // record can be written.
        int stage;
    };
    std::vector<Visit> stack{{node, 0}};
    while (!stack.empty()) {
        // A push may move the stack's storage and invalidate this reference, so the stage is
        // changed before the push and the Node pointer is copied.
        Visit& v = stack.back();
        Node* n = v.node;
        if (v.stage == 0) {
            v.stage = 1;
            // The high bit marks a child that is an SSector; such a child has no subtree here and
            // its value is written unchanged.
            if (!(n->rightChild & 0x8000) && n->rightNode) stack.push_back({n->rightNode, 0});
            continue;
        }
        if (v.stage == 1) {
            v.stage = 2;
            if (!(n->leftChild & 0x8000) && n->leftNode) stack.push_back({n->leftNode, 0});
            continue;
        }
        stack.pop_back();
        // Both subtrees have been written by now, so their root Nodes carry their final numbers.
        if (!(n->rightChild & 0x8000) && n->rightNode) n->rightChild = n->rightNode->number;
        if (!(n->leftChild & 0x8000) && n->leftNode) n->leftChild = n->leftNode->number;
        const BoundingBox& r = n->rightBox;
        const BoundingBox& l = n->leftBox;
        // Fourteen words make 28 bytes. Each box is stored as maxY, minY, minX, maxX.
        uint16_t record[14] = {uint16_t(n->x),   uint16_t(n->y),   uint16_t(n->dx),
                               uint16_t(n->dy),  uint16_t(r.maxY), uint16_t(r.minY),
                               uint16_t(r.minX), uint16_t(r.maxX), uint16_t(l.maxY),
                               uint16_t(l.minY), uint16_t(l.minX), uint16_t(l.maxX),
                               n->rightChild,    n->leftChild};
        SaveWrite(out, record, sizeof record);
        n->number = uint16_t(level.nodeCount);
        level.nodeCount = int16_t(level.nodeCount + 1);
    }
}

// Frees a whole tree, or nothing for null. It follows the pointers without testing the high bit,
// so a child that is not a Node must have a null pointer.
void FreeNodeTree(Node* node) {
    std::vector<Node*> stack;
    if (node) stack.push_back(node);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // The children are pushed before their parent is freed, as the pointers to them are in it.
        if (n->rightNode) stack.push_back(n->rightNode);
        if (n->leftNode) stack.push_back(n->leftNode);
        MemFree(n);
    }
}

// Counts the Nodes on the longest path from the root: 0 for null, 1 for a root alone.
int32_t NodeTreeDepth(const Node* node) {
    std::vector<std::pair<const Node*, int32_t>> stack;
    if (node) stack.push_back({node, 1});
    int32_t deepest = 0;
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (n->rightNode) stack.push_back({n->rightNode, depth + 1});
        if (n->leftNode) stack.push_back({n->leftNode, depth + 1});
    }
    return deepest;
}

// Fills `directory` with the marker and the ten data entries and moves `offset` past their bytes.
// If the node builder refuses, it returns with only the marker filled in, and the caller must
// discard the output.
void WriteLevelEntries(FILE* out, int32_t* offset, bool rebuild, WadDirEntry directory[11],
                       LevelSaveReport* report) {
    *report = LevelSaveReport{};
    report->rebuilt = rebuild;
    // Taken before the builder can append Vertexes; it gives the number of new ones and the size
    // to return to at the end.
    const int16_t savedVertexCount = level.vertexCount;
    SetEntryName(&directory[0], LevelName().c_str());
    directory[0].start = *offset;
    directory[0].size = 0;
    int entry = 1;
    // Called once for each entry, after its bytes are written. With `offset` at 12, a THINGS entry
    // of 20 bytes starts at 12 and LINEDEFS then starts at 32.
    auto finish = [&](int32_t size) {
        SetEntryName(&directory[entry], kDataEntryNames[entry - 1]);
        directory[entry].start = *offset;
        directory[entry].size = size;
        *offset += size;
        entry++;
    };
    // Each copied entry comes from the level's entry of its own name: a level from another tool
    // may lack some or store them in another order. Play data that does not fit the level is
    // not copied at all.
    auto copy = [&](const char* name) {
        if (level.playDataUnfit || !level.levelEntry) return 0;
        return CopyEntry(out, FindLevelEntry(level.levelEntry, name));
    };

    WidenBoundsOverVertexes();
    if (rebuild) {
        BuildNodes(report);
        if (report->nodesRefused) return;
    }
    EnsureInMemory({OT_THINGS});
    finish(WriteRecords(out, level.things, level.thingCount));
    const int32_t vertexesAfterBuild = level.vertexCount;
    EnsureInMemory({OT_LINEDEFS});
    finish(WriteRecords(out, level.linedefs, level.linedefCount));
    EnsureInMemory({OT_SIDEDEFS});
    finish(WriteRecords(out, level.sidedefs, level.sidedefCount));
    // When the old play data is kept, its Segs may refer to Vertexes that an earlier build
    // appended and memory no longer holds, so the Vertexes are copied from the same source.
    if (level.geometryChanged || level.playDataUnfit) {
        EnsureInMemory({OT_VERTEXES});
        finish(WriteRecords(out, level.vertexes, level.vertexCount));
    } else {
        EnsureInMemory({});
        finish(copy("VERTEXES"));
    }
    // Index 4 is VERTEXES, with 4 bytes a record; dividing the size also counts Vertexes that were
    // copied and are not in memory.
    report->vertexes = directory[4].size / 4;
    report->newVertexes = vertexesAfterBuild - savedVertexCount;
    if (rebuild) {
        EnsureInMemory({});
        report->segs = WriteBuiltSegs(out);
        finish(report->segs * 12);
        report->ssectors = WriteBuiltSSectors(out);
        finish(report->ssectors * 4);
        // The depth has to be measured before the tree is freed below.
        report->treeDepth = NodeTreeDepth(level.rootNode);
        // WriteNodeTree uses this count as the next Node number.
        level.nodeCount = 0;
        if (level.rootNode) {
            WriteNodeTree(out, level.rootNode);
            FreeNodeTree(level.rootNode);
            level.rootNode = nullptr;
        }
        // The count is a signed 16-bit field: 40000 Nodes are held as -25536, and the cast brings
        // back 40000.
        report->nodes = uint16_t(level.nodeCount);
        finish(report->nodes * 28);
    } else {
        for (const char* name : {"SEGS", "SSECTORS", "NODES"})
            finish(copy(name));
        report->segs = directory[5].size / 12;
        report->ssectors = directory[6].size / 4;
        report->nodes = directory[7].size / 28;
    }
    EnsureInMemory({OT_SECTORS});
    finish(WriteRecords(out, level.sectors, level.sectorCount));
    finish(rebuild ? BuildReject(out) : copy("REJECT"));
    if (rebuild) {
        // A negative size means that the BLOCKMAP does not fit its format; the entry is then
        // recorded with size 0.
        int32_t size = BuildBlockmap(out);
        report->blockmapTooLarge = size < 0;
        report->blockmapSize = std::max(size, 0);
    } else {
        report->blockmapSize = copy("BLOCKMAP");
    }
    finish(report->blockmapSize);

    level.segCount = level.ssectorCount = level.nodeCount = 0;
    // If the builder raised 100 Vertexes to 112, the file keeps 112 and memory goes back to 100.
    DropBuilderVertexes(savedVertexCount);
}

// Run after a successful save, so these are warnings only, and several may appear for one level. A
// BLOCKMAP too large for its format has a reported size of 0, so it does not also raise the last
// warning.
void WarnAboutGameLimits(const char* fileName, const char* levelName,
                         const LevelSaveReport& report) {
    std::string title = Format("Warning: the game cannot load %s in \"%s\".", levelName, fileName);
    if (report.blockmapTooLarge)
        SaveNotice(Format("Warning: the BLOCKMAP of %s is too large for its format.", levelName),
                   "It was saved empty; the rest of the level is intact.");
    if (report.vertexes >= 32768)
        SaveNotice(title, Format("It has %d Vertexes; the game takes at most 32767.",
                                 int(report.vertexes)));
    if (report.segs >= 32768)
        SaveNotice(title,
                   Format("It has %d Segs; the game takes at most 32767.", int(report.segs)));
    if (report.blockmapSize >= 65536)
        SaveNotice(title, Format("Its BLOCKMAP has %d bytes; the game takes at most 65535.",
                                 int(report.blockmapSize)));
}

// Returns true only once the new file is in place; on false the change flags are untouched, so the
// level still counts as unsaved.
bool WriteLevel(const char* fileName) {
    StatusBox(-1, -1, "Saving data to \"%s\"...", fileName);
    WriteLog(": Saving data to \"%s\"...\n", fileName);
    BeginSaveOutput();
    // Cleared so that a failure that sets no errno is not reported with an old one.
    errno = 0;
    Replacement file = BeginReplacement(fileName);
    FILE* out = file.stream;
    if (!out) NoteSaveOutputError(errno);
    LevelSaveReport report;
    bool rebuild = false;
    if (out) {
        SaveWrite(out, "PWAD", 4);
        SaveWrite32(out, 11);
        // This second 11 only holds the place of the directory offset, which is known after the
        // entries are written.
        SaveWrite32(out, 11);
        // The question is asked only when the geometry changed, and expert mode rebuilds without
        // asking.
        rebuild = level.geometryChanged &&
                  (settings.expert ||
                   ConfirmBox(-1, 270,
                              "Do you want to rebuild the NODES, SEGS, SSECTORS, REJECT and "
                              "BLOCKMAP?",
                              "WARNING: You won't be able to use your level if you don't do "
                              "this..."));
        int32_t offset = 12;
        WadDirEntry directory[11];
        WriteLevelEntries(out, &offset, rebuild, directory, &report);
        if (report.nodesRefused) {
            AbandonReplacement(file);
            WarnTone();
            SaveNotice(Format("Error: could not save \"%s\".", fileName), nodesRefusal);
            return false;
        }
        SaveWrite(out, directory, sizeof directory);
        // Byte 8 is the header's directory offset, after the signature and the entry count.
        SaveSeek(out, 8);
        SaveWrite32(out, uint32_t(offset));
        errno = 0;
        // The replacement is finished only if each earlier write and seek succeeded; its own
        // failure is then noted for the check below.
        if (SaveOutputError() != 0)
            AbandonReplacement(file);
        else if (!FinishReplacement(file))
            NoteSaveOutputError(errno);
    }
    if (int error = SaveOutputError()) {
        WarnTone();
        SaveNotice(Format("Error: could not save \"%s\".", fileName), strerror(error));
        return false;
    }
    level.levelChanged = 0;
    // Without a rebuild the flag stays set, so the next save offers one again.
    if (rebuild) level.geometryChanged = 0;
    // From now on the level's play data is the file's, made for the level as it is.
    level.playDataUnfit = 0;
    EnsureInMemory({});
    // The WAD list refers to the name for the rest of the run; the caller's text may not live
    // that long.
    LoadPatchWad(strdup(fileName));
    DropUnusedWads();
    WarnAboutGameLimits(fileName, LevelName().c_str(), report);
    return true;
}
