// Display back-ends: "sdl" (a window) and "headless" (none), chosen by MAV2_DISPLAY.
#pragma once
#include <cstdint>

enum DisplayKind : int16_t { DISPLAY_SDL = 0, DISPLAY_HEADLESS = 1 };

// The window and its sound. It lives in a library of its own (display_sdl.cpp, audio_sdl.cpp)
// that installs itself in the programs linked with it; the batch tools have none, so they never
// load SDL, every display is headless for them and tones are silent and take no time.
struct WindowBackEnd {
    bool (*open)(int16_t width, int16_t height, const char** error);
    void (*close)();
    bool (*isOpen)();
    void (*pump)(int waitMs);
    void (*present)();
    uint32_t (*presentCount)();
    double (*lastPresentSeconds)();
    void (*warpPointer)(int16_t x, int16_t y);
    void (*shutdown)();
    bool (*presentedPixel)(int16_t x, int16_t y, uint32_t* argb);
    bool (*startTone)(uint16_t frequency, uint16_t milliseconds);
    bool (*resizedWindow)(int16_t* width, int16_t* height, int16_t* scale);
};
void InstallWindowBackEnd(const WindowBackEnd* backEnd);
// Sounds a tone through the window back-end's audio; false without one or without a device.
bool StartWindowTone(uint16_t frequency, uint16_t milliseconds);

// From MAV2_DISPLAY (headless|sdl, default sdl), read once; headless without a window back-end.
DisplayKind CurrentDisplay();
bool DisplayIsHeadless();

// Called by the kernel on mode switches. DisplayOpen gives false and a reason when it cannot.
bool DisplayOpen(int16_t width, int16_t height, const char** error);
void DisplayClose();
bool DisplayIsOpen();

// Handles window events (keys and mouse go to the input queue). With waitMs > 0 the program is
// about to wait: the framebuffer is presented first when it or the pointer changed, then the
// pump waits that long at most for an event. So the window shows each picture once, when the
// program has finished drawing it and waits or looks for input.
void DisplayPump(int waitMs);
// Presents the framebuffer when it or the pointer changed, without waiting (sdl only).
void DisplayPresent();
// Benchmark hooks: how often the window was presented, and when the last present ended
// (SteadySeconds).
uint32_t DisplayPresentCount();
double DisplayLastPresentSeconds();
// After the user resized or maximized the window: true, its inside in window pixels and the
// whole multiple of the framebuffer it was opened at (1 when it was shown smaller). False while
// it has the size the program gave it, and without a window.
bool DisplayResizedWindow(int16_t* width, int16_t* height, int16_t* openScale);
// Moves the system pointer over the framebuffer pixel (sdl only).
void DisplayWarpPointer(int16_t x, int16_t y);

// Test hook: a pixel of the picture last presented in the window, mouse pointer included;
// false without a window.
bool DisplayPresentedPixel(int16_t x, int16_t y, uint32_t* argb);

// The framebuffer through the colour registers: width x height pixels of 0xFFRRGGBB.
void FrameToArgb(uint32_t* out);

// Writes the framebuffer through the palette as an RGB PNG; false when the file cannot be written.
bool SaveScreenshot(const char* fileName);

// Closes the window and the audio device and lets go of SDL (before the X server goes away).
void DisplayShutdown();

// Test hook: closes the kernel and the window and empties the input queue.
void ResetDisplay();
