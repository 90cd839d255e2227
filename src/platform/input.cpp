// Key codes of the US keyboard and the mouse driver's state, over the input queue (events.cpp).
#include "platform/input.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/kernel.h"

namespace {

// One shared state behind the mouse calls: MouseFollowEvent, MouseSetPosition and MouseReset move
// the pointer, the limit calls narrow its range, and the readers copy it out. The position stays
// within the inclusive limits, because whatever changes either one clamps or recentres it.
struct Mouse {
    bool installed = true;
    bool wasReset = false;
    int16_t x = 0, y = 0, buttons = 0;
    int16_t counter = -1;
    int16_t minX = 0, maxX = 639, minY = 0, maxY = 479;
    bool inside = true;
};

Mouse mouse;

} // namespace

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
    // Plain char may be signed; without the cast, codes from 128 up would be negative in the tests
    // below.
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
    // Rows come in pairs, plain then shifted, that share one entry of firstScan. 'A' is found at
    // row 5, index 0, so its code is 0x1E41; 's' at row 4, index 1 gives 0x1F73.
    for (int r = 0; r < 8; r++)
        for (int i = 0; rows[r][i]; i++)
            if (rows[r][i] == c) return uint16_t((firstScan[r / 2] + i) << 8 | u);
    if (u >= 128) return u; // typed by its number: no scan code
    // A control character borrows the scan code of its letter: 19 looks up 's' (0x1F73) and gives
    // 0x1F13, which is KEY_CTRL_S. Codes 8, 9, 10 and 13 were answered by the switch.
    if (u >= 1 && u <= 26) return uint16_t(CharKeyCode(char('a' + u - 1)) & 0xFF00) | u;
    return 0;
}

uint16_t AltKeyCode(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    // The letter's own code without its character: 'A' and 'a' both give 0x1E00.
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
    // Hides nest: after two hides from 0 it takes two shows to bring the pointer back.
    if (mouse.installed && mouse.counter < 0) mouse.counter++;
}

void MouseHide() {
    if (mouse.installed) mouse.counter--;
}

int16_t MouseCounter() {
    return mouse.counter;
}

void MouseRead(int16_t* x, int16_t* y, int16_t* buttons) {
    InputEvent next;
    // A key is left in the queue for the keyboard calls.
    if (NextEvent(&next) && !IsKeyEvent(next)) TakeEvent();
    if (x) *x = mouse.x;
    if (y) *y = mouse.y;
    if (buttons) *buttons = mouse.buttons;
}

void MouseFollowEvent(const InputEvent& e) {
    mouse.x = std::clamp(e.x, mouse.minX, mouse.maxX);
    mouse.y = std::clamp(e.y, mouse.minY, mouse.maxY);
    mouse.buttons = e.buttons;
    mouse.inside = e.inside;
}

void MouseSetPosition(int16_t x, int16_t y) {
    mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
    mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
    DisplayWarpPointer(mouse.x, mouse.y);
}

void MouseSetHorizontalLimits(int16_t minX, int16_t maxX) {
    // Swapped limits are put in order, since std::clamp requires the low bound not to exceed the
    // high one.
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

bool MousePointerVisible() {
    return mouse.installed && mouse.wasReset && mouse.counter == 0;
}

void SetMouseInstalled(bool installed) {
    mouse.installed = installed;
}

void ResetInput() {
    ClearEventQueue();
    // wasReset goes back to false, so the pointer stays invisible until the next MouseReset.
    bool installed = mouse.installed;
    mouse = Mouse{};
    mouse.installed = installed;
}
