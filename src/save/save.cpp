// Saving the level: its entries from memory, its play data rebuilt or copied, a safe file swap.
#include "save/save.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"
#include "base/user.h"
#include "base/vector_maths.h"
#include "level/level.h"
#include "level/swap.h"
#include "platform/files.h"
#include "save/save_output.h"

namespace {

// Copies an entry of the master directory into the output; a missing one is empty. A file
// that cannot be read is fatal, as any read of a WAD is.
int32_t CopyEntry(WadWriter* out, const MasterEntry* source) {
    if (!source || source->entry.size <= 0) return 0;
    if (!WadCopy(out, source->wad, source->entry.start, source->entry.size))
        FatalError("error reading from \"%s\"", source->wad->fileName);
    return source->entry.size;
}

template <typename Record>
int32_t WriteRecords(WadWriter* out, const Record* records, int16_t count) {
    int32_t size = int32_t(sizeof(Record)) * std::max<int16_t>(count, 0);
    if (size > 0) WadWrite(out, records, size_t(size));
    return size;
}

void WidenBoundsOverVertexes() {
    const KeepInMemory held({OT_VERTEXES});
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

void FreeSegList(Seg* list) {
    while (list) {
        // The link is read before its Seg is freed.
        Seg* next = list->next;
        MemFree(list);
        list = next;
    }
}

} // namespace

// Makes one Seg for each side a LineDef has, in LineDef order. The caller owns the list and frees
// it Seg by Seg, as FreeSegList does.
Seg* InitialSegList() {
    KeepInMemory keep({OT_LINEDEFS, OT_VERTEXES});
    Seg *head = nullptr, *tail = nullptr;
    auto add = [&](int16_t lineDef, int16_t from, int16_t to, uint16_t direction) {
        Seg* s = static_cast<Seg*>(MemAlloc(sizeof(Seg)));
        // Looked up only after the allocation, which may move the Vertexes.
        const Vertex& a = level.vertexes[from];
        const Vertex& b = level.vertexes[to];
        s->start = from;
        s->end = to;
        s->angle = AngleOfVector(int16_t(b.x - a.x), int16_t(b.y - a.y));
        s->lineDef = lineDef;
        s->direction = direction;
        s->offset = 0;
        AppendSeg(s, &head, &tail);
    };
    for (int32_t i = 0; i < level.linedefCount; i++) {
        // A copy: the seg allocation may swap the arrays out and back in at another place.
        const LineDef l = level.linedefs[i];
        // The second side runs the other way: a two-sided LineDef from Vertex 2 to 7 gives a Seg 2
        // to 7 with direction 0 and then one 7 to 2 with direction 1. A negative SideDef number
        // means there is no such side.
        if (l.firstSideDef >= 0) add(int16_t(i), l.startVertex, l.endVertex, 0);
        if (l.secondSideDef >= 0) add(int16_t(i), l.endVertex, l.startVertex, 1);
    }
    return head;
}

NodeBuildInput TakeNodeBuildInput() {
    NodeBuildInput input;
    Seg* list = InitialSegList();
    for (const Seg* s = list; s; s = s->next)
        input.segs.push_back(*s);
    for (size_t i = 0; i < input.segs.size(); i++)
        input.segs[i].next = i + 1 < input.segs.size() ? &input.segs[i + 1] : nullptr;
    FreeSegList(list);
    const KeepInMemory held({OT_VERTEXES});
    input.vertexes.assign(level.vertexes, level.vertexes + std::max<int16_t>(level.vertexCount, 0));
    return input;
}

NodeBuild CreateNodesOf(const NodeBuildInput& input, int16_t splitFactor) {
    // The Segs go in as a linked list headed by the first element; no Segs means a null list.
    return CreateNodes(input.vertexes.data(), int16_t(input.vertexes.size()),
                       input.segs.empty() ? nullptr : input.segs.data(), splitFactor);
}

namespace {

void LogBuildCounts(const NodeBuild& built) {
    // The build holds only the Vertexes it added, so the total is the level's own plus those.
    WriteLog("\tNumber of Vertices: %d\n", int(level.vertexCount + built.vertexes.size()));
    WriteLog("\tNumber of SideDefs: %d\n", level.sidedefCount);
    WriteLog("\tNumber of Segs:     %d\n", int(int16_t(built.segs.size())));
    WriteLog("\tNumber of SSectors: %d\n", int(int16_t(built.ssectors.size())));
}

void ThreeWarnTones() {
    for (int i = 0; i < 3; i++)
        UserWarningTone();
}

// Runs the node builder on the level, unless `built` holds its build already (`handedIn`); either
// way the counters, the log and the report tell of the build, and its results wait in `built`
// for the writers below.
void BuildNodes(LevelSaveReport* report, NodeBuild* built, bool handedIn) {
    UserProgressScreen();
    SaveProgressBox(0, "Rebuilding the NODES...");
    ShowBuildCounters(OT_VERTEXES, level.vertexCount, 0, 0);
    ShowBuildCounters(OT_SIDEDEFS, level.vertexCount, 0, 0);
    WriteLog(": Starting Nodes builder...\n");
    WriteLog("\tNumber of Vertices: %d\n", level.vertexCount);
    WriteLog("\tNumber of Segs:     %d\n", 0);
    // A build handed in must come from the level as it now stands: its Segs name Vertexes by
    // number, and its new Vertexes are numbered on from the level's last one.
    if (!handedIn) *built = CreateNodesOf(TakeNodeBuildInput(), settings.splitfactor);
    // `made` has three outcomes: below 0 the build is refused and the save stops, 0 is a failure
    // that is reported while the save goes on with what `built` holds, and above 0 is success.
    if (built->made < 0) {
        report->nodesRefused = true;
        report->refusal = built->refusal;
        WriteLog("\nError: %s\n\n", built->refusal);
        return;
    }
    int16_t vertexes = int16_t(level.vertexCount + built->vertexes.size());
    ShowBuildCounters(OT_VERTEXES, vertexes, 0, 0);
    ShowBuildCounters(OT_SSECTORS, vertexes, int16_t(built->segs.size()),
                      int16_t(built->ssectors.size()));
    if (built->made == 0) {
        report->nodesFailed = true;
        ThreeWarnTones();
        WriteLog("\nError: CreateNodes failed!\n\n");
        ThreeWarnTones();
    } else {
        WriteLog(": Nodes created OK.\n");
    }
    LogBuildCounts(*built);
    SaveProgressMeter(0, 1.0f);
}

int32_t WriteBuiltSegs(WadWriter* out, const std::vector<Seg>& segs) {
    std::vector<uint16_t> words;
    words.reserve(segs.size() * 6);
    for (const Seg& s : segs)
        words.insert(words.end(), {uint16_t(s.start), uint16_t(s.end), s.angle, uint16_t(s.lineDef),
                                   s.direction, uint16_t(s.offset)});
    WadWrite(out, words.data(), words.size() * 2);
    return int32_t(segs.size());
}

int32_t WriteBuiltSSectors(WadWriter* out, const std::vector<SSector>& ssectors) {
    std::vector<uint16_t> words;
    words.reserve(ssectors.size() * 2);
    for (const SSector& s : ssectors)
        words.insert(words.end(), {s.segCount, s.firstSeg});
    WadWrite(out, words.data(), words.size() * 2);
    return int32_t(ssectors.size());
}

// A message for the user, noted in the log too.
void SaveNotice(const std::string& line1, const std::string& line2) {
    WriteLog(": %s %s\n", line1.c_str(), line2.c_str());
    UserNotice(line1.c_str(), line2.c_str());
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Text longer than 255 characters is cut off, still with its end mark, so a long file name
    // shortens the message.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

} // namespace

std::string LevelName() {
    if (!level.levelEntry) return "";
    // An entry name of eight characters fills its field with no terminating zero, hence the
    // bounded length.
    return std::string(level.levelEntry->entry.name, strnlen(level.levelEntry->entry.name, 8));
}

int32_t WriteNodeTree(WadWriter* out, Node* node) {
    int32_t written = 0;
    if (!node) return written;
    // Post-order on an explicit stack: right subtree, left subtree, then the node itself.
    struct Visit {
        Node* node;
        int stage;
    };
    std::vector<Visit> stack{{node, 0}};
    while (!stack.empty()) {
        Visit& v = stack.back();
        Node* n = v.node;
        if (v.stage == 0) {
            v.stage = 1;
            if (!(n->rightChild & 0x8000) && n->rightNode) stack.push_back({n->rightNode, 0});
            continue;
        }
        if (v.stage == 1) {
            v.stage = 2;
            if (!(n->leftChild & 0x8000) && n->leftNode) stack.push_back({n->leftNode, 0});
            continue;
        }
        stack.pop_back();
        if (!(n->rightChild & 0x8000) && n->rightNode) n->rightChild = n->rightNode->number;
        if (!(n->leftChild & 0x8000) && n->leftNode) n->leftChild = n->leftNode->number;
        const BoundingBox& r = n->rightBox;
        const BoundingBox& l = n->leftBox;
        uint16_t record[14] = {uint16_t(n->x),   uint16_t(n->y),   uint16_t(n->dx),
                               uint16_t(n->dy),  uint16_t(r.maxY), uint16_t(r.minY),
                               uint16_t(r.minX), uint16_t(r.maxX), uint16_t(l.maxY),
                               uint16_t(l.minY), uint16_t(l.minX), uint16_t(l.maxX),
                               n->rightChild,    n->leftChild};
        WadWrite(out, record, sizeof record);
        n->number = uint16_t(written);
        written++;
    }
    return written;
}

// Counts the nodes on the longest path down: 0 for no tree, 1 for a lone node. The explicit stack
// keeps a very deep tree from using up the call stack.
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

void WriteLevelEntries(WadWriter* out, bool rebuild, WadDirEntry directory[11],
                       LevelSaveReport* report, NodeBuild* handedIn) {
    *report = LevelSaveReport{};
    report->rebuilt = rebuild;
    NodeBuild own;
    NodeBuild& built = handedIn ? *handedIn : own;
    SetEntryName(&directory[0], LevelName().c_str());
    directory[0].start = WadOffset(out);
    directory[0].size = 0;
    int entry = 1;
    int32_t offset = WadOffset(out);
    auto finish = [&](int32_t size) {
        SetEntryName(&directory[entry], levelEntryNames[entry - 1]);
        directory[entry].start = offset;
        directory[entry].size = size;
        offset += size;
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
        BuildNodes(report, &built, handedIn != nullptr);
        if (report->nodesRefused) return;
    }
    // One array in memory at a time: the others may stay in their swap files.
    {
        const KeepInMemory held({OT_THINGS});
        finish(WriteRecords(out, level.things, level.thingCount));
    }
    {
        const KeepInMemory held({OT_LINEDEFS});
        finish(WriteRecords(out, level.linedefs, level.linedefCount));
    }
    {
        const KeepInMemory held({OT_SIDEDEFS});
        finish(WriteRecords(out, level.sidedefs, level.sidedefCount));
    }
    if (level.geometryChanged || level.playDataUnfit) {
        const KeepInMemory held({OT_VERTEXES});
        int32_t size = WriteRecords(out, level.vertexes, level.vertexCount);
        finish(size + WriteRecords(out, built.vertexes.data(), int16_t(built.vertexes.size())));
    } else {
        finish(copy("VERTEXES"));
    }
    report->vertexes = directory[4].size / 4;
    report->newVertexes = int32_t(built.vertexes.size());
    if (rebuild) {
        report->segs = WriteBuiltSegs(out, built.segs);
        finish(report->segs * 12);
        report->ssectors = WriteBuiltSSectors(out, built.ssectors);
        finish(report->ssectors * 4);
        if (!built.nodes.empty()) {
            report->treeDepth = NodeTreeDepth(&built.nodes.back());
            report->nodes = WriteNodeTree(out, &built.nodes.back());
        }
        finish(report->nodes * 28);
    } else {
        // The stored segs name the stored Vertexes: beside Vertexes written from memory (other
        // geometry, numbered without the builder's) they would name what is not there.
        for (const char* name : {"SEGS", "SSECTORS", "NODES"})
            finish(level.geometryChanged ? 0 : copy(name));
        report->segs = directory[5].size / 12;
        report->ssectors = directory[6].size / 4;
        report->nodes = directory[7].size / 28;
    }
    {
        const KeepInMemory held({OT_SECTORS});
        finish(WriteRecords(out, level.sectors, level.sectorCount));
    }
    finish(rebuild ? BuildReject(out) : copy("REJECT"));
    if (rebuild) {
        int32_t size = BuildBlockmap(out);
        report->blockmapTooLarge = size < 0;
        report->blockmapSize = std::max(size, 0);
    } else {
        report->blockmapSize = copy("BLOCKMAP");
    }
    finish(report->blockmapSize);
}

bool BeginLevelsWad(LevelsWad* wad, const char* target) {
    wad->directory.clear();
    if (!BeginWadOutput(&wad->writer, target)) return false;
    StartWad(&wad->writer, "PWAD");
    return true;
}

bool AddLevelToWad(LevelsWad* wad, bool rebuild, LevelSaveReport* report, NodeBuild* handedIn) {
    WadDirEntry entries[kLevelEntryCount + 1];
    WriteLevelEntries(&wad->writer, rebuild, entries, report, handedIn);
    if (report->nodesRefused) return false;
    wad->directory.insert(wad->directory.end(), entries, entries + kLevelEntryCount + 1);
    return true;
}

bool AddEntryToWad(LevelsWad* wad, const WadFile* source, const WadDirEntry& entry) {
    WadDirEntry written = entry;
    written.start = WadOffset(&wad->writer);
    wad->directory.push_back(written);
    if (WadCopy(&wad->writer, source, entry.start, entry.size)) return true;
    NoteWadWriteError(&wad->writer, EIO);
    return false;
}

bool FinishLevelsWad(LevelsWad* wad, const char* backup) {
    EndWad(&wad->writer, wad->directory.data(), int32_t(wad->directory.size()));
    return FinishWadOutput(&wad->writer, backup);
}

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
    // A BLOCKMAP can fit its format and still be too big here, because its offsets count words:
    // 40000 words are within 16 bits but make 80000 bytes. One that did not fit has size 0 and is
    // not reported twice.
    if (report.blockmapSize >= 65536)
        SaveNotice(title, Format("Its BLOCKMAP has %d bytes; the game takes at most 65535.",
                                 int(report.blockmapSize)));
}

std::string BackupFileName(const char* fileName) {
    const size_t length = strlen(fileName);
    // Only a dot in the file's own name starts an extension, not one in a directory name.
    size_t base = 0;
    for (size_t i = 0; i < length; i++)
        if (fileName[i] == '/' || fileName[i] == '\\') base = i + 1;
    size_t end = length;
    for (size_t i = base; i < length; i++)
        if (fileName[i] == '.') end = i;
    // The backup of a backup must not be the file itself: it gets a second extension.
    if (strcasecmp(fileName + end, ".BAK") == 0) end = length;
    return std::string(fileName, end) + ".BAK";
}

namespace {

// How many of the entries from `i` on form the group of a level's marker: the marker and the
// level entries that follow it (at most ten).
int32_t LevelGroupLength(const WadFile* wad, int32_t i) {
    int32_t n = 1;
    while (n <= kLevelEntryCount && i + n < wad->entryCount &&
           IsLevelEntryName(wad->directory[i + n].name))
        n++;
    return n;
}

// The level, and everything else `into` holds as it was: the level's entries where its group
// stood (a later group of the same name, which would win over it when the file is read, is
// left out), or after everything else when the file has none. False when the builder refused.
bool AddLevelAmongEntries(LevelsWad* wad, const WadFile* into, bool rebuild,
                          LevelSaveReport* report) {
    const std::string name = LevelName();
    bool written = false;
    for (int32_t i = 0; i < (into ? into->entryCount : 0);) {
        const WadDirEntry& entry = into->directory[i];
        if (IsLevelMarkerName(entry.name) && strncmp(entry.name, name.c_str(), 8) == 0) {
            if (!written && !AddLevelToWad(wad, rebuild, report)) return false;
            written = true;
            i += LevelGroupLength(into, i);
            continue;
        }
        if (!AddEntryToWad(wad, into, entry)) return true; // the writer tells the failure
        i++;
    }
    return written || AddLevelToWad(wad, rebuild, report);
}

} // namespace

bool WriteLevel(const char* fileName) {
    UserStatus("Saving data to \"%s\"...", fileName);
    WriteLog(": Saving data to \"%s\"...\n", fileName);
    // The open patch WAD being saved into: its other contents are kept, and it is still read
    // (the level's copied play data among them) until the new file is complete.
    WadFile* into = FindOpenWad(fileName);
    if (into == wadList) into = nullptr;
    // A patch WAD that is not open keeps what it holds just the same; it was not the level's
    // source, so it needs no backup. Read once the writer knows the target is a plain file.
    WadFile aside{};
    struct CloseAside {
        WadFile* wad;
        ~CloseAside() {
            if (wad->stream) CloseWadAside(wad);
        }
    } closeAside{&aside};
    const WadFile* merged = into;
    LevelsWad wad;
    LevelSaveReport report;
    bool rebuild = false;
    std::string backup;
    if (BeginWadOutput(&wad.writer, fileName)) {
        if (!into && !wad.writer.file.inPlace && OpenWadAside(wad.writer.file.target, &aside)) {
            if (memcmp(aside.kind, "PWAD", 4) == 0)
                merged = &aside;
            else
                CloseWadAside(&aside);
        }
        StartWad(&wad.writer, "PWAD");
        rebuild = level.geometryChanged &&
                  (settings.expert ||
                   UserConfirm(-1, 270,
                               "Do you want to rebuild the NODES, SEGS, SSECTORS, REJECT and "
                               "BLOCKMAP?",
                               "WARNING: You won't be able to use your level if you don't do "
                               "this..."));
        if (!AddLevelAmongEntries(&wad, merged, rebuild, &report)) {
            AbandonWadOutput(&wad.writer);
            UserWarningTone();
            SaveNotice(Format("Error: could not save \"%s\".", fileName), report.refusal);
            return false;
        }
        // Beside the file itself (the target of a link), so that it can be made without a copy.
        if (into) backup = BackupFileName(wad.writer.file.target);
        FinishLevelsWad(&wad, into ? backup.c_str() : nullptr);
    }
    if (int error = WadWriteError(&wad.writer)) {
        UserWarningTone();
        if (wad.writer.file.backupFailed)
            SaveNotice(Format("Error: could not move \"%s\" to its backup \"%s\".", fileName,
                              backup.c_str()),
                       strerror(error));
        else
            SaveNotice(Format("Error: could not save \"%s\".", fileName), strerror(error));
        return false;
    }
    // The old file goes on under its backup name, for the entries that still come from it.
    if (into) RenameWadFile(into, backup.c_str());
    level.levelChanged = 0;
    if (rebuild) level.geometryChanged = 0;
    // From now on the level's play data is the file's, made for the level as it is.
    level.playDataUnfit = 0;
    LoadPatchWad(fileName);
    DropUnusedWads();
    WarnAboutGameLimits(fileName, LevelName().c_str(), report);
    return true;
}
