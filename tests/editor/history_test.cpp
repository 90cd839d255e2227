// Undo and redo in the editor on MAP01 of freedoom2.wad: each kind of edit one step, Ctrl+Z and
// Ctrl+Y through the loop, the change flags, a save in between.
#include <cstring>
#include <functional>
#include <string>

#include "base/settings.h"
#include "editor/loop_session.h"
#include "editor/map_view.h"
#include "level/arrays.h"
#include "level/history.h"
#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "objects/constructions.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/input.h"
#include "support/program.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"

namespace {

using EditorHistory = EditorSession;

// The five object arrays, byte for byte.
std::string LevelBytes() {
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    std::string bytes;
    for (ObjectType kind : swappableKinds) {
        const size_t size = size_t(std::max<int16_t>(LevelCount(kind), 0)) * RecordSize(kind);
        bytes += std::to_string(kind) + ":" + std::to_string(size) + ":";
        if (size) bytes.append(static_cast<const char*>(LevelArray(kind)), size);
    }
    return bytes;
}

SelectionList Just(int16_t number) {
    SelectionList list = nullptr;
    SelectObject(&list, number);
    return list;
}

// A Sector with four LineDefs, two of them two-sided: a door is made of it without a question.
int16_t DoorSector() {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    for (int16_t sector = 0; sector < level.sectorCount; sector++) {
        int sides = 0, twoSided = 0;
        for (int16_t n = 0; n < level.linedefCount; n++) {
            const LineDef& l = level.linedefs[n];
            const bool first =
                l.firstSideDef >= 0 && level.sidedefs[l.firstSideDef].sector == sector;
            const bool second =
                l.secondSideDef >= 0 && level.sidedefs[l.secondSideDef].sector == sector;
            if (!first && !second) continue;
            sides++;
            twoSided += l.firstSideDef >= 0 && l.secondSideDef >= 0;
        }
        if (sides == 4 && twoSided == 2) return sector;
    }
    return 0;
}

// Edits as the editor's commands make them, through the model's operations.
struct Edit {
    const char* name;
    bool geometry;
    std::function<void()> make;
};

const Edit kEdits[] = {
    {"a Thing inserted", false, [] { AddObject(OT_THINGS, 0, 64, 64); }},
    {"a Thing moved", false,
     [] {
         SelectionList list = Just(3);
         MoveSelectionTo(OT_THINGS, list, 128, -256, 0);
         ClearSelection(&list);
     }},
    {"a Sector's floor raised", false,
     [] {
         EnsureInMemory({OT_SECTORS});
         level.sectors[2].floorHeight = int16_t(level.sectors[2].floorHeight + 16);
         level.levelChanged = 1;
     }},
    {"a LineDef deleted", true, [] { RemoveObject(OT_LINEDEFS, 10); }},
    {"Vertexes moved", true,
     [] {
         SelectionList list = Just(4);
         SelectObject(&list, 5);
         MoveSelectionTo(OT_VERTEXES, list, 1000, 1000, 8);
         ClearSelection(&list);
     }},
    {"a Sector copied", true,
     [] {
         SelectionList list = Just(1);
         DuplicateObjects(OT_SECTORS, list);
         ClearSelection(&list);
     }},
    {"a door made", true, [] { BuildDoor(DoorSector()); }},
};

} // namespace

TEST_F(EditorHistory, EachEditIsOneStepUndoneAndRedoneByteForByte) {
    StartOnFreedoom(1);
    bool geometryBefore = false; // an earlier edit changed the geometry
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        const std::string before = LevelBytes();
        const size_t position = HistoryPosition();
        edit.make();
        const std::string after = LevelBytes();
        ASSERT_TRUE(after != before);
        Type('C'); // any command: the loop records the level as the command left it
        EXPECT_EQ(HistoryPosition(), position + 1);
        Type('C'); // a command that changed nothing makes no step
        EXPECT_EQ(HistoryPosition(), position + 1);

        state.currentObject = 0;
        SelectObject(&state.selection, 0);
        level.geometryChanged = 0;
        ClearSpeakerToneRecords();
        Press(KEY_CTRL_Z, SHIFT_CTRL);
        EXPECT_EQ(Tones().find(kWarn), std::string::npos);
        EXPECT_TRUE(LevelBytes() == before);
        EXPECT_EQ(level.levelChanged, position == 0 ? 0 : 1);
        // The flag tells whether the state undone to differs from the level as loaded.
        EXPECT_EQ(level.geometryChanged, geometryBefore ? 1 : 0);
        // Numbers of the state left behind may not exist: nothing stays selected or marked.
        EXPECT_EQ(state.selection, nullptr);
        EXPECT_EQ(state.markedObject, state.currentObject);

        Press(KEY_CTRL_Y, SHIFT_CTRL);
        EXPECT_TRUE(LevelBytes() == after);
        EXPECT_EQ(level.levelChanged, 1);
        geometryBefore = geometryBefore || edit.geometry;
        EXPECT_EQ(level.geometryChanged, geometryBefore ? 1 : 0);
    }
    // Undone to the start: the level as loaded, and nothing to save; one more is refused.
    const std::string end = LevelBytes();
    for (size_t i = 0; i < std::size(kEdits); i++)
        Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(level.levelChanged, 0);
    ClearSpeakerToneRecords();
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(Tones(), kWarn);
    for (size_t i = 0; i < std::size(kEdits); i++)
        Press(KEY_CTRL_Y, SHIFT_CTRL);
    EXPECT_TRUE(LevelBytes() == end);
    ClearSpeakerToneRecords();
    Press(KEY_CTRL_Y, SHIFT_CTRL);
    EXPECT_EQ(Tones(), kWarn);
}

TEST_F(EditorHistory, UndoingBackToTheSavedStateClearsTheChangeFlag) {
    const std::string dir = MakeTempDir();
    StartOnFreedoom(1);
    kEdits[0].make();
    Type('C');
    // F2: the file name typed over the proposal; no geometry changed, so no question.
    PushKey(KEY_F2);
    for (char c : dir + "/saved.wad")
        PushKey(CharKeyCode(c));
    Press(KEY_ENTER);
    ASSERT_EQ(level.levelChanged, 0);
    const std::string saved = LevelBytes();
    kEdits[1].make();
    Type('C');
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_TRUE(LevelBytes() == saved);
    EXPECT_EQ(level.levelChanged, 0);
    // The history goes on behind the save: the level as opened is still there.
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(level.levelChanged, 1);
    Press(KEY_CTRL_Y, SHIFT_CTRL);
    EXPECT_EQ(level.levelChanged, 0);
    Press(KEY_CTRL_Y, SHIFT_CTRL);
    EXPECT_EQ(level.levelChanged, 1);
}

// Queues F2 into `path`, the file name typed over the proposal (the console answers the rebuild
// question no).
void SaveInto(const std::string& path) {
    PushKey(KEY_F2);
    for (char c : path)
        PushKey(CharKeyCode(c));
    PushKey(KEY_ENTER);
}

// Every seg names Vertexes of the VERTEXES written beside it (no segs at all is fine too).
::testing::AssertionResult SegsFitTheVertexes(const std::string& file) {
    std::string segs, vertexes;
    for (const auto& [name, data] : WadEntries(ReadFileBytes(file))) {
        if (name == "SEGS") segs = data;
        if (name == "VERTEXES") vertexes = data;
    }
    size_t broken = 0;
    for (size_t at = 0; at + 12 <= segs.size(); at += 12)
        for (size_t end : {at, at + 2})
            broken +=
                size_t(uint8_t(segs[end]) | uint8_t(segs[end + 1]) << 8) >= vertexes.size() / 4;
    if (broken == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << broken << " seg ends of " << segs.size() / 12 << " segs name none of the "
           << vertexes.size() / 4 << " Vertexes";
}

// A geometry edit undone leaves the level as loaded: nothing to rebuild, and a save copies the
// stored play data beside the stored Vertexes it was built for.
TEST_F(EditorHistory, UndoingAGeometryEditLeavesNothingToRebuild) {
    const std::string dir = MakeTempDir();
    StartOnFreedoom(1);
    kEdits[4].make(); // Vertexes moved
    Type('C');
    ASSERT_EQ(level.geometryChanged, 1);
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(level.levelChanged, 0);
    EXPECT_EQ(level.geometryChanged, 0);
    EXPECT_EQ(ReadScreenText(5, 471, 25, 0), "Editing Things on MAP01  ");
    SaveInto(dir + "/UNDONE.WAD");
    Run();
    EXPECT_TRUE(SegsFitTheVertexes(dir + "/UNDONE.WAD"));
    // After a save with the play data rebuilt, the state it was built for is the one that needs
    // none; the loaded one needs it again.
    Press(KEY_CTRL_Y, SHIFT_CTRL);
    ASSERT_EQ(level.geometryChanged, 1);
    settings.expert = 1; // rebuilt without the question
    SaveInto(dir + "/REBUILT.WAD");
    Run();
    EXPECT_EQ(level.geometryChanged, 0);
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(level.geometryChanged, 1);
    EXPECT_EQ(level.levelChanged, 1);
    Press(KEY_CTRL_Y, SHIFT_CTRL);
    EXPECT_EQ(level.geometryChanged, 0);
    EXPECT_EQ(level.levelChanged, 0);
}

// The rebuild refused: the Vertexes come from memory, so the stored segs, made for others, stay
// out of the file; the play data is still to be rebuilt at every state.
TEST_F(EditorHistory, ASaveWithoutTheRebuildKeepsNoStaleSegs) {
    const std::string dir = MakeTempDir();
    StartOnFreedoom(1);
    kEdits[3].make(); // a LineDef deleted
    Type('C');
    SaveInto(dir + "/NOBUILD.WAD");
    Run();
    EXPECT_EQ(level.levelChanged, 0);
    EXPECT_EQ(level.geometryChanged, 1);
    EXPECT_TRUE(SegsFitTheVertexes(dir + "/NOBUILD.WAD"));
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(level.geometryChanged, 1) << "the file holds no play data for the loaded level";
}

TEST_F(EditorHistory, ADragIsOneStepWhenItEnds) {
    StartOnFreedoom(1);
    const std::string before = LevelBytes();
    // The pointer on Thing 0 makes it the current object; D drags it while the pointer moves.
    int16_t x = 0, y = 0;
    ObjectPosition(OT_THINGS, 0, &x, &y);
    const int16_t sx = ToScreenX(x), sy = ToScreenY(y);
    Mouse(sx, sy);
    ASSERT_EQ(state.currentObject, 0);
    Type('D');
    ASSERT_EQ(state.dragging, 1);
    for (int16_t dx : {20, 40, 60})
        Mouse(int16_t(sx + dx), sy);
    EXPECT_FALSE(LevelBytes() == before) << "the Thing follows the pointer";
    EXPECT_EQ(HistoryPosition(), 0u) << "nothing is recorded while dragging";
    // Undo during the drag ends it and takes it back whole.
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(state.dragging, 0);
    EXPECT_TRUE(LevelBytes() == before);
    EXPECT_EQ(HistoryPosition(), 0u);
    EXPECT_EQ(HistoryStepCount(), 2u);
    // A drag ended by D again is one step too.
    Mouse(sx, sy);
    Type('D');
    ASSERT_EQ(state.dragging, 1);
    for (int16_t dx : {20, 40, 60})
        Mouse(int16_t(sx + dx), sy);
    Type('D');
    EXPECT_EQ(state.dragging, 0);
    EXPECT_EQ(HistoryPosition(), 1u);
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_TRUE(LevelBytes() == before);
}

TEST_F(EditorHistory, TheHistoryEndsWithTheEditorAndItsKeysAreOnTheHelpScreen) {
    StartOnFreedoom(1);
    kEdits[0].make();
    Type('C');
    EXPECT_EQ(HistoryStepCount(), 2u);
    // The pass that shows the help screen and reads the key that closes it; the map is repainted
    // only on the next one.
    PushKey(KEY_F1);
    PushKey(KEY_SPACE);
    left = !EditorPass(&state);
    EXPECT_TRUE(TextShown(137 + 10, 50 + 255, "Ctrl+Z, Ctrl+Y - Undo, redo the last change", 0));
    Idle(1);
    ClearHistory();
    ClearSpeakerToneRecords();
    Press(KEY_CTRL_Z, SHIFT_CTRL);
    EXPECT_EQ(Tones(), kWarn);
}

#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow memory does not fit an address space limit
// The whole program under ulimit -v 250000 on MAP01 with 30,000 Things: 1,200 inserts (each a new
// copy of 300 KB for the history) and undoing some of them. It used to end on an uncaught
// std::bad_alloc after 752.
TEST(EditorHistoryLimits, AnAddressSpaceLimitNeverEndsTheEditor) {
    const std::string dir = MakeTempDir();
    WadBuilder wad;
    bool inMap01 = false;
    int entries = 0;
    for (const auto& [name, data] : WadEntries(ReadFileBytes(Freedoom2Path()))) {
        if (name == "MAP01") inMap01 = true;
        if (!inMap01 || entries++ > 10) continue;
        if (name != "THINGS") {
            wad.Add(name, data);
            continue;
        }
        std::string things;
        for (int i = 0; i < 30000; i++)
            things += data.substr(size_t(i % (data.size() / 10)) * 10, 10);
        wad.Add(name, things);
    }
    wad.WriteTo(dir + "/BIG.WAD");
    std::string script = "key t\n";
    for (int i = 0; i < 1200; i++)
        script += "key ins\n";
    for (int i = 0; i < 20; i++)
        script += "key ctrl+z\n";
    WriteFileBytes(dir + "/script.txt", script);
    const ProgramRun run = RunProgramWithEnvironment(
        "MAV2_INPUT=script.txt MAV2_THREADS=1 ", "/bin/sh", dir,
        {"-c", std::string("ulimit -v 250000 && exec ") + MAV2_BINARY + " -w " +
                   ShellQuoted(Freedoom2Path()) + " -pw BIG.WAD"},
        "E 1\nQ\n");
    EXPECT_EQ(run.status, 3) << run.output; // the script used up, the editor still going
    EXPECT_NE(run.output.find("used up while the program waits"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("bad_alloc"), std::string::npos) << run.output;
}
#endif
