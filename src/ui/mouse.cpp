// The mouse: presence, the show/hide counter, position and buttons, over the platform's driver.
#include "ui/mouse.h"

#include "platform/input.h"
#include "ui/graphics.h"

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

void ReadMouse(int16_t* x, int16_t* y, int16_t* buttons) {
    MouseRead(x, y, buttons);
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

int16_t WheelSteps() {
    return MouseWheel();
}

void WaitForButtonsUp() {
    if (!mouseAvailable) return;
    int16_t buttons = 0;
    ReadMouse(&view.pointerX, &view.pointerY, &buttons);
    while (buttons != 0 && !KeyWaiting())
        ReadMouse(&view.pointerX, &view.pointerY, &buttons);
}
