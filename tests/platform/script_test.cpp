// Scripted input: every kind of line, screenshots, and the end of the script.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"
#include "support/png_reader.h"
#include "support/wad_builder.h"

namespace {

// Writes input scripts to a temporary folder, makes them the source of input and checks what the
// program under test would read. A script advances when the program looks for input or waits for
// it, so the order of looks, readings and drawing matters in these tests. Most of them compare a
// table of expected keys or events with what arrives. Lines that cannot be carried out, and
// reading past the end, stop the process and are checked in a child process.
class Script : public ::testing::Test {
  protected:
    // One test calls this again by itself for each of its cases, so it must work on a display and
    // mouse that are already set up.
    void SetUp() override {
        ResetDisplay();
        GrInit(GR_VGA, GR_VGA_HI, "");
        MouseReset();
        dir = MakeTempDir();
    }
    void TearDown() override {
        UseInputScript(nullptr);
        ResetDisplay();
    }
    // Each call replaces input.txt and starts the new text from its first line, so one test can
    // run several scripts.
    void Use(const std::string& text) {
        std::string path = dir + "/input.txt";
        WriteFileBytes(path, text);
        UseInputScript(path.c_str());
    }
    std::string dir;
};

struct Key {
    uint16_t code, flags;
    // Code and flags must both match; this also lets whole vectors of keys be compared.
    bool operator==(const Key&) const = default;
};

// The flags belong to the key last taken, so they are fetched before the next ReadKey. Asking for
// more keys than the script holds would end the process.
std::vector<Key> ReadKeys(int n) {
    std::vector<Key> keys;
    for (int i = 0; i < n; i++) {
        uint16_t code = ReadKey();
        keys.push_back({code, ShiftFlags()});
    }
    return keys;
}

// Makes a failed comparison readable: code 0x2348 without flags becomes "2348/0 ".
std::string Hex(const std::vector<Key>& keys) {
    std::string s;
    char buf[32];
    for (const Key& k : keys)
        snprintf(buf, sizeof buf, "%04X/%X ", k.code, k.flags), s += buf;
    return s;
}

} // namespace

TEST_F(Script, KeyLinesGiveBiosCodesAndShiftFlags) {
    Use("# a comment, then keys\n"
        "\n"
        "key esc Enter tab shift+tab backspace space\n"
        "key up down left right home end pgup pgdn ins del\n"
        "key f1 F10 shift+f1 alt+f ALT+h ctrl+c\n"
        "key q shift+g G 0x3C00 + =\n");
    // Names are read without regard to case. Both shift+g and G give 0x2247, but only the first
    // sets the shift flag. A number such as 0x3C00 is taken as the code itself, here KEY_F2, and a
    // lone + is a key, not a joiner. The comment and the empty line give no key.
    std::vector<Key> want = {
        {KEY_ESC, 0},         {KEY_ENTER, 0},
        {KEY_TAB, 0},         {KEY_SHIFT_TAB, SHIFT_LEFT},
        {KEY_BACKSPACE, 0},   {KEY_SPACE, 0},
        {KEY_UP, 0},          {KEY_DOWN, 0},
        {KEY_LEFT, 0},        {KEY_RIGHT, 0},
        {KEY_HOME, 0},        {KEY_END, 0},
        {KEY_PGUP, 0},        {KEY_PGDN, 0},
        {KEY_INS, 0},         {KEY_DEL, 0},
        {KEY_F1, 0},          {KEY_F10, 0},
        {0x5400, SHIFT_LEFT}, {0x2100, SHIFT_ALT},
        {0x2300, SHIFT_ALT},  {0x2E03, SHIFT_CTRL},
        {0x1071, 0},          {0x2247, SHIFT_LEFT},
        {0x2247, 0},          {KEY_F2, 0},
        {0x0D2B, 0},          {0x0D3D, 0},
    };
    std::vector<Key> got = ReadKeys(int(want.size()));
    EXPECT_EQ(got, want) << "got  " << Hex(got) << "\nwant " << Hex(want);
}

TEST_F(Script, TextHoldAndScrollLock) {
    Use("text Hi there\n"
        "hold alt\n"
        "key x\n"
        "hold none\n"
        "scrolllock on\n"
        "key y\n");
    std::vector<Key> got = ReadKeys(10);
    // The text gives eight keys, and its capital H comes without a shift flag. A held Alt only
    // adds its flag: x keeps its plain code 0x2D78, whereas alt+f in a key line turns into the Alt
    // code 0x2100.
    std::vector<Key> want = {
        {0x2348, 0}, {0x1769, 0}, {KEY_SPACE, 0}, {0x1474, 0},         {0x2368, 0},
        {0x1265, 0}, {0x1372, 0}, {0x1265, 0},    {0x2D78, SHIFT_ALT}, {0x1579, SHIFT_SCROLL_LOCK}};
    EXPECT_EQ(got, want) << "got  " << Hex(got) << "\nwant " << Hex(want);
}

// The look of a loop that follows the pointer: is the next event a key?
static bool KeyNext() {
    // This only looks. The caller still has to take the event, with ReadKey for a key or MouseRead
    // for the pointer.
    InputEvent next;
    return LookForEvent(&next) && IsKeyEvent(next);
}

TEST_F(Script, MouseLines) {
    Use("mouse 100 200\n"
        "buttons right\n"
        "buttons none\n"
        "hold shift\n"
        "click 50 60\n"
        "mouse 70 80 left+middle\n");
    // Seven readings come from six lines: click gives a move, a press and a release, while hold
    // gives none and only marks the events after it. The buttons lines keep the last position.
    struct State {
        int16_t x, y, b;
        uint16_t flags;
    } want[] = {{100, 200, 0, 0},
                {100, 200, MOUSE_RIGHT, 0},
                {100, 200, 0, 0},
                {50, 60, 0, SHIFT_LEFT},
                {50, 60, MOUSE_LEFT, SHIFT_LEFT},
                {50, 60, 0, SHIFT_LEFT},
                {70, 80, MOUSE_LEFT | MOUSE_MIDDLE, SHIFT_LEFT}};
    int i = 0;
    int16_t x, y, b;
    // No look has been made yet, so this reading comes before the first script line and is not
    // checked.
    MouseRead(&x, &y, &b);
    for (const State& s : want) {
        // The editor's pass: the script moves on when the program looks for a key, and the
        // mouse event it queued goes to the next mouse reading.
        EXPECT_FALSE(KeyNext());
        MouseRead(&x, &y, &b);
        EXPECT_EQ(x, s.x) << "reading " << i;
        EXPECT_EQ(y, s.y) << "reading " << i;
        EXPECT_EQ(b, s.b) << "reading " << i;
        EXPECT_EQ(ShiftFlags(), s.flags) << "reading " << i;
        i++;
    }
}

TEST_F(Script, TheEditorsPassReadsEveryMouseLineBeforeTheNextKey) {
    // A pass reads the mouse, looks for a key while drawing, then looks for one to carry out.
    // The pointer of each key is where the line before it put the mouse, and a click's press is
    // seen by a mouse reading.
    Use("mouse 100 200\n"
        "key a\n"
        "click 50 60\n"
        "key b\n");
    std::vector<std::string> seen; // "key at x,y", the pointer as the pass read it
    bool pressed = false;
    // The second key ends the loop before the used-up script is asked again, and the limit of 20
    // passes ends it if keys fail to arrive.
    for (int pass = 0; pass < 20 && seen.size() < 2; pass++) {
        int16_t x, y, b;
        MouseRead(&x, &y, &b);
        // The release that follows clears b again, so the press has to be remembered.
        pressed = pressed || b == MOUSE_LEFT;
        KeyTypedAhead();
        // The low byte of the code is the character, so 0x1E61 is noted as "a".
        if (KeyNext())
            seen.push_back(std::string(1, char(ReadKey() & 0xFF)) + " at " + std::to_string(x) +
                           "," + std::to_string(y));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a at 100,200", "b at 50,60"}));
    EXPECT_TRUE(pressed) << "the click's press reached a mouse reading";
}

TEST_F(Script, WheelAndWindowLines) {
    Use("mouse 100 200 left\n"
        "wheel up 2\n"
        "wheel down\n"
        "outside\n"
        "inside\n"
        "outside\n"
        "mouse 5 6\n");
    // A wheel count is split into single steps, so "wheel up 2" gives two events of 1. A mouse
    // line while the pointer is outside brings it back in: the enter event already has position 5,
    // 6 and still shows the left button held.
    struct Want {
        InputEventType type;
        int16_t x, y, buttons, wheel;
        bool inside;
    } want[] = {{EVENT_BUTTON_DOWN, 100, 200, MOUSE_LEFT, 0, true},
                {EVENT_WHEEL, 100, 200, MOUSE_LEFT, 1, true},
                {EVENT_WHEEL, 100, 200, MOUSE_LEFT, 1, true},
                {EVENT_WHEEL, 100, 200, MOUSE_LEFT, -1, true},
                {EVENT_WINDOW_LEAVE, 100, 200, MOUSE_LEFT, 0, false},
                {EVENT_WINDOW_ENTER, 100, 200, MOUSE_LEFT, 0, true},
                {EVENT_WINDOW_LEAVE, 100, 200, MOUSE_LEFT, 0, false},
                {EVENT_WINDOW_ENTER, 5, 6, MOUSE_LEFT, 0, true}};
    for (size_t i = 0; i < std::size(want); i++) {
        const Want& w = want[i];
        InputEvent e;
        // The look makes the script queue its next event, which TakeEvent then removes.
        ASSERT_TRUE(LookForEvent(&e)) << "event " << i;
        e = TakeEvent();
        EXPECT_EQ(e.type, w.type) << "event " << i;
        EXPECT_EQ(e.x, w.x) << "event " << i;
        EXPECT_EQ(e.y, w.y) << "event " << i;
        EXPECT_EQ(e.buttons, w.buttons) << "event " << i;
        EXPECT_EQ(e.wheel, w.wheel) << "event " << i;
        EXPECT_EQ(e.inside, w.inside) << "event " << i;
        EXPECT_EQ(MouseInside(), w.inside) << "event " << i;
    }
}

TEST(MouseQueue, PointerMovesMergeOnlyIntoMoves) {
    // This test has no fixture, so it clears the queue itself, here and at the end.
    ResetInput();
    MouseReset();
    PushMouse(10, 10, 0);
    PushMouseWheel(1);
    // The wheel event keeps this move apart from the one at 10, but the next move replaces it,
    // leaving a single event at 25. In the same way 30 and 40 merge after the leave event, and the
    // press keeps 50 separate. Nine pushes thus leave seven events.
    PushMouseMotion(20, 20, 0);
    PushMouseMotion(25, 25, 0);
    PushPointerInside(false);
    PushMouseMotion(30, 30, 0, 0, false);
    PushMouseMotion(40, 40, 0, 0, false);
    PushMouse(40, 40, MOUSE_LEFT, 0, false);
    PushMouseMotion(50, 50, MOUSE_LEFT, 0, false);
    struct Want {
        InputEventType type;
        int16_t x;
    } want[] = {{EVENT_POINTER_MOTION, 10}, {EVENT_WHEEL, 10},          {EVENT_POINTER_MOTION, 25},
                {EVENT_WINDOW_LEAVE, 25},   {EVENT_POINTER_MOTION, 40}, {EVENT_BUTTON_DOWN, 40},
                {EVENT_POINTER_MOTION, 50}};
    ASSERT_EQ(PendingInputEvents(), int(std::size(want)));
    for (size_t i = 0; i < std::size(want); i++) {
        InputEvent e = TakeEvent();
        EXPECT_EQ(e.type, want[i].type) << "event " << i;
        EXPECT_EQ(e.x, want[i].x) << "event " << i;
    }
    EXPECT_FALSE(MouseInside());
    ResetInput();
}

TEST_F(Script, IdleLinesAnswerPollsWithoutAKey) {
    Use("idle 3\nkey a\n");
    int polls = 0;
    // The idle line answers three polls with no; the fourth finds the key.
    while (!KeyWaiting())
        polls++;
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(ReadKey(), 0x1E61);
}

TEST_F(Script, ScreenshotIsTakenWhenTheProgramAsksForInput) {
    std::string shot = dir + "/shot.png";
    Use("screenshot " + shot + "\nkey a\n");
    GrSetFillColour(12);
    GrBar(10, 20, 30, 40);
    uint8_t lilac[3] = {40, 20, 60};
    // The colour is changed after the bar was drawn, so the picture must use the registers as they
    // are when it is taken. That happens inside the ReadKey below, before the key is handed over.
    GrLoadColourRegisters(12, 1, lilac);
    EXPECT_EQ(ReadKey(), 0x1E61);
    RgbImage image;
    ASSERT_TRUE(ReadPng(shot, &image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // Six-bit register values are widened to eight bits by repeating their top bits: 40 becomes
    // 160 + 2 = 162 and 60 becomes 240 + 3 = 243.
    EXPECT_EQ(image.At(10, 20, 0), 40 << 2 | 40 >> 4);
    EXPECT_EQ(image.At(30, 40, 2), 60 << 2 | 60 >> 4);
    EXPECT_EQ(image.At(31, 40, 2), 0);
}

TEST_F(Script, ScreenshotWaitsUntilTheProgramWaits) {
    // A chooser looks for a key before it draws its preview, then waits for a key; an editor
    // pass looks for a key once per pass. The picture must show what was drawn after the look.
    struct Case {
        const char* program;
        bool secondLook; // a second look instead of a wait
    } cases[] = {{"chooser", false}, {"editor loop", true}};
    for (const Case& c : cases) {
        SetUp();
        std::string shot = dir + "/shot.png";
        Use("key b\nscreenshot " + shot + "\nkey a\n");
        EXPECT_EQ(ReadKey(), 0x3062);
        // The screenshot line is next, so this look finds no key yet and leaves time to draw.
        EXPECT_FALSE(KeyWaiting()) << c.program;
        GrSetFillColour(9);
        GrBar(0, 0, 5, 5);
        // Here the second look takes the picture and then finds the key; in the other case ReadKey
        // does both.
        if (c.secondLook) {
            EXPECT_TRUE(KeyWaiting()) << c.program;
        }
        EXPECT_EQ(ReadKey(), 0x1E61) << c.program;
        RgbImage image;
        ASSERT_TRUE(ReadPng(shot, &image)) << c.program;
        EXPECT_EQ(image.At(5, 5, 2), 255) << c.program << ": the preview is in the picture";
        // Ends the script and the display before the next round sets them up again.
        TearDown();
    }
}

TEST_F(Script, UsedUpScriptStopsWithItsName) {
    Use("key a\n");
    EXPECT_EQ(ReadKey(), 0x1E61);
    // The path is left open in the pattern because the temporary folder differs from run to run.
    EXPECT_EXIT(ReadKey(), ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS),
                "input script \".*input.txt\" used up while the program waits for input");
}

TEST_F(Script, BadLinesStopWithTheLineNumber) {
    // Line numbers start at 1, and a good line before the bad one is still carried out. The exit
    // status is the same as for a used-up script, so only the message tells the two apart.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"key a\nkey nosuchkey\n", "line 2: unknown key \"nosuchkey\""},
        {"jump 3\n", "line 1: unknown command \"jump\""},
        {"mouse 3\n", "line 1: mouse needs x and y"},
        {"wheel sideways\n", "line 1: wheel needs up or down"},
        {"wheel up 0\n", "line 1: wheel needs a count"},
        {"screenshot /no/such/dir/x.png\n", "line 1: cannot write"},
    };
    for (const Case& c : cases) {
        // Choosing the script must not stop the process: the bad line is met only when the child
        // process asks for a key.
        Use(c.text);
        EXPECT_EXIT(
            {
                for (;;)
                    ReadKey();
            },
            ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS), c.message)
            << c.text;
    }
}
