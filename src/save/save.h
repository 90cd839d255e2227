// Saving the level as a patch WAD, with the play data builders the save uses.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "nodes/nodes.h"
#include "wad/wad.h"
#include "wad/wad_writer.h"

// Writes the level as a patch WAD and merges it into the master directory. Into an open patch
// WAD, everything else the file holds (other levels, other entries) is written again as it was,
// the level's own entries replaced where they stood (or added at the end), and the old file
// becomes the backup (BackupFileName) once the new one is complete. The file is written under a
// temporary name in the target's folder and renamed over the target when complete; a link is
// followed. Returns false when the save failed or was refused: the user was told the file and
// the reason, the old file is untouched and the level in memory is as it was.
bool WriteLevel(const char* fileName);
// The backup name of a WAD file: the extension of its own name replaced by (or extended with)
// ".BAK".
std::string BackupFileName(const char* fileName);
// The name of the level's marker (MAP01, say), "" when the level has none.
std::string LevelName();

// Every side of every LineDef as a seg (MemAlloc entries), in LineDef order: the builder's input.
Seg* InitialSegList();

// The builder's input taken out of the level: its InitialSegList in plain memory, linked in
// order within `segs` (so it moves but is never copied), and its Vertexes. With it the nodes
// can be built once the level is unloaded, on any thread.
struct NodeBuildInput {
    std::vector<Seg> segs;
    std::vector<Vertex> vertexes;
    NodeBuildInput() = default;
    NodeBuildInput(NodeBuildInput&&) = default;
    NodeBuildInput& operator=(NodeBuildInput&&) = default;
};
NodeBuildInput TakeNodeBuildInput();
// CreateNodes on the input: no global state, no MemAlloc.
NodeBuild CreateNodesOf(const NodeBuildInput& input, int16_t splitFactor);

// Writes the subtree in post-order, numbering its nodes from 0 in that order; returns how many.
int32_t WriteNodeTree(WadWriter* out, Node* node);
int32_t NodeTreeDepth(const Node* node);

int32_t BuildReject(WadWriter* out);
// Returns -1 and writes nothing when the lists would start beyond 65,535 words, which the
// format's 16-bit offsets cannot describe.
int32_t BuildBlockmap(WadWriter* out);

// What the save of one level wrote.
struct LevelSaveReport {
    bool rebuilt = false;
    bool nodesFailed = false;      // the builder made no node
    bool nodesRefused = false;     // the builder cannot build the level: nothing was written
    std::string refusal;           // why
    bool blockmapTooLarge = false; // BLOCKMAP left empty
    int32_t vertexes = 0;          // in the file, the builder's new ones included
    int32_t newVertexes = 0;
    int32_t segs = 0;
    int32_t ssectors = 0;
    int32_t nodes = 0;
    int32_t treeDepth = 0;
    int32_t blockmapSize = 0;
};

// Writes the level's marker and ten data entries at the writer's position and fills their eleven
// directory entries. Rebuilds the play data when `rebuild` is set, otherwise copies it from the
// level's entries in the master directory. Afterwards the level in memory is as before (the
// builder's Vertexes exist only in the file). Write failures are recorded in the writer rather
// than fatal. When the builder cannot build the level (report->nodesRefused, the reason in
// report->refusal), nothing is written. `handedIn`, when given with `rebuild`, is the level's
// build made beforehand (CreateNodesOf its TakeNodeBuildInput with the split factor of the
// settings): it is written, and told of as a build made here would be, instead of building again.
void WriteLevelEntries(WadWriter* out, bool rebuild, WadDirEntry directory[11],
                       LevelSaveReport* report, NodeBuild* handedIn = nullptr);

// A patch WAD of levels one after another, each written as a save writes it, with the directory
// after them: the save of one level, mavnodes' batch, test play.
struct LevelsWad {
    WadWriter writer;
    std::vector<WadDirEntry> directory;
};
// False when the file cannot be made (the reason in WadWriteError).
bool BeginLevelsWad(LevelsWad* wad, const char* target);
// The level in memory (WriteLevelEntries); false when the builder refused it: nothing written.
bool AddLevelToWad(LevelsWad* wad, bool rebuild, LevelSaveReport* report,
                   NodeBuild* handedIn = nullptr);
// One entry of an open WAD, its data as it is; false (and the writer failed) when it cannot be
// read whole.
bool AddEntryToWad(LevelsWad* wad, const WadFile* source, const WadDirEntry& entry);
// Directory, header, and the file in the target's place (FinishWadOutput, with its backup);
// false on any failure, earlier write failures included (the reason in WadWriteError).
bool FinishLevelsWad(LevelsWad* wad, const char* backup = nullptr);

// Tells the user (message box, or the console in batch use) and the log when the saved level
// goes beyond what the game can load.
void WarnAboutGameLimits(const char* fileName, const char* levelName,
                         const LevelSaveReport& report);
