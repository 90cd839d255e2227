// The node builder's running counts and progress meter on the graphics screen.
#include "level/level.h"
#include "nodes/nodes.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {
int16_t startVertexCount = 0; // Vertexes before the build, for the meter's estimate
}

void ShowBuildCounters(ObjectType kind, int16_t vertexes, int16_t segs, int16_t ssectors) {
    if (kind != OT_SIDEDEFS && kind != OT_VERTEXES && kind != OT_SSECTORS) return;
    if (kind == OT_SIDEDEFS) startVertexCount = vertexes;
    if (graphics.graphicsMode == 0) return; // a batch build has no screen
    if (mouseAvailable) HideMouse();
    switch (kind) {
    case OT_VERTEXES:
        RaisedBox(0, 0, 203, 22);
        ScreenText(10, 8, "Number of Vertices: %d", vertexes);
        break;
    case OT_SIDEDEFS:
        RaisedBox(0, 30, 203, 52);
        ScreenText(10, 38, "Number of SideDefs: %d", level.sidedefCount);
        break;
    default: {
        RaisedBox(0, 60, 203, 92);
        ScreenText(10, 68, "Number of Segs:     %d", segs);
        ScreenText(10, 78, "Number of SSectors: %d", ssectors);
        int16_t expected = int16_t(level.sidedefCount + vertexes - startVertexCount);
        float fraction = expected != 0 ? float(segs) / float(expected) : 1.0f;
        ProgressMeter(225, 28, int16_t(graphics.screenMaxX - 10), 48, fraction);
        break;
    }
    }
    if (mouseAvailable) ShowMouse();
}
