// Benchmark of the object look-ups and operations on a big level (MAP12 of freedoom2.wad).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/settings.h"
#include "level/level.h"
#include "level/textures.h"
#include "objects/checks.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "timing.h"
#include "wad/wad.h"

namespace {

void Print(const char* what, const Figures& f) {
    std::printf("%-44s median %8.3f ms  best %8.3f ms\n", what, f.median, f.best);
}

} // namespace

int main(int argc, char** argv) {
    const auto [wad, levelNumber, runs] = ReadLevelBenchArgs(argc, argv, 100);
    settings.expert = 1;
    LoadMainWad(wad);
    LoadLevel(int16_t(levelNumber));
    std::printf("MAP%02d of %s: %d LineDefs, %d SideDefs, %d Vertexes, %d Sectors; %d runs\n",
                levelNumber, wad, level.linedefCount, level.sidedefCount, level.vertexCount,
                level.sectorCount, runs);
    // The middle of the level's bounds, round which the small search boxes below are laid.
    const auto cx = int16_t((level.minX + level.maxX) / 2);
    const auto cy = int16_t((level.minY + level.maxY) / 2);

    const ObjectType kinds[] = {OT_THINGS, OT_LINEDEFS, OT_VERTEXES, OT_SECTORS};
    const char* names[] = {"Things", "LineDefs", "Vertexes", "Sectors"};
    for (int k = 0; k < 4; k++) {
        char what[64];
        std::snprintf(what, sizeof what, "FindObjectInBox %s (miss or first hit)", names[k]);
        // The box is 16 units wide and high, and the same for all four kinds. Ten times the usual
        // runs are made, 1,000 by default.
        Print(what, Measure(runs * 10, [&] {
                  FindObjectInBox(kinds[k], int16_t(cx - 8), int16_t(cy - 8), int16_t(cx + 8),
                                  int16_t(cy + 8));
              }));
    }
    for (int k = 0; k < 4; k++) {
        char what[64];
        std::snprintf(what, sizeof what, "BoxSelection %s, whole level", names[k]);
        // Each run frees the list it built, so the figure includes ClearSelection and lists don't
        // pile up from run to run.
        Print(what, Measure(runs, [&] {
                  SelectionList list =
                      BoxSelection(kinds[k], level.minX, level.minY, level.maxX, level.maxY);
                  ClearSelection(&list);
              }));
    }
    // One run goes over all LineDefs, so the figure is for the whole pass and not for one call.
    // With three runs the median is the middle time.
    Print("SectorFacingSide, every LineDef's first side", Measure(3, [&] {
              for (int16_t n = 0; n < level.linedefCount; n++)
                  SectorFacingSide(n, 1);
          }));
    // One call answers for both sides of the whole level, where the loop above asks about first
    // sides one at a time. The vectors start empty in each run, so their growth is part of the
    // time.
    Print("SectorsFacingEverySide (both sides, all)", Measure(3, [&] {
              std::vector<int16_t> first, second;
              SectorsFacingEverySide(&first, &second);
          }));
    // Positions are computed and dropped; as above, the figure covers the pass over all Sectors.
    Print("ObjectPosition, every Sector", Measure(3, [&] {
              int16_t x, y;
              for (int16_t n = 0; n < level.sectorCount; n++)
                  ObjectPosition(OT_SECTORS, n, &x, &y);
          }));
    Print("FirstFreeTag", Measure(runs, [&] { FirstFreeTag(); }));

    // The node builder's use: thousands of exact Vertexes appended one by one.
    const int16_t vertexesBefore = level.vertexCount;
    // A single run, because the work changes the level: a second would start with 5,000 more
    // Vertexes. Median and best are therefore the same number here.
    Print("AddObject Vertex (-2) x 5000", Measure(1, [&] {
              for (int n = 0; n < 5000; n++)
                  AddObject(OT_VERTEXES, -2, int16_t(n), int16_t(n));
          }));
    SelectionList added = nullptr;
    // Building the selection stays outside the timed work. It starts at the old count, so the
    // Vertexes that LineDefs already use are not in it and the later tests keep them.
    for (int16_t n = vertexesBefore; n < level.vertexCount; n++)
        SelectObject(&added, n);
    Print("RemoveObjects of those 5000 Vertexes",
          Measure(1, [&] { RemoveObjects(OT_VERTEXES, &added); }));

    // A dragged Vertex dropped onto another: all three passes, the last over every LineDef pair.
    Print("CheckMovedVertexes, one Vertex fused", Measure(1, [&] {
              // Needs a level with at least one LineDef. The reference points into the level's own
              // array, so it is read only before CheckMovedVertexes gets to work on the level.
              const LineDef& l = level.linedefs[0];
              // Copies the whole Vertex, so both ends of LineDef 0 lie on one spot, as after a
              // drag: with the start at (64, 128), the end is there too.
              level.vertexes[l.endVertex] = level.vertexes[l.startVertex];
              SelectionList moved = nullptr;
              SelectObject(&moved, l.endVertex);
              CheckMovedVertexes(&moved);
              ClearSelection(&moved);
          }));
    // The first 100 Sectors, or all of them in a smaller level; the printed label says 100 either
    // way.
    SelectionList sectors = nullptr;
    for (int16_t n = 0; n < 100 && n < level.sectorCount; n++)
        SelectObject(&sectors, n);
    // Run once, since the copies stay in the level and would make a second run work on a larger
    // one.
    Print("DuplicateObjects of 100 Sectors (copy)",
          Measure(1, [&] { DuplicateObjects(OT_SECTORS, sectors); }));
    ClearSelection(&sectors);

    // The checks' finding work (the boxes aside) on the whole level.
    Print("Check: Sectors closed", Measure(3, [&] { UnclosedSectorFindings(); }));
    // Looks for the first fault, then builds the list for each kind of repair. The lists are
    // cleared unused, so the time is that of finding and not of repairing.
    Print("Check: cross-references", Measure(3, [&] {
              CheckFinding fault;
              FirstReferenceFault(&fault);
              for (int r = 0; r < REFERENCE_REPAIRS; r++) {
                  SelectionList list = ReferenceRepairList(ReferenceRepair(r));
                  ClearSelection(&list);
              }
          }));
    Print("Check: missing textures", Measure(3, [&] {
              CheckFinding fault;
              FirstSectorTextureFault(&fault);
              MissingTextureFindings();
          }));
    // The names are read before the measurement and freed after it, so the figure shows the check
    // alone and not the reading of the WAD.
    LoadWallTextureNames();
    LoadFlatNames();
    Print("Check: texture names", Measure(3, [&] { TextureNameFindings(); }));
    FreeWallTextureNames();
    FreeFlatNames();

    // This comes last because it deletes the level's own Vertexes, counted from number 0, and the
    // tests above need them. Unlike the 5,000 removed earlier, these can be in use by LineDefs.
    SelectionList vertexes = nullptr;
    for (int16_t n = 0; n < 5000 && n < level.vertexCount; n++)
        SelectObject(&vertexes, n);
    Print("RemoveObjects of 5000 Vertexes (delete)",
          Measure(1, [&] { RemoveObjects(OT_VERTEXES, &vertexes); }));
    UnloadLevel();
    return 0;
}
