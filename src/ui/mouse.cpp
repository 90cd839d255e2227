// The mouse: presence, the show/hide counter, position and buttons, over the platform's driver.
#include "ui/mouse.h"

#include "platform/input.h"
#include "ui/graphics.h"

// Passes mouse calls on to the platform's driver and sorts pointer events from keys for loops that
// follow the pointer. DetectMouse has to run first, because mouseAvailable decides whether the
// pointer is hidden, how a key is looked for and whether there is a release to wait for. Keys and
// pointer events come from one queue, so an event is looked at before it is taken.
int16_t mouseAvailable = 0;

void DetectMouse() {
    mouseAvailable = MouseReset() ? 1 : 0;
}

// Both are harmless without a mouse: the platform driver then ignores them.
void ShowMouse() {
    MouseShow();
}
void HideMouse() {
    MouseHide();
}

void HidePointer() {
    if (mouseAvailable) HideMouse();
}
void ShowPointer() {
    if (mouseAvailable) ShowMouse();
}

// On false a key stays queued, so a loop must also read keys or it stalls behind that one.
bool TakePointerEvent(InputEvent* e) {
    if (!NextEvent(e) || IsKeyEvent(*e)) return false;
    *e = TakeEvent();
    return true;
}

bool KeyIsNext() {
    if (!mouseAvailable) return KeyWaiting();
    InputEvent next;
    return LookForEvent(&next) && IsKeyEvent(next);
}

void ReadMouse(int16_t* x, int16_t* y, int16_t* buttons) {
    MouseRead(x, y, buttons);
}

namespace {

int16_t* pointerPlaceX = nullptr;
int16_t* pointerPlaceY = nullptr;

} // namespace

// The pointers are kept and written at later readings, so the variables must live until others, or
// null, are set.
void SetPointerPlaces(int16_t* x, int16_t* y) {
    pointerPlaceX = x;
    pointerPlaceY = y;
}

void ReadMouseToPointer(int16_t* x, int16_t* y, int16_t* buttons) {
    int16_t readX = 0, readY = 0;
    ReadMouse(&readX, &readY, buttons);
    if (x) *x = readX;
    if (y) *y = readY;
    if (pointerPlaceX) *pointerPlaceX = readX;
    if (pointerPlaceY) *pointerPlaceY = readY;
}

void LastMouseState(int16_t* x, int16_t* y, int16_t* buttons) {
    MouseCurrent(x, y, buttons);
}

void PlaceMouse(int16_t x, int16_t y) {
    MouseSetPosition(x, y);
}

void ConfineMouseToScreen() {
    MouseSetHorizontalLimits(0, graphics.screenMaxX);
    MouseSetVerticalLimits(0, graphics.screenMaxY);
}

bool PointerInWindow() {
    return MouseInside();
}

// A waiting key also ends the wait, perhaps with a button still held; the key is left unread.
void WaitForButtonsUp() {
    if (!mouseAvailable) return;
    int16_t buttons = 0;
    ReadMouseToPointer(nullptr, nullptr, &buttons);
    while (buttons != 0 && !KeyIsNext())
        ReadMouseToPointer(nullptr, nullptr, &buttons);
}
