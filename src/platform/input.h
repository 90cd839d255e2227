// Keyboard and mouse services of the machine, over one ordered queue of input events.
#pragma once
#include <cstdint>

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

// Keyboard service. KeyWaiting pumps window events and, when no key is waiting, presents the
// screen and waits a few milliseconds for an event; it never blocks for long. KeyTypedAhead is
// the same look for a program still drawing: it neither presents nor waits, and it leaves a
// pointer move for the mouse reading of a program that reads the mouse. ReadKey waits for a key.
// ShiftFlags is the shift state that came with the last event.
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
// Applies the next queued mouse event, if one is at the front of the queue, and reports the state.
void MouseRead(int16_t* x, int16_t* y, int16_t* buttons);
void MouseSetPosition(int16_t x, int16_t y);
void MouseSetHorizontalLimits(int16_t minX, int16_t maxX);
void MouseSetVerticalLimits(int16_t minY, int16_t maxY);
bool MousePointerVisible(); // installed, reset and counter at 0
// The state as it stands, without taking an event from the queue (for drawing the pointer).
void MouseCurrent(int16_t* x, int16_t* y, int16_t* buttons);
// Whether the pointer is over the window (a DOS screen always had it); when it leaves, the
// position stays where it was last.
bool MouseInside();
// Wheel steps that came with the last MouseRead: 1 away from the user, -1 towards, 0 none.
int16_t MouseWheel();

// Queue hooks, used by the display back-ends, the input script and tests.
void PushKey(uint16_t code, uint16_t shiftFlags = 0);
void PushText(const char* text); // each character as CharKeyCode, no shift flags
void PushMouse(int16_t x, int16_t y, int16_t buttons, uint16_t shiftFlags = 0,
               bool inside = true);
// A pointer move: merged into a plain mouse event at the end of the queue with the same buttons.
void PushMouseMotion(int16_t x, int16_t y, int16_t buttons, uint16_t shiftFlags = 0,
                     bool inside = true);
// Wheel steps (positive away from the user) and the pointer leaving or entering the window, both
// where the pointer was last.
void PushMouseWheel(int16_t steps);
void PushPointerInside(bool inside);
// Answers a closed window like Esc at whatever prompt is open.
void PushWindowClose();
void SetScrollLock(bool on); // toggled state, added to every later event's flags
void SetMouseInstalled(bool installed);
int PendingInputEvents();
// Empties the queue and forgets the mouse and shift state (the mouse stays installed or not).
void ResetInput();
// Stops the program as described at INPUT_EXHAUSTED_STATUS.
[[noreturn]] void InputExhausted(const char* why);
