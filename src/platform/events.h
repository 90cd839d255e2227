// The input queue: every key, character, pointer and window event in the order it happened.
//
// The display back-ends (sdl) and the input script (MAV2_INPUT) put events in; whichever loop runs
// (the editor, a menu, a dialog) takes them out, once each and in order. A loop that follows the
// pointer takes every event itself (TakeEvent); a loop that waits for keys only takes the other
// events on its way to the next key (KeyWaiting, ReadKey in input.h). Taking a pointer event
// updates the mouse state of input.h, so the pointer is where the last event taken left it.
//
//     InputEvent e;
//     if (NextEvent(&e) && !IsKeyEvent(e)) FollowPointer(TakeEvent());   // top of a pass
//     ...draw...
//     if (LookForEvent(&e) && IsKeyEvent(e)) CarryOut(TakeEvent().key);  // end of a pass
#pragma once
#include <cstdint>

enum InputEventType : uint8_t {
    EVENT_KEY,            // a key that types no character, or one with Alt or Ctrl: `key`
    EVENT_TEXT,           // a typed character: `key` is its code as the US keyboard types it
    EVENT_POINTER_MOTION, // the pointer moved to (x, y)
    EVENT_BUTTON_DOWN,    // `button` went down at (x, y)
    EVENT_BUTTON_UP,      // `button` went up at (x, y)
    EVENT_WHEEL,          // `wheel` steps at (x, y): 1 away from the user, -1 towards
    EVENT_WINDOW_ENTER,   // the pointer came over the window at (x, y)
    EVENT_WINDOW_LEAVE,   // the pointer left the window; (x, y) is where it was last
    EVENT_WINDOW_RESIZE,  // the window's inside is now width x height window pixels
    EVENT_WINDOW_CLOSE,   // the user closed the window: answered as `key` (Esc) is
};

struct InputEvent {
    InputEventType type = EVENT_KEY;
    uint16_t key = 0;     // BIOS code (scan code << 8 | character): keys, text, window close
    uint16_t shift = 0;   // the BIOS shift-flags word as it was at the event, Scroll Lock included
    int16_t x = 0, y = 0; // the pointer, in framebuffer pixels (every pointer and window event)
    int16_t button = 0;   // BUTTON_DOWN, BUTTON_UP: the buttons that changed (bit set)
    int16_t clicks = 1;   // BUTTON_DOWN: 2 for the second press of a double click
    int16_t buttons = 0;  // the buttons held after the event (bit set: 1 left, 2 right, 4 middle)
    int16_t wheel = 0;    // WHEEL: steps, positive away from the user
    bool inside = true;   // the pointer is over the window after the event
    int16_t width = 0, height = 0; // WINDOW_RESIZE
};

// Keys, typed characters and the closed window (which answers as Esc) stand for a key; every
// other event is the pointer's or the window's.
inline bool IsKeyEvent(const InputEvent& e) {
    return e.type == EVENT_KEY || e.type == EVENT_TEXT || e.type == EVENT_WINDOW_CLOSE;
}

// The event at the front of the queue, without taking it, after handling the window's events;
// false when none is queued. Not a look for input: the script is not read.
bool NextEvent(InputEvent* next);
// A look for input by a loop that has drawn what it meant to: handles the window's events, reads
// the input script when nothing is queued, and with still nothing queued presents the picture and
// waits a few milliseconds for an event (never long). The event at the front, not taken; false
// when none. A look with nothing to come in a headless run or a used-up script counts towards
// stopping the program (INPUT_EXHAUSTED_STATUS in input.h).
bool LookForEvent(InputEvent* next);
// Takes the event at the front (there must be one); a pointer event moves the mouse state, and
// every event sets the shift state (ShiftFlags in input.h).
InputEvent TakeEvent();

// Queues an event. The back-ends and the script use it, and tests.
void PushEvent(const InputEvent& e);
int PendingInputEvents();
// Empties the queue and forgets the shift state (ResetInput in input.h forgets the mouse too).
void ClearEventQueue();
