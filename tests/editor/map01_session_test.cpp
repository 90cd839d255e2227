// A session on MAP01 of freedoom2.wad: a Vertex dragged onto another and merged, a Thing deleted,
// a LineDef copied, the level saved twice into the same patch WAD; both files play in the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/user.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "platform/input.h"
#include "support/build_fixture.h"
#include "support/demo_play.h"
#include "support/play_data_checks.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

class Map01Session : public EditorSessionWithDialogs {
  protected:
    // Puts the map point under the pointer, at scale 1, where every unit is a pixel.
    bool PointAt(int16_t x, int16_t y, int16_t buttons = 0) {
        view.viewScale = 1;
        view.viewX = x;
        view.viewY = y;
        state.repaint = 1;
        return Mouse(graphics.screenMidX, graphics.screenMidY, buttons);
    }
};

// The Vertexes of MAP01 joined by a one-sided LineDef whose neighbours go on from both ends, so
// that fusing them leaves the room closed.
int16_t ShortWall() {
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const LineDef& l = level.linedefs[n];
        if (l.secondSideDef >= 0) continue;
        int ends = 0;
        for (int16_t m = 0; m < level.linedefCount; m++)
            if (m != n && (level.linedefs[m].startVertex == l.endVertex ||
                           level.linedefs[m].endVertex == l.endVertex))
                ends++;
        if (ends == 1) return n;
    }
    return -1;
}

// The first Thing that is no player or DeathMatch start.
int16_t NotAStart() {
    int16_t n = 0;
    while (level.things[n].type <= 4 || level.things[n].type == 11)
        n++;
    return n;
}

// A short walk forward: the engine plays it to its end on a level it can load.
const std::vector<DemoCommand> kWalk = {{35, 25}, {35, 0, 0, 8}, {35, 25}};

TEST_F(Map01Session, DragMergeDeleteCopyAndTwoSavesIntoOnePatchWad) {
    const std::string dir = MakeTempDir();
    StartOnFreedoom(1);
    const int16_t vertexes = level.vertexCount, linedefs = level.linedefCount,
                  things = level.thingCount;

    // Vertexes mode: the end of a short wall dragged onto its start, the merge confirmed.
    Type('v');
    const int16_t wall = ShortWall();
    ASSERT_GE(wall, 0);
    const Vertex a = level.vertexes[level.linedefs[wall].startVertex];
    const Vertex b = level.vertexes[level.linedefs[wall].endVertex];
    PointAt(b.x, b.y);
    ASSERT_EQ(state.currentObject, level.linedefs[wall].endVertex);
    Type('d');
    PointAt(a.x, a.y);
    PushKey(CharKeyCode('d'));
    PushKey(CharKeyCode('y')); // "Some Vertices occupy the same position"
    ASSERT_TRUE(Run());
    EXPECT_EQ(level.vertexCount, vertexes - 1);
    EXPECT_EQ(level.linedefCount, linedefs - 1) << "the wall between them is gone";

    // Things mode: a Thing that is no start deleted without a question.
    Type('t');
    const Thing gone = level.things[NotAStart()];
    PointAt(gone.x, gone.y);
    Press(KEY_DEL);
    EXPECT_EQ(level.thingCount, things - 1);

    // LineDefs mode: a LineDef copied, dropped far from the map and given a Sector of its own
    // (a LineDef without SideDefs would not load in the game).
    Type('l');
    PointAt(int16_t((a.x + level.vertexes[level.linedefs[0].endVertex].x) / 2), a.y);
    state.currentObject = 0;
    Type('o');
    EXPECT_EQ(state.dragging, 1);
    PointAt(int16_t(level.maxX + 512), int16_t(level.maxY + 512));
    Type('d');
    EXPECT_EQ(state.dragging, 0);
    EXPECT_EQ(level.linedefCount, linedefs);
    Press(KEY_INS);
    EXPECT_EQ(state.editMode, OT_SECTORS);

    // Saved into a new patch WAD (the node rebuild agreed to), then again into the same file.
    const std::string path = dir + "/SESSION.WAD";
    PushKey(KEY_F2);
    PushText(path.c_str());
    PushKey(KEY_ENTER);
    PushText("y"); // rebuild the nodes
    ASSERT_TRUE(Run());
    ASSERT_EQ(level.levelChanged, 0);
    const std::string first = ReadFileBytes(path);
    ASSERT_GT(first.size(), 12u);
    EXPECT_TRUE(PlayDataIsValid(ReadWadEntries(first)));
    Type('t');
    state.currentObject = NotAStart();
    Press(KEY_DEL); // one more change
    // The file the level now comes from: it is moved to its backup, which the save reads.
    PushKey(KEY_F2);
    PushText(path.c_str());
    PushKey(KEY_ENTER);
    PushText("y"); // rebuild the nodes, if asked
    ASSERT_TRUE(Run());
    EXPECT_EQ(PendingInputEvents(), 0);
    EXPECT_EQ(level.levelChanged, 0);
    EXPECT_TRUE(ReadFileBytes(dir + "/SESSION.BAK") == first) << "the first save became the backup";
    const std::string second = ReadFileBytes(path);
    std::vector<SavedEntry> saved = ReadWadEntries(second);
    ASSERT_EQ(saved.size(), 11u);
    EXPECT_TRUE(PlayDataIsValid(saved));
    EXPECT_EQ(saved[1].data.size(), size_t(things - 2) * 10) << "THINGS";
    for (size_t i = 5; i < saved.size(); i++)
        EXPECT_FALSE(saved[i].data.empty()) << saved[i].name << " kept from the first save";
    PushKey(CharKeyCode('q'));
    EXPECT_FALSE(Run()) << "nothing left to save";

    WriteFileBytes(dir + "/first.wad", first);
    WriteFileBytes(dir + "/walk.lmp", MakeDemo(1, kWalk));
    for (const char* pwad : {"first.wad", "SESSION.WAD"}) {
        SCOPED_TRACE(pwad);
        DemoPlay play = PlayDemo(dir, pwad, "walk");
        EXPECT_EQ(play.gametics, 105) << play.output;
    }
}

} // namespace
