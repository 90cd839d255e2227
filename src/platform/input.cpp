// The input queue behind the keyboard and mouse services, and the mouse driver's state.
#include "platform/input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/script.h"

namespace {

struct InputEvent {
    bool isKey;
    uint16_t code;
    uint16_t shift;
    int16_t x, y, buttons;
    bool inside = true; // the pointer is over the window
    int16_t wheel = 0;  // wheel steps, away from the user positive
};

struct Mouse {
    bool installed = true;
    bool wasReset = false;
    int16_t x = 0, y = 0, buttons = 0;
    int16_t counter = -1;
    int16_t minX = 0, maxX = 639, minY = 0, maxY = 479;
    bool inside = true;
    int16_t wheel = 0; // the steps that came with the last reading
};

std::deque<InputEvent> queue;
Mouse mouse;
uint16_t shiftFlags = 0;
bool scrollLock = false;
bool mouseReadSinceKeyPoll = false;
int idlePolls = 0;

// Keyboard polls in a row that found nothing, with nothing more to come, before the program is
// taken to wait for input that will never arrive.
constexpr int kIdlePollLimit = 200;

uint16_t WithLocks(uint16_t flags) {
    return scrollLock ? uint16_t(flags | SHIFT_SCROLL_LOCK) : uint16_t(flags & ~SHIFT_SCROLL_LOCK);
}

void ApplyMouse(const InputEvent& e) {
    mouse.x = std::clamp(e.x, mouse.minX, mouse.maxX);
    mouse.y = std::clamp(e.y, mouse.minY, mouse.maxY);
    mouse.buttons = e.buttons;
    mouse.inside = e.inside;
    mouse.wheel = e.wheel;
    shiftFlags = e.shift;
}

// A mouse event where the pointer was last: at the end of the queue, else as the mouse stands.
InputEvent LastMouseEvent() {
    for (auto e = queue.rbegin(); e != queue.rend(); ++e)
        if (!e->isKey) return *e;
    return {false, 0, shiftFlags, mouse.x, mouse.y, mouse.buttons, mouse.inside, 0};
}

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

} // namespace

void InputExhausted(const char* why) {
    fflush(stdout);
    fprintf(stderr, "\nmav2: %s\n", why);
    exit(INPUT_EXHAUSTED_STATUS);
}

namespace {

// A look at the keyboard. `settled`: the program has drawn what it meant to, so with nothing
// waiting the screen is presented and the look waits a little for the next event.
bool LookForKey(bool settled) {
    DisplayPump(0);
    // A look while still drawing comes between a pass's mouse reading and its look for a key:
    // it must not end the program's watch of the mouse, or the look after it would take a
    // pointer move (or a whole click) that the program never reads.
    bool watched = mouseReadSinceKeyPoll;
    if (settled) mouseReadSinceKeyPoll = false;
    if (queue.empty()) FeedScript(false);
    if (ScriptIdlePoll()) return false;
    // A mouse event ahead of the keys is left for the next mouse reading, unless the program
    // did not read the mouse since its last settled look: then it is not watching it.
    while (!queue.empty() && !queue.front().isKey && !watched) {
        ApplyMouse(queue.front());
        queue.pop_front();
        if (queue.empty()) FeedScript(false);
    }
    if (!queue.empty()) {
        idlePolls = 0;
        if (queue.front().isKey) return true;
        // A pointer move waiting for the next mouse reading: show what is drawn so far, or a
        // mouse that keeps moving would hold the picture back.
        if (settled) DisplayPresent();
        return false;
    }
    if (NothingMoreToCome()) {
        if (++idlePolls > kIdlePollLimit) StopWaiting();
    } else if (settled && !DisplayIsHeadless()) {
        DisplayPump(10); // an idle editor should not keep a core busy
        return !queue.empty() && queue.front().isKey;
    }
    return false;
}

} // namespace

bool KeyWaiting() {
    return LookForKey(true);
}

bool KeyTypedAhead() {
    return LookForKey(false);
}

uint16_t ReadKey() {
    for (;;) {
        DisplayPump(0);
        while (ScriptIdlePoll()) {
        }
        if (queue.empty()) FeedScript(true);
        while (!queue.empty() && !queue.front().isKey) {
            ApplyMouse(queue.front());
            queue.pop_front();
            if (queue.empty()) FeedScript(true);
        }
        if (!queue.empty()) {
            InputEvent e = queue.front();
            queue.pop_front();
            shiftFlags = e.shift;
            idlePolls = 0;
            return e.code;
        }
        if (NothingMoreToCome()) StopWaiting();
        DisplayPump(10);
    }
}

uint16_t ShiftFlags() {
    return shiftFlags;
}

uint16_t CharKeyCode(char c) {
    static const char* const rows[] = {// scan code 0x02.. and its shifted characters
                                       "1234567890-=", "!@#$%^&*()_+",
                                       // 0x10..
                                       "qwertyuiop[]", "QWERTYUIOP{}",
                                       // 0x1E..
                                       "asdfghjkl;'`", "ASDFGHJKL:\"~",
                                       // 0x2C..
                                       "zxcvbnm,./", "ZXCVBNM<>?"};
    static const uint8_t firstScan[] = {0x02, 0x10, 0x1E, 0x2C};
    unsigned char u = static_cast<unsigned char>(c);
    switch (u) {
    case '\r':
    case '\n':
        return KEY_ENTER;
    case '\t':
        return KEY_TAB;
    case '\b':
        return KEY_BACKSPACE;
    case 27:
        return KEY_ESC;
    case ' ':
        return KEY_SPACE;
    case '\\':
        return 0x2B5C;
    case '|':
        return 0x2B7C;
    default:
        break;
    }
    for (int r = 0; r < 8; r++)
        for (int i = 0; rows[r][i]; i++)
            if (rows[r][i] == c) return uint16_t((firstScan[r / 2] + i) << 8 | u);
    if (u >= 128) return u; // typed by its number: no scan code
    if (u >= 1 && u <= 26) return uint16_t(CharKeyCode(char('a' + u - 1)) & 0xFF00) | u;
    return 0;
}

uint16_t AltKeyCode(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    if (c >= 'A' && c <= 'Z') return CharKeyCode(char(c + 32)) & 0xFF00;
    if (c >= '1' && c <= '9') return uint16_t((0x78 + c - '1') << 8);
    if (c == '0') return 0x8100;
    return 0;
}

bool MouseReset() {
    if (!mouse.installed) return false;
    mouse.wasReset = true;
    mouse.counter = -1;
    mouse.buttons = 0;
    int16_t maxX = GrActive() ? GrMaxX() : 639, maxY = GrActive() ? GrMaxY() : 479;
    mouse.minX = 0, mouse.maxX = maxX, mouse.minY = 0, mouse.maxY = maxY;
    mouse.x = int16_t((maxX + 1) / 2);
    mouse.y = int16_t((maxY + 1) / 2);
    mouse.inside = true;
    return true;
}

void MouseShow() {
    if (mouse.installed && mouse.counter < 0) mouse.counter++;
}

void MouseHide() {
    if (mouse.installed) mouse.counter--;
}

int16_t MouseCounter() {
    return mouse.counter;
}

void MouseRead(int16_t* x, int16_t* y, int16_t* buttons) {
    DisplayPump(0);
    mouseReadSinceKeyPoll = true;
    mouse.wheel = 0;
    if (!queue.empty() && !queue.front().isKey) {
        ApplyMouse(queue.front());
        queue.pop_front();
    }
    if (x) *x = mouse.x;
    if (y) *y = mouse.y;
    if (buttons) *buttons = mouse.buttons;
}

void MouseSetPosition(int16_t x, int16_t y) {
    mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
    mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
    DisplayWarpPointer(mouse.x, mouse.y);
}

void MouseSetHorizontalLimits(int16_t minX, int16_t maxX) {
    mouse.minX = std::min(minX, maxX);
    mouse.maxX = std::max(minX, maxX);
    mouse.x = std::clamp(mouse.x, mouse.minX, mouse.maxX);
}

void MouseSetVerticalLimits(int16_t minY, int16_t maxY) {
    mouse.minY = std::min(minY, maxY);
    mouse.maxY = std::max(minY, maxY);
    mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
}

void MouseCurrent(int16_t* x, int16_t* y, int16_t* buttons) {
    *x = mouse.x, *y = mouse.y, *buttons = mouse.buttons;
}

bool MouseInside() {
    return mouse.inside;
}

int16_t MouseWheel() {
    return mouse.wheel;
}

bool MousePointerVisible() {
    return mouse.installed && mouse.wasReset && mouse.counter == 0;
}

// Each event keeps the Scroll Lock state of the moment it was queued, as it keeps Shift.
void PushKey(uint16_t code, uint16_t flags) {
    queue.push_back({true, code, WithLocks(flags), 0, 0, 0});
}

void PushText(const char* text) {
    for (; *text; text++)
        PushKey(CharKeyCode(*text));
}

void PushMouse(int16_t x, int16_t y, int16_t buttons, uint16_t flags, bool inside) {
    queue.push_back({false, 0, WithLocks(flags), x, y, buttons, inside, 0});
}

void PushMouseMotion(int16_t x, int16_t y, int16_t buttons, uint16_t flags, bool inside) {
    InputEvent* last = queue.empty() ? nullptr : &queue.back();
    if (last && !last->isKey && last->buttons == buttons && last->inside == inside &&
        last->wheel == 0) {
        last->x = x, last->y = y, last->shift = WithLocks(flags);
        return;
    }
    PushMouse(x, y, buttons, flags, inside);
}

void PushMouseWheel(int16_t steps) {
    InputEvent e = LastMouseEvent();
    e.shift = WithLocks(e.shift);
    // One event a step, so that each reading of the mouse takes one zoom step.
    for (int16_t n = steps > 0 ? steps : int16_t(-steps); n > 0; n--) {
        e.wheel = steps > 0 ? 1 : -1;
        queue.push_back(e);
    }
}

void PushPointerInside(bool inside) {
    InputEvent e = LastMouseEvent();
    e.inside = inside;
    queue.push_back(e);
}

void PushWindowClose() {
    PushKey(KEY_ESC, 0);
}

void SetScrollLock(bool on) {
    scrollLock = on;
    shiftFlags = WithLocks(shiftFlags);
}

void SetMouseInstalled(bool installed) {
    mouse.installed = installed;
}

int PendingInputEvents() {
    return int(queue.size());
}

void ResetInput() {
    queue.clear();
    bool installed = mouse.installed;
    mouse = Mouse{};
    mouse.installed = installed;
    shiftFlags = 0;
    scrollLock = false;
    mouseReadSinceKeyPoll = false;
    idlePolls = 0;
}
