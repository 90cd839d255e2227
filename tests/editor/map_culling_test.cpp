// PaintMap leaves out only what cannot reach the screen: on MAP12 of freedoom2.wad, from many
// views, its map area equals drawing every LineDef and Vertex through the kernel's clipping.
#include <gtest/gtest.h>

#include "editor/display.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/swap.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace {

class MapCulling : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        LoadMainWad(Freedoom2Path());
        ASSERT_TRUE(LoadLevel(12));
    }
    static void TearDownTestSuite() {
        UnloadLevel();
        level.levelEntry = nullptr;
        CloseAllWads();
    }
    void SetUp() override {
        StartTestGraphics();
        // Things are left out on both sides: their drawing has no shortcut to check.
        thingCount = level.thingCount;
        level.thingCount = 0;
    }
    void TearDown() override {
        level.thingCount = thingCount;
        StopTestGraphics();
    }
    int16_t thingCount = 0;
};

// The map as the kernel draws it when handed every line.
void PaintEveryLine(ObjectType mode) {
    ClearGraphicsScreen();
    EnsureInMemory({OT_LINEDEFS, OT_VERTEXES});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& line = level.linedefs[n];
        const Vertex& a = level.vertexes[line.startVertex];
        const Vertex& b = level.vertexes[line.endVertex];
        SetDrawColour(mode == OT_THINGS && (line.flags & 1) ? 15 : 7);
        if (mode == OT_VERTEXES)
            MapVector(a.x, a.y, b.x, b.y);
        else
            MapLine(a.x, a.y, b.x, b.y);
    }
    if (mode != OT_VERTEXES) return;
    SetDrawColour(10);
    for (int16_t n = 0; n < level.vertexCount; n++) {
        const int x = level.vertexes[n].x, y = level.vertexes[n].y;
        MapLine(int16_t(x - 7), int16_t(y - 7), int16_t(x + 7), int16_t(y + 7));
        MapLine(int16_t(x + 7), int16_t(y - 7), int16_t(x - 7), int16_t(y + 7));
    }
}

// The rows between the menu bar and the info bar.
std::string MapArea() {
    return Framebuffer().substr(17 * 640, (467 - 17) * 640);
}

TEST_F(MapCulling, MapAreaEqualsDrawingEverything) {
    const auto midX = int16_t((level.minX + level.maxX) / 2);
    const auto midY = int16_t((level.minY + level.maxY) / 2);
    struct View {
        int16_t x, y;
        float scale;
    } views[] = {
        {midX, midY, 1.0f / 13},
        {midX, midY, 1.0f},
        {level.minX, level.minY, 4.0f},
        {level.maxX, level.maxY, 4.0f},
        {level.minX, level.maxY, 2.0f},
        {int16_t(level.maxX + 150), midY, 4.0f},
        {int16_t(midX - 30000), midY, 1.0f / 21}, // 16-bit differences from the view wrap
        {int16_t(midX + 25000), int16_t(midY - 25000), 0.5f},
    };
    for (const View& v : views) {
        for (ObjectType mode : {OT_THINGS, OT_VERTEXES}) {
            SCOPED_TRACE(testing::Message() << "view (" << v.x << ", " << v.y << ") at scale "
                                            << v.scale << ", mode " << mode);
            view.viewScale = v.scale;
            CentreViewOn(v.x, v.y);
            PaintEveryLine(mode);
            const std::string expected = MapArea();
            PaintMap(mode, 0, 1);
            EXPECT_TRUE(MapArea() == expected);
        }
    }
}

} // namespace
