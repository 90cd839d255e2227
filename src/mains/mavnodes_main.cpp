// mavnodes: loads each level of a WAD, rebuilds it as a save with rebuild would, and writes all
// of them into one patch WAD, printing the counts and times per level. With several levels and
// several threads, the levels' nodes are built side by side before the levels are written.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "nodes/workers.h"
#include "objects/selection.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "save/save.h"
#include "view3d/limits.h"
#include "wad/wad.h"

namespace {

const char kUsage[] =
    "Usage: mavnodes [-main IWAD] [-splitfactor N] INPUT.WAD OUTPUT.WAD [LEVEL...]\n"
    "  Rebuilds the NODES, SEGS, SSECTORS, REJECT and BLOCKMAP of every level of INPUT.WAD\n"
    "  (MAP01 to MAP32), or of the LEVELs named (MAP07 or 7), and writes those levels into\n"
    "  the patch WAD OUTPUT.WAD. INPUT.WAD is a main WAD, or a patch WAD when -main names\n"
    "  the main WAD it goes with.\n"
    "Usage: mavnodes -limits [-main IWAD] INPUT.WAD [LEVEL...]\n"
    "  Scans each level for the game's renderer limits (views from a 32-unit grid inside\n"
    "  every Sector, 32 directions each) and prints the highest counts and the spots where a\n"
    "  limit is passed; exit status 2 when one is.\n";

struct Options {
    const char* main = nullptr;
    const char* input = nullptr;
    const char* output = nullptr;
    bool limits = false;
    std::vector<int16_t> levels;
};

int16_t LevelNumber(const char* text) {
    if ((text[0] == 'M' || text[0] == 'm') && (text[1] == 'A' || text[1] == 'a') &&
        (text[2] == 'P' || text[2] == 'p'))
        text += 3;
    char* end = nullptr;
    long n = strtol(text, &end, 10);
    return (end != text && *end == '\0' && n >= 1 && n <= 32) ? int16_t(n) : 0;
}

// False (after saying why) when the command line is not understood.
bool ParseArguments(int argc, char** argv, Options* o) {
    std::vector<const char*> plain;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if ((strcmp(a, "-main") == 0 || strcmp(a, "-splitfactor") == 0) && i + 1 < argc) {
            if (a[1] == 'm') {
                o->main = argv[++i];
            } else {
                char* end = nullptr;
                long f = strtol(argv[++i], &end, 10);
                if (*end != '\0' || f < -32768 || f > 32767) {
                    fprintf(stderr, "mavnodes: bad split factor \"%s\"\n", argv[i]);
                    return false;
                }
                settings.splitfactor = int16_t(f);
            }
        } else if (strcmp(a, "-limits") == 0) {
            o->limits = true;
        } else if (a[0] == '-') {
            fprintf(stderr, "mavnodes: unknown option \"%s\"\n%s", a, kUsage);
            return false;
        } else {
            plain.push_back(a);
        }
    }
    const size_t files = o->limits ? 1 : 2;
    if (plain.size() < files) {
        fputs(kUsage, stderr);
        return false;
    }
    o->input = plain[0];
    o->output = o->limits ? nullptr : plain[1];
    for (size_t i = files; i < plain.size(); i++) {
        int16_t n = LevelNumber(plain[i]);
        if (n == 0) {
            fprintf(stderr, "mavnodes: \"%s\" is not a level (MAP01 to MAP32)\n", plain[i]);
            return false;
        }
        o->levels.push_back(n);
    }
    return true;
}

std::string MarkerName(int16_t n) {
    char name[16];
    snprintf(name, sizeof name, "MAP%02d", int(n));
    return name;
}

// The levels that the input WAD itself supplies, in number order.
std::vector<int16_t> LevelsOf(const WadFile* input) {
    std::vector<int16_t> levels;
    for (int16_t n = 1; n <= 32; n++) {
        const MasterEntry* e = FindEntry(masterDirectory, MarkerName(n).c_str());
        if (e && e->wad == input) levels.push_back(n);
    }
    return levels;
}

// Writing the output must not destroy a file the batch reads, under whatever spelling.
bool OutputIsAnInput(const Options& o) {
    if (!o.output) return false;
    for (const char* input : {o.input, o.main}) {
        if (input && SameFile(input, o.output)) {
            fprintf(stderr, "mavnodes: \"%s\" is an input file; write the output to another\n",
                    o.output);
            return true;
        }
    }
    return false;
}

// One level of the batch: the line printed for it and, when it is built beforehand, its build.
struct BatchLevel {
    int16_t number = 0;
    std::string name;
    std::string failure; // printed instead of the level's counts; empty while all is well
    double seconds = 0;  // spent on the level so far
    bool builtBeforehand = false;
    NodeBuildInput input;
    NodeBuild built;
};

// The WAD whose levels are rebuilt, and its name as given.
const WadFile* inputWad = nullptr;
const char* inputName = "";

// Loads the level; false, with the line to print, when it is not there or refused. With -main a
// level comes from the patch WAD or not at all: the main WAD's own is not what was asked for.
bool LoadBatchLevel(BatchLevel& b) {
    const MasterEntry* marker = FindEntry(masterDirectory, b.name.c_str());
    if (!marker || marker->wad != inputWad) {
        b.failure = std::string("not in \"") + inputName + "\"";
        return false;
    }
    if (!LoadLevel(b.number)) {
        b.failure = std::string("refused: ") + levelRefusal;
        return false;
    }
    return true;
}

// Builds the nodes of all the levels at the same time, each started on a thread of its own: most
// levels are too small to keep every thread busy alone, and threads left without a level help
// with the loops of those still building. The level is global, so the loads come first, one after
// another; the builds touch nothing but their own input and build.
void BuildSideBySide(std::vector<BatchLevel>& batch) {
    std::vector<BatchLevel*> loaded;
    for (BatchLevel& b : batch) {
        double started = SteadySeconds();
        if (!LoadBatchLevel(b)) continue;
        b.input = TakeNodeBuildInput();
        UnloadLevel();
        b.builtBeforehand = true;
        b.seconds = SteadySeconds() - started;
        loaded.push_back(&b);
    }
    // The largest first, so that the threads finish together.
    std::stable_sort(loaded.begin(), loaded.end(), [](const BatchLevel* a, const BatchLevel* b) {
        return a->input.segs.size() > b->input.segs.size();
    });
    const int16_t splitFactor = settings.splitfactor;
    ParallelFor(int32_t(loaded.size()), 1, [&](int32_t begin, int32_t end) {
        for (int32_t k = begin; k < end; k++) {
            BatchLevel& b = *loaded[size_t(k)];
            double started = SteadySeconds();
            b.built = CreateNodesOf(b.input, splitFactor);
            b.input = NodeBuildInput();
            b.seconds += SteadySeconds() - started;
        }
    });
}

// -limits: the renderer limits of each level; 2 when a level passes one.
int ScanLimits(const std::vector<int16_t>& levels) {
    int status = 0;
    for (int16_t number : levels) {
        BatchLevel b;
        b.number = number;
        b.name = MarkerName(number);
        const char* name = b.name.c_str();
        if (!LoadBatchLevel(b)) {
            printf("%-6s %s\n", name, b.failure.c_str());
            if (status == 0) status = 1;
            continue;
        }
        const double started = SteadySeconds();
        Scene scene = BuildScene();
        Art art;
        PrepareArt(&art, number);
        LimitScan scan = ScanRenderLimits(scene, &art, [](int16_t x, int16_t y) {
            return FindObjectInBox(OT_SECTORS, x, y, x, y) >= 0;
        });
        printf("%-6s", name);
        for (int k = 0; k < LIMIT_COUNT; k++)
            printf("  %s %ld of %ld", LimitName(RenderLimit(k)), long(scan.worst[k].count),
                   long(LimitValue(RenderLimit(k))));
        printf("  (%ld views, %.1f s)\n", long(scan.views), SteadySeconds() - started);
        for (int k = 0; k < LIMIT_COUNT; k++) {
            const RenderLimit limit = RenderLimit(k);
            long spots = long(std::count_if(scan.passed.begin(), scan.passed.end(),
                                            [&](const auto& p) { return p.first == limit; }));
            if (spots == 0) continue;
            printf("%-6s %s, %ld views past the limit\n", name,
                   LimitReport(limit, scan.worst[k]).c_str(), spots);
            status = 2;
        }
        UnloadLevel();
    }
    CloseAllWads();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArguments(argc, argv, &o) || OutputIsAnInput(o)) return 1;
    // A patch WAD that is not there must not leave the main WAD's levels to be rebuilt instead.
    if (o.main && !FileExists(o.input)) {
        fprintf(stderr, "mavnodes: \"%s\" does not exist\n", o.input);
        return 1;
    }
    SwapSetup();
    LoadMainWad(o.main ? o.main : o.input);
    if (o.main) LoadPatchWad(o.input);
    const WadFile* input = wadList;
    while (input && strcmp(input->fileName, o.input) != 0)
        input = input->next;
    inputWad = input;
    inputName = o.input;
    std::vector<int16_t> levels = o.levels.empty() ? LevelsOf(input) : o.levels;
    if (levels.empty()) {
        fprintf(stderr, "mavnodes: \"%s\" holds no level\n", o.input);
        return 1;
    }

    if (o.limits) return ScanLimits(levels);

    LevelsWad wad;
    if (!BeginLevelsWad(&wad, o.output)) {
        fprintf(stderr, "mavnodes: cannot write \"%s\": %s\n", o.output,
                strerror(WadWriteError(&wad.writer)));
        return 1;
    }
    int status = 0;
    printf("level   vertexes     new     segs  ssectors    nodes  depth  blockmap      time\n");
    double started = SteadySeconds();
    std::vector<BatchLevel> batch(levels.size());
    for (size_t i = 0; i < levels.size(); i++) {
        batch[i].number = levels[i];
        batch[i].name = MarkerName(levels[i]);
    }
    if (batch.size() > 1 && WorkerCount() > 1) BuildSideBySide(batch);
    for (BatchLevel& b : batch) {
        const char* name = b.name.c_str();
        double levelStarted = SteadySeconds();
        if (!b.failure.empty() || !LoadBatchLevel(b)) {
            printf("%-6s %s\n", name, b.failure.c_str());
            status = 1;
            continue;
        }
        level.geometryChanged = 1;
        LevelSaveReport report;
        const bool added =
            AddLevelToWad(&wad, true, &report, b.builtBeforehand ? &b.built : nullptr);
        UnloadLevel();
        b.built = NodeBuild();
        if (!added) {
            printf("%-6s refused: %s\n", name, report.refusal.c_str());
            status = 1;
            continue;
        }
        printf("%-6s %9d %7d %8d %9d %8d %6d %9d %7.1f ms\n", name, int(report.vertexes),
               int(report.newVertexes), int(report.segs), int(report.ssectors), int(report.nodes),
               int(report.treeDepth), int(report.blockmapSize),
               (b.seconds + SteadySeconds() - levelStarted) * 1000.0);
        if (report.nodesFailed) printf("%-6s the node builder made no node\n", name);
        WarnAboutGameLimits(o.output, name, report);
    }
    if (wad.directory.empty()) {
        fprintf(stderr, "mavnodes: no level to write; \"%s\" was not written\n", o.output);
        AbandonWadOutput(&wad.writer);
        CloseAllWads();
        return 1;
    }
    if (!FinishLevelsWad(&wad)) {
        fprintf(stderr, "mavnodes: could not write \"%s\": %s\n", o.output,
                strerror(WadWriteError(&wad.writer)));
        CloseAllWads();
        return 1;
    }
    printf("%d levels written to %s in %.3f s\n", int(wad.directory.size() / 11), o.output,
           SteadySeconds() - started);
    CloseAllWads();
    return status;
}
