// Checked writes for saving, and the progress boxes the savers draw.
#include "level/save_output.h"

#include <bit>
#include <cerrno>

#include "ui/graphics.h"
#include "ui/mouse.h"

// The first error of a save is kept in firstError, after which writes and seeks do nothing, so a
// saver can run to its end and ask SaveOutputError once. BeginSaveOutput must come first, or an
// earlier save's error would silence the new one. The progress functions draw only in graphics
// mode.
static_assert(std::endian::native == std::endian::little,
              "level records are written as they lie in memory");

namespace {
int firstError = 0;
}

void BeginSaveOutput() {
    firstError = 0;
}
int SaveOutputError() {
    return firstError;
}
void NoteSaveOutputError(int error) {
    // EIO replaces an errno of 0, which would otherwise read as success.
    if (firstError == 0) firstError = error ? error : EIO;
}

void SaveWrite(FILE* out, const void* data, size_t count) {
    if (firstError != 0 || count == 0) return;
    errno = 0;
    if (fwrite(data, 1, count, out) != count) NoteSaveOutputError(errno);
}

void SaveWrite16(FILE* out, uint16_t value) {
    SaveWrite(out, &value, 2);
}
void SaveWrite32(FILE* out, uint32_t value) {
    SaveWrite(out, &value, 4);
}

void SaveSeek(FILE* out, long offset) {
    if (firstError != 0) return;
    errno = 0;
    if (fseek(out, offset, SEEK_SET) != 0) NoteSaveOutputError(errno);
}

void SaveProgressBox(int16_t top, const char* title) {
    if (graphics.graphicsMode == 0) return;
    if (mouseAvailable) HideMouse();
    int16_t right = graphics.screenMaxX;
    RaisedBox(218, top, right, int16_t(top + 55));
    SetDrawColour(15);
    ScreenText(225, int16_t(top + 10), "%s", title);
    SunkenBox(225, int16_t(top + 28), int16_t(right - 10), int16_t(top + 48));
    ProgressMeter(225, int16_t(top + 28), int16_t(right - 10), int16_t(top + 48), 0.0f);
    if (mouseAvailable) ShowMouse();
}

// Redraws only the meter, so `top` must be the value given to SaveProgressBox; both compute the
// same corners from it.
void SaveProgressMeter(int16_t top, float fraction) {
    if (graphics.graphicsMode == 0) return;
    if (mouseAvailable) HideMouse();
    ProgressMeter(225, int16_t(top + 28), int16_t(graphics.screenMaxX - 10), int16_t(top + 48),
                  fraction);
    if (mouseAvailable) ShowMouse();
}
