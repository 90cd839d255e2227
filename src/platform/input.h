// Keyboard and mouse services of the machine, over the input queue of events.h.
#pragma once
#include <cstdint>

#include "platform/events.h"

// BIOS key codes: scan code in the high byte, character in the low byte.
constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_BACKSPACE = 0x0E08;
constexpr uint16_t KEY_TAB = 0x0F09;
constexpr uint16_t KEY_SHIFT_TAB = 0x0F00;
constexpr uint16_t KEY_SPACE = 0x3920;
constexpr uint16_t KEY_F1 = 0x3B00; // F2..F10 follow: KEY_F1 + 0x100 * (n - 1)
constexpr uint16_t KEY_F2 = 0x3C00;
constexpr uint16_t KEY_F3 = 0x3D00;
constexpr uint16_t KEY_F4 = 0x3E00;
constexpr uint16_t KEY_F5 = 0x3F00;
constexpr uint16_t KEY_F6 = 0x4000;
constexpr uint16_t KEY_F7 = 0x4100;
constexpr uint16_t KEY_F8 = 0x4200;
constexpr uint16_t KEY_F9 = 0x4300;
constexpr uint16_t KEY_F10 = 0x4400;
constexpr uint16_t KEY_HOME = 0x4700;
constexpr uint16_t KEY_UP = 0x4800;
constexpr uint16_t KEY_PGUP = 0x4900;
constexpr uint16_t KEY_LEFT = 0x4B00;
constexpr uint16_t KEY_RIGHT = 0x4D00;
constexpr uint16_t KEY_END = 0x4F00;
constexpr uint16_t KEY_DOWN = 0x5000;
constexpr uint16_t KEY_PGDN = 0x5100;
constexpr uint16_t KEY_INS = 0x5200;
constexpr uint16_t KEY_DEL = 0x5300;
// Ctrl with a letter: the letter's scan code and its control character.
constexpr uint16_t KEY_CTRL_B = 0x3002;
constexpr uint16_t KEY_CTRL_S = 0x1F13;
constexpr uint16_t KEY_CTRL_Y = 0x1519;
constexpr uint16_t KEY_CTRL_Z = 0x2C1A;

// BIOS shift-flags word.
constexpr uint16_t SHIFT_RIGHT = 0x0001;
constexpr uint16_t SHIFT_LEFT = 0x0002;
constexpr uint16_t SHIFT_CTRL = 0x0004;
constexpr uint16_t SHIFT_ALT = 0x0008;
constexpr uint16_t SHIFT_SCROLL_LOCK = 0x0010;

// Mouse button bits.
constexpr int16_t MOUSE_LEFT = 1;
constexpr int16_t MOUSE_RIGHT = 2;
constexpr int16_t MOUSE_MIDDLE = 4;

// The program stops with this status when its scripted or pushed input is used up while it waits
// for input, so that no test can hang.
constexpr int INPUT_EXHAUSTED_STATUS = 3;

// Keyboard service, for loops that wait for keys only: the pointer and window events ahead of
// the next key are taken on the way (the mouse state follows them). KeyWaiting is a look for
// input as LookForEvent (events.h) is. KeyTypedAhead is the look of a program still drawing: it
// neither presents nor waits nor takes anything, and tells whether the next event is a key.
// ReadKey waits for a key and takes it. ShiftFlags is the shift state of the last event taken.
bool KeyWaiting();
bool KeyTypedAhead();
uint16_t ReadKey();
uint16_t ShiftFlags();

// Code of a character as the US keyboard types it (scan code and character), 0 if none.
uint16_t CharKeyCode(char c);
// Code of Alt with a letter or digit (scan code, character 0), 0 if none.
uint16_t AltKeyCode(char c);

// Mouse driver service. Positions are framebuffer pixels. The show/hide counter starts at -1
// after a reset and the pointer is visible while it is 0; showing never raises it above 0.
bool MouseReset(); // true when a mouse is installed
void MouseShow();
void MouseHide();
int16_t MouseCounter();
// Takes the next event when it is the pointer's or the window's (the top of a loop that follows
// the pointer), and reports the mouse state. Any place may be null.
void MouseRead(int16_t* x, int16_t* y, int16_t* buttons);
void MouseSetPosition(int16_t x, int16_t y);
void MouseSetHorizontalLimits(int16_t minX, int16_t maxX);
void MouseSetVerticalLimits(int16_t minY, int16_t maxY);
bool MousePointerVisible(); // installed, reset and counter at 0
// The state as the events taken so far left it, without taking one.
void MouseCurrent(int16_t* x, int16_t* y, int16_t* buttons);
// Whether the pointer is over the window (a DOS screen always had it); when it leaves, the
// position stays where it was last.
bool MouseInside();
// Moves the mouse state as a pointer or window event taken from the queue does (events.cpp).
void MouseFollowEvent(const InputEvent& e);

// Producers of events for the back-ends, the input script and tests (PushEvent in events.h). The
// pointer events start from where the events queued before them leave the pointer.
void PushKey(uint16_t code, uint16_t shiftFlags = 0);
void PushText(const char* text, uint16_t shiftFlags = 0); // typed characters (CharKeyCode)
// The pointer at (x, y) with these buttons held: one event, a button event when the buttons
// change (down when any went down), else a motion.
void PushMouse(int16_t x, int16_t y, int16_t buttons, uint16_t shiftFlags = 0, bool inside = true,
               int16_t clicks = 1);
// Two clicks of the left button at (x, y) that make a double click.
void PushDoubleClick(int16_t x, int16_t y, uint16_t shiftFlags = 0);
// A pointer move: merged into a motion event at the end of the queue with the same buttons.
void PushMouseMotion(int16_t x, int16_t y, int16_t buttons, uint16_t shiftFlags = 0,
                     bool inside = true);
// Wheel steps (positive away from the user, one event a step) and the pointer leaving or
// entering the window, both where the pointer was last.
void PushMouseWheel(int16_t steps);
void PushPointerInside(bool inside);
// The window closed: answered like Esc at whatever prompt is open.
void PushWindowClose();
// The window's inside changed size (window pixels).
void PushWindowResize(int16_t width, int16_t height);
void SetScrollLock(bool on); // toggled state, added to every later event's flags
void SetMouseInstalled(bool installed);
// Empties the queue and forgets the mouse and shift state (the mouse stays installed or not).
void ResetInput();
// Stops the program as described at INPUT_EXHAUSTED_STATUS.
[[noreturn]] void InputExhausted(const char* why);
