// The input queue: key codes and shift flags, the mouse driver, and stopping when input runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"

namespace {

// Feeds the input queue by hand and checks what the reading calls make of it. Events go in through
// the Push functions and come out through ReadKey, MouseRead or TakeEvent, and ShiftFlags then
// tells the shift state that came with the event last taken. Queue, mouse driver and display are
// shared by the whole process, so SetUp turns scripts off, installs the mouse and opens a fresh
// 640 x 480 screen, and TearDown puts mouse and display back.
class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        UseInputScript(nullptr);
        SetMouseInstalled(true);
        ResetDisplay();
        GrInit(GR_VGA, GR_VGA_HI, "");
    }
    void TearDown() override {
        SetMouseInstalled(true);
        ResetDisplay();
    }
};

} // namespace

TEST_F(Input, CharacterCodesFollowTheUsKeyboard) {
    // The high byte is the scan code of the key and the low byte the character. 'a' and 'A' share
    // scan code 1E and differ only in the low byte, 61 against 41, and character 1 (Ctrl+A) comes
    // from that same key as 0x1E01.
    struct Case {
        char c;
        uint16_t code;
    } cases[] = {
        {'a', 0x1E61},         {'A', 0x1E41},  {'q', 0x1071},    {'m', 0x326D},     {'z', 0x2C7A},
        {'1', 0x0231},         {'!', 0x0221},  {'0', 0x0B30},    {'-', 0x0C2D},     {'_', 0x0C5F},
        {'=', 0x0D3D},         {'+', 0x0D2B},  {'<', 0x333C},    {'>', 0x343E},     {'#', 0x0423},
        {'/', 0x352F},         {'\\', 0x2B5C}, {' ', 0x3920},    {'\r', KEY_ENTER}, {'\t', KEY_TAB},
        {'\b', KEY_BACKSPACE}, {27, KEY_ESC},  {'\x01', 0x1E01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharKeyCode(c.c), c.code) << "character " << int(c.c) << std::hex << " got 0x"
                                            << CharKeyCode(c.c) << " want 0x" << c.code;
}

TEST_F(Input, AltCodesOfTheMenuBar) {
    // With Alt the low byte is 0 and the case of the letter does not matter. Digits get codes of
    // their own: '1' is 0x7800 here, not scan code 02 as in 0x0231.
    struct Case {
        char c;
        uint16_t code;
    } cases[] = {{'F', 0x2100}, {'e', 0x1200}, {'S', 0x1F00}, {'M', 0x3200}, {'I', 0x1700},
                 {'O', 0x1800}, {'C', 0x2E00}, {'H', 0x2300}, {'1', 0x7800}, {'0', 0x8100}};
    for (const Case& c : cases)
        EXPECT_EQ(AltKeyCode(c.c), c.code) << c.c;
}

TEST_F(Input, KeysArriveInOrderWithTheirShiftFlags) {
    PushKey(KEY_F2);
    PushKey(0x2247, SHIFT_LEFT);
    PushKey(AltKeyCode('F'), SHIFT_ALT);
    // Scroll Lock is on only while the text is pushed. It is off again long before the 'x' is
    // read, so the flag seen then must have been stored with the key.
    SetScrollLock(true);
    PushText("x");
    SetScrollLock(false);
    PushKey(KEY_ESC);
    ASSERT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKey(), KEY_F2);
    EXPECT_EQ(ShiftFlags(), 0);
    EXPECT_EQ(ReadKey(), 0x2247);
    EXPECT_EQ(ShiftFlags(), SHIFT_LEFT);
    EXPECT_EQ(ReadKey(), 0x2100);
    EXPECT_EQ(ShiftFlags(), SHIFT_ALT);
    EXPECT_EQ(ReadKey(), 0x2D78);
    EXPECT_EQ(ShiftFlags(), SHIFT_SCROLL_LOCK) << "Scroll Lock as it was when the key came";
    EXPECT_EQ(ReadKey(), KEY_ESC);
    EXPECT_EQ(ShiftFlags(), 0);
    // The queue is empty by now, so this change has to show without an event to carry it.
    SetScrollLock(true);
    EXPECT_EQ(ShiftFlags(), SHIFT_SCROLL_LOCK) << "toggling shows at once";
    EXPECT_EQ(PendingInputEvents(), 0);
}

// The look of a loop that follows the pointer: is the next event a key?
static bool KeyNext() {
    // A failed look ends the test at the &&, so next is not examined unless it was filled in. The
    // event stays in the queue for the caller to take.
    InputEvent next;
    return LookForEvent(&next) && IsKeyEvent(next);
}

TEST_F(Input, PointerEventsAheadOfAKeyGoToTheNextPointerReading) {
    MouseReset();
    PushMouse(100, 50, 0);
    PushMouse(100, 50, MOUSE_LEFT, SHIFT_RIGHT);
    PushKey(CharKeyCode('m'));
    int16_t x = 0, y = 0, b = 0;
    // The editor's pass: read the pointer, then look for a key.
    MouseRead(&x, &y, &b);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(KeyNext()) << "the button press comes before the key";
    MouseRead(&x, &y, &b);
    EXPECT_EQ(b, MOUSE_LEFT);
    EXPECT_EQ(ShiftFlags(), SHIFT_RIGHT) << "a mouse event brings the shift state of its moment";
    EXPECT_TRUE(KeyNext());
    MouseRead(&x, &y, &b);
    EXPECT_EQ(b, MOUSE_LEFT) << "a key is next: the reading takes nothing";
    EXPECT_EQ(ReadKey(), CharKeyCode('m'));
}

TEST_F(Input, EventsCarryTheirTypeAndFields) {
    MouseReset();
    PushMouse(100, 50, 0);
    // PushMouse gets the full set of held buttons, and the change from the set before decides the
    // type. Here right is new, so it is a button-down event.
    PushMouse(100, 50, MOUSE_RIGHT);
    PushMouse(100, 50, MOUSE_RIGHT | MOUSE_LEFT);
    // The pointer moves from 100 to 120 and the right button is let go in one push. That gives a
    // single button-up event at the new place, with no motion event before it.
    PushMouse(120, 50, MOUSE_LEFT);
    PushMouseWheel(-1);
    PushText("a");
    PushKey(KEY_F2, SHIFT_ALT);
    PushWindowResize(800, 600);
    PushWindowClose();
    struct Want {
        InputEventType type;
        int16_t x, button, buttons, wheel;
        uint16_t key;
    } want[] = {{EVENT_POINTER_MOTION, 100, 0, 0, 0, 0},
                {EVENT_BUTTON_DOWN, 100, MOUSE_RIGHT, MOUSE_RIGHT, 0, 0},
                {EVENT_BUTTON_DOWN, 100, MOUSE_LEFT, MOUSE_RIGHT | MOUSE_LEFT, 0, 0},
                {EVENT_BUTTON_UP, 120, MOUSE_RIGHT, MOUSE_LEFT, 0, 0},
                {EVENT_WHEEL, 120, 0, MOUSE_LEFT, -1, 0},
                {EVENT_TEXT, 0, 0, 0, 0, CharKeyCode('a')},
                {EVENT_KEY, 0, 0, 0, 0, KEY_F2},
                {EVENT_WINDOW_RESIZE, 120, 0, MOUSE_LEFT, 0, 0},
                {EVENT_WINDOW_CLOSE, 120, 0, MOUSE_LEFT, 0, KEY_ESC}};
    for (size_t i = 0; i < std::size(want); i++) {
        SCOPED_TRACE(i);
        InputEvent e;
        ASSERT_TRUE(NextEvent(&e));
        // NextEvent only shows the event at the front; TakeEvent removes it, and its copy is the
        // one compared.
        e = TakeEvent();
        EXPECT_EQ(e.type, want[i].type);
        EXPECT_EQ(e.key, want[i].key);
        // Pointer fields are not compared for text and keys. Window close counts as a key event
        // because it carries KEY_ESC, yet its pointer fields are checked as well.
        if (IsKeyEvent(e) && e.type != EVENT_WINDOW_CLOSE) continue;
        EXPECT_EQ(e.x, want[i].x);
        EXPECT_EQ(e.button, want[i].button);
        EXPECT_EQ(e.buttons, want[i].buttons);
        EXPECT_EQ(e.wheel, want[i].wheel);
    }
    InputEvent none;
    EXPECT_FALSE(NextEvent(&none));
}

TEST_F(Input, KeyboardOnlyLoopsPassOverPointerEvents) {
    MouseReset();
    PushMouse(10, 10, MOUSE_RIGHT);
    PushKey(KEY_ENTER);
    // KeyWaiting looks past the mouse event in front, where LookForEvent would have stopped at it.
    EXPECT_TRUE(KeyWaiting()) << "a program that does not read the mouse still gets its keys";
    PushMouse(20, 30, 0);
    PushKey(KEY_ESC);
    EXPECT_EQ(ReadKey(), KEY_ENTER);
    EXPECT_EQ(ReadKey(), KEY_ESC) << "waiting for a key applies the mouse events on the way";
    int16_t x, y, b;
    MouseRead(&x, &y, &b);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
}

TEST_F(Input, MouseDriverCounterLimitsAndMissingPlaces) {
    ASSERT_TRUE(MouseReset());
    EXPECT_EQ(MouseCounter(), -1) << "a reset leaves the pointer hidden";
    EXPECT_FALSE(MousePointerVisible());
    MouseShow();
    EXPECT_TRUE(MousePointerVisible());
    MouseShow();
    EXPECT_EQ(MouseCounter(), 0) << "showing never raises the counter above 0";
    // The counter goes from 0 to -2, the first show brings it to -1, still hidden, and the second
    // to 0, visible.
    MouseHide();
    MouseHide();
    MouseShow();
    EXPECT_FALSE(MousePointerVisible()) << "two hides need two shows";
    MouseShow();
    EXPECT_TRUE(MousePointerVisible());

    int16_t x = -1, y = -1, b = -1;
    MouseRead(&x, &y, &b);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    EXPECT_EQ(b, 0);
    // The limits are given with the larger first and still mean 10 to 100. Position 500 therefore
    // becomes 100, and the pushed -40 further down becomes 10.
    MouseSetHorizontalLimits(100, 10);
    MouseSetVerticalLimits(0, 99);
    MouseSetPosition(500, -5);
    // Null skips a value the caller does not want, so x and y can be fetched by separate calls.
    MouseRead(&x, nullptr, nullptr);
    MouseRead(nullptr, &y, nullptr);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 0);
    PushMouse(-40, 400, 0);
    MouseRead(&x, &y, nullptr);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 99);
}

TEST_F(Input, WithoutAMouseTheDriverCallsAreHarmless) {
    SetMouseInstalled(false);
    EXPECT_FALSE(MouseReset());
    MouseShow();
    MouseHide();
    EXPECT_FALSE(MousePointerVisible());
}

TEST_F(Input, WaitingForAKeyThatNeverComesStops) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program.
    EXPECT_EXIT(ReadKey(), ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS),
                "no input left while the program waits for input");
}

TEST_F(Input, PollingWithNothingLeftStops) {
    // The endless loop leaves open how many polls are answered before the stop; only the exit can
    // end it.
    EXPECT_EXIT(
        {
            for (;;)
                KeyWaiting();
        },
        ::testing::ExitedWithCode(INPUT_EXHAUSTED_STATUS), "no input left");
}

TEST_F(Input, WindowCloseIsEsc) {
    PushWindowClose();
    EXPECT_EQ(ReadKey(), KEY_ESC);
}
