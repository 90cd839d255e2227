// Running the property menus in-process on fixture levels: keys in, records and screen out.
#include "menu_session.h"

#include "base/settings.h"
#include "editobj/properties.h"
#include "level/level.h"
#include "level/swap.h"
#include "level/textures.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/speaker.h"
#include "support/screen_reading.h"
#include "support/wad_builder.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "wad/wad.h"

// Runs the property menus on a fixture level with queued keys and compares what they leave behind
// with what a case expects. The wall texture and flat names are loaded once for the whole suite,
// while each test gets its own screen, mouse and input. Edit queues the keys and runs the menus;
// Check wraps it with a fresh level and the comparisons.
void PropertyMenus::SetUpTestSuite() {
    testing::internal::CaptureStdout();
    CloseAllWads();
    LoadMainWad(Freedoom2Path());
    LoadWallTextureNames();
    LoadFlatNames();
    testing::internal::GetCapturedStdout();
}

void PropertyMenus::TearDownTestSuite() {
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
}

void PropertyMenus::SetUp() {
    UseInputScript(nullptr);
    SetMouseInstalled(true);
    ResetDisplay();
    StartTestGraphics(0);
    DetectMouse();
    ShowMouse();
    ClearSpeakerToneRecords();
}

void PropertyMenus::TearDown() {
    EXPECT_EQ(MouseCounter(), 0) << "every HideMouse must be matched by a ShowMouse";
    ClearLevel();
    StopTestGraphics();
    ResetDisplay();
    // These globals outlive the fixture, so they go back to their defaults to keep one test's mode
    // or settings out of the next.
    graphics = GraphicsState{};
    mouseAvailable = 0;
    settings = Settings{};
}

void PropertyMenus::Edit(ObjectType mode, const std::vector<int16_t>& selection,
                         const std::string& keys) {
    SelectionList list = nullptr;
    // SelectObject puts each object at the head of the list, so going backwards leaves the first
    // of the selection as the current one: for {2, 0} it selects 0, then 2.
    for (auto n = selection.rbegin(); n != selection.rend(); ++n)
        SelectObject(&list, *n);
    Type(keys);
    EditProperties(0, 30, mode, list);
    EXPECT_EQ(PendingInputEvents(), 0) << "keys left over after: " << keys;
    while (KeyWaiting()) // so that the next case starts afresh
        ReadKey();
    ClearSelection(&list);
}

void PropertyMenus::Check(const MenuCase& c, const FixtureLevel& fixture) {
    SCOPED_TRACE(c.what);
    SetUpLevel(fixture);
    ClearSpeakerToneRecords();
    Edit(c.mode, c.selection, c.keys);
    FixtureLevel want = fixture;
    c.change(want);
    const FixtureLevel got = CurrentLevel();
    ExpectSameRecords(want, got);
    EXPECT_EQ(WarnTones(), c.tones);
    EXPECT_EQ(level.levelChanged, c.levelChanged);
    EXPECT_EQ(level.geometryChanged, c.geometryChanged);
}

namespace {

template <typename T> std::string Bytes(const T* array, int16_t count) {
    return count > 0 ? std::string(reinterpret_cast<const char*>(array), sizeof(T) * count) : "";
}

} // namespace

std::string LevelSnapshot() {
    EnsureInMemory({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    std::string s;
    // The space keeps numbers apart: 1 and 12 give "1 12 ", 11 and 2 give "11 2 ". The counts in
    // front also fix where each array's bytes begin and end.
    for (int16_t n : {level.thingCount, level.linedefCount, level.sidedefCount, level.vertexCount,
                      level.sectorCount, level.minX, level.maxX, level.minY, level.maxY,
                      level.levelChanged, level.geometryChanged})
        s += std::to_string(n) + " ";
    s += Bytes(level.things, level.thingCount);
    s += Bytes(level.linedefs, level.linedefCount);
    s += Bytes(level.sidedefs, level.sidedefCount);
    s += Bytes(level.vertexes, level.vertexCount);
    s += Bytes(level.sectors, level.sectorCount);
    return s;
}

// A name such as BROWN144 fills all 8 characters and leaves no closing zero, so the field cannot
// be read as a C string.
std::string Name(const char (&field)[8]) {
    return TextureName(field).text;
}
