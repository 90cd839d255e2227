// The input queue and the looks for input of the program's loops.
#include "platform/events.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/script.h"

namespace {

std::deque<InputEvent> queue;
int idlePolls = 0;
uint16_t shiftFlags = 0; // of the last event taken
bool scrollLock = false;

// Looks for input in a row that found nothing, with nothing more to come, before the program is
// taken to wait for input that will never arrive.
constexpr int kIdlePollLimit = 200;

// No further input can come: a headless run without a script, or a script that is used up.
bool NothingMoreToCome() {
    if (ScriptActive()) return ScriptUsedUp();
    return DisplayIsHeadless();
}

[[noreturn]] void StopWaiting() {
    if (ScriptActive()) {
        char why[600];
        snprintf(why, sizeof why, "input script \"%s\" used up while the program waits for input",
                 ScriptFileName());
        InputExhausted(why);
    }
    InputExhausted("no input left while the program waits for input (headless display)");
}

void TakeFront() {
    const InputEvent& e = queue.front();
    if (!IsKeyEvent(e)) MouseFollowEvent(e);
    shiftFlags = e.shift;
    queue.pop_front();
}

uint16_t WithLocks(uint16_t flags) {
    return scrollLock ? uint16_t(flags | SHIFT_SCROLL_LOCK) : uint16_t(flags & ~SHIFT_SCROLL_LOCK);
}

// Where the pointer is once the events queued so far are taken.
InputEvent LastPointerState() {
    for (auto e = queue.rbegin(); e != queue.rend(); ++e)
        if (!IsKeyEvent(*e)) return *e;
    InputEvent now;
    MouseCurrent(&now.x, &now.y, &now.buttons);
    now.inside = MouseInside();
    now.shift = shiftFlags;
    return now;
}

// A pointer or window event of this type where the pointer was last.
InputEvent PointerEvent(InputEventType type) {
    InputEvent e = LastPointerState();
    e.type = type;
    e.key = 0, e.button = 0, e.wheel = 0, e.width = 0, e.height = 0;
    e.shift = WithLocks(e.shift);
    return e;
}

enum LookKind {
    LOOK_WHILE_DRAWING, // the program is still drawing: no present, no wait
    LOOK_FOR_KEYS,      // a loop that waits for keys: other events ahead of a key are taken
    LOOK_FOR_EVENTS,    // a loop that takes every event itself
};

// A look for input; the event at the front afterwards, or null.
const InputEvent* Look(LookKind kind) {
    const bool settled = kind != LOOK_WHILE_DRAWING;
    DisplayPump(0);
    if (queue.empty()) FeedScript(false);
    if (ScriptIdlePoll()) return nullptr;
    while (kind == LOOK_FOR_KEYS && !queue.empty() && !IsKeyEvent(queue.front())) {
        TakeFront();
        if (queue.empty()) FeedScript(false);
    }
    if (!queue.empty()) {
        idlePolls = 0;
        // Something waits for the next reading of the pointer: show what is drawn so far, or a
        // mouse that keeps moving would hold the picture back.
        if (settled && !IsKeyEvent(queue.front())) DisplayPresent();
        return &queue.front();
    }
    if (NothingMoreToCome()) {
        if (++idlePolls > kIdlePollLimit) StopWaiting();
    } else if (settled && !DisplayIsHeadless()) {
        DisplayPump(10); // an idle program should not keep a core busy
        if (!queue.empty()) return &queue.front();
    }
    return nullptr;
}

} // namespace

bool NextEvent(InputEvent* next) {
    DisplayPump(0);
    if (queue.empty()) return false;
    *next = queue.front();
    return true;
}

bool LookForEvent(InputEvent* next) {
    const InputEvent* e = Look(LOOK_FOR_EVENTS);
    if (e) *next = *e;
    return e != nullptr;
}

InputEvent TakeEvent() {
    InputEvent e = queue.front();
    TakeFront();
    return e;
}

bool KeyWaiting() {
    const InputEvent* e = Look(LOOK_FOR_KEYS);
    return e && IsKeyEvent(*e);
}

bool KeyTypedAhead() {
    const InputEvent* e = Look(LOOK_WHILE_DRAWING);
    return e && IsKeyEvent(*e);
}

uint16_t ReadKey() {
    for (;;) {
        DisplayPump(0);
        while (ScriptIdlePoll()) {
        }
        if (queue.empty()) FeedScript(true);
        while (!queue.empty() && !IsKeyEvent(queue.front())) {
            TakeFront();
            if (queue.empty()) FeedScript(true);
        }
        if (!queue.empty()) {
            idlePolls = 0;
            return TakeEvent().key;
        }
        if (NothingMoreToCome()) StopWaiting();
        DisplayPump(10);
    }
}

void PushEvent(const InputEvent& e) {
    queue.push_back(e);
}

int PendingInputEvents() {
    return int(queue.size());
}

void InputExhausted(const char* why) {
    fflush(stdout);
    fprintf(stderr, "\nmav2: %s\n", why);
    exit(INPUT_EXHAUSTED_STATUS);
}

uint16_t ShiftFlags() {
    return shiftFlags;
}

void SetScrollLock(bool on) {
    scrollLock = on;
    shiftFlags = WithLocks(shiftFlags);
}

// Each event keeps the Scroll Lock state of the moment it was queued, as it keeps Shift.
void PushKey(uint16_t code, uint16_t flags) {
    InputEvent e;
    e.type = EVENT_KEY;
    e.key = code;
    e.shift = WithLocks(flags);
    queue.push_back(e);
}

void PushText(const char* text, uint16_t flags) {
    for (; *text; text++) {
        InputEvent e;
        e.type = EVENT_TEXT;
        e.key = CharKeyCode(*text);
        e.shift = WithLocks(flags);
        queue.push_back(e);
    }
}

void PushMouse(int16_t x, int16_t y, int16_t buttons, uint16_t flags, bool inside, int16_t clicks) {
    const InputEvent before = LastPointerState();
    InputEvent e;
    e.x = x, e.y = y, e.buttons = buttons, e.inside = inside, e.shift = WithLocks(flags);
    const int16_t pressed = int16_t(buttons & ~before.buttons);
    const int16_t released = int16_t(before.buttons & ~buttons);
    if (pressed)
        e.type = EVENT_BUTTON_DOWN, e.button = pressed, e.clicks = clicks;
    else if (released)
        e.type = EVENT_BUTTON_UP, e.button = released;
    else if (inside != before.inside)
        e.type = inside ? EVENT_WINDOW_ENTER : EVENT_WINDOW_LEAVE;
    else
        e.type = EVENT_POINTER_MOTION;
    queue.push_back(e);
}

void PushDoubleClick(int16_t x, int16_t y, uint16_t flags) {
    const int16_t held = int16_t(LastPointerState().buttons & ~MOUSE_LEFT);
    PushMouse(x, y, held, flags);
    PushMouse(x, y, int16_t(held | MOUSE_LEFT), flags);
    PushMouse(x, y, held, flags);
    PushMouse(x, y, int16_t(held | MOUSE_LEFT), flags, true, 2);
    PushMouse(x, y, held, flags);
}

void PushMouseMotion(int16_t x, int16_t y, int16_t buttons, uint16_t flags, bool inside) {
    InputEvent* last = queue.empty() ? nullptr : &queue.back();
    if (last && last->type == EVENT_POINTER_MOTION && last->buttons == buttons &&
        last->inside == inside) {
        last->x = x, last->y = y, last->shift = WithLocks(flags);
        return;
    }
    PushMouse(x, y, buttons, flags, inside);
}

void PushMouseWheel(int16_t steps) {
    InputEvent e = PointerEvent(EVENT_WHEEL);
    // One event a step, so that each reading of the pointer takes one zoom step.
    for (int16_t n = steps > 0 ? steps : int16_t(-steps); n > 0; n--) {
        e.wheel = steps > 0 ? 1 : -1;
        queue.push_back(e);
    }
}

void PushPointerInside(bool inside) {
    InputEvent e = PointerEvent(inside ? EVENT_WINDOW_ENTER : EVENT_WINDOW_LEAVE);
    e.inside = inside;
    queue.push_back(e);
}

void PushWindowClose() {
    InputEvent e = PointerEvent(EVENT_WINDOW_CLOSE);
    e.key = KEY_ESC;
    e.shift = WithLocks(0);
    queue.push_back(e);
}

void PushWindowResize(int16_t width, int16_t height) {
    InputEvent e = PointerEvent(EVENT_WINDOW_RESIZE);
    e.width = width, e.height = height;
    queue.push_back(e);
}

void ClearEventQueue() {
    queue.clear();
    idlePolls = 0;
    shiftFlags = 0;
    scrollLock = false;
}
