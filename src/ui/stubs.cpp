// Placeholders until the graphics layer, the mouse and the dialogs land.
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

GraphicsState graphics;
MapView view;
int16_t mouseAvailable = 0;

void EnterGraphics() {}
void LeaveGraphics() {}
int16_t EnterPictureMode() { return 0; }
int16_t LeavePictureMode() { return 0; }
void ClearGraphicsScreen() {}
void SetDrawColour(int16_t) {}
int16_t PaletteIndexOf(int16_t colour) { return colour; }
void LoadGamePalette(int16_t) {}
int16_t ToScreenX(int16_t x) { return x; }
int16_t ToScreenY(int16_t y) { return y; }
int16_t ToMapX(int16_t x) { return x; }
int16_t ToMapY(int16_t y) { return y; }
void SetXorMode(bool) {}
void SetThickLines(bool) {}
void MapLine(int16_t, int16_t, int16_t, int16_t) {}
void MapCircle(int16_t, int16_t, int16_t) {}
void MapVector(int16_t, int16_t, int16_t, int16_t) {}
void MapArrow(int16_t, int16_t, uint16_t) {}
void ScreenLine(int16_t, int16_t, int16_t, int16_t) {}
void ScreenBar(int16_t, int16_t, int16_t, int16_t) {}
void RaisedBox(int16_t, int16_t, int16_t, int16_t) {}
void SunkenBox(int16_t, int16_t, int16_t, int16_t) {}
void ProgressMeter(int16_t, int16_t, int16_t, int16_t, float) {}
void ScreenText(int16_t, int16_t, const char*, ...) {}
void PointerMark(int16_t) {}
uint16_t AngleOfVector(int16_t, int16_t) { return 0; }
int32_t LengthOfVector(int16_t, int16_t) { return 0; }
void RotateScalePoint(int16_t*, int16_t*, double, double) {}

void DetectMouse() {}
void ShowMouse() {}
void HideMouse() {}
void ReadMouse(int16_t*, int16_t*, int16_t*) {}
void PlaceMouse(int16_t, int16_t) {}
void ConfineMouseToScreen() {}

int16_t RunMenu(int16_t, int16_t, const char*, int16_t, const char*, const char* const*,
                const int16_t*) { return 0; }
int16_t NumberedMenu(int16_t, int16_t, const char*, ...) { return 0; }
int16_t PullDownMenu(int16_t, int16_t, ...) { return 0; }
uint16_t NumberField(int16_t, int16_t, int16_t*, int16_t, int16_t) { return 0; }
int16_t AskNumberInRange(int16_t, int16_t, int16_t, int16_t, int16_t) { return -32767; }
void NameChooser(int16_t, int16_t, const char*, int16_t, const char* const*, int16_t, char* name,
                 int16_t, int16_t, PreviewCallback) { name[0] = 0; }
void ChooseFromNames(int16_t, int16_t, const char*, int16_t, const char* const*, char* name) {
    name[0] = 0;
}
void AskFileName(int16_t, int16_t, const char*, int16_t, char* name) { name[0] = 0; }
int16_t ConfirmBox(int16_t, int16_t, const char*, const char*) { return 0; }
void NoticeBox(int16_t, int16_t, const char*, const char*) {}
void StatusBox(int16_t, int16_t, const char*, ...) {}
void NotYetBox() {}
