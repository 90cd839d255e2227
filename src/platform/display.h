// Display back-ends: "sdl" (a window) and "headless" (none), chosen by MAV2_DISPLAY.
#pragma once
#include <cstdint>

enum DisplayKind : int16_t { DISPLAY_SDL = 0, DISPLAY_HEADLESS = 1 };

// From MAV2_DISPLAY (headless|sdl, default sdl), read once.
DisplayKind CurrentDisplay();
bool DisplayIsHeadless();

// Called by the kernel on mode switches. DisplayOpen gives false and a reason when it cannot.
bool DisplayOpen(int16_t width, int16_t height, const char** error);
void DisplayClose();
bool DisplayIsOpen();

// Handles window events (keys and mouse go to the input queue) and presents the framebuffer
// when it changed; with waitMs > 0 waits that long at most for an event first.
void DisplayPump(int waitMs);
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
