// The node builder's running counts and progress meter, for whoever watches the build.
#include "base/user.h"
#include "level/level.h"
#include "nodes/nodes.h"

namespace {
int16_t startVertexCount = 0; // Vertexes before the build, for the meter's estimate
}

void ShowBuildCounters(ObjectType kind, int16_t vertexes, int16_t segs, int16_t ssectors) {
    if (kind != OT_SIDEDEFS && kind != OT_VERTEXES && kind != OT_SSECTORS) return;
    if (kind == OT_SIDEDEFS) startVertexCount = vertexes;
    BuildCounts counts{vertexes, level.sidedefCount, segs, ssectors, 1.0f};
    int16_t expected = int16_t(level.sidedefCount + vertexes - startVertexCount);
    if (expected != 0) counts.fraction = float(segs) / float(expected);
    int16_t which = kind == OT_VERTEXES   ? COUNTS_VERTEXES
                    : kind == OT_SIDEDEFS ? COUNTS_SIDEDEFS
                                          : COUNTS_SEGS;
    UserBuildCounts(which, counts);
}
