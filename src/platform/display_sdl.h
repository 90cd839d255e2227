// The sdl display back-end: a resizable window showing the framebuffer.
#pragma once
#include <cstdint>

bool SdlOpen(int16_t width, int16_t height, const char** error);
void SdlClose();
bool SdlIsOpen();
void SdlPump(int waitMs);
void SdlPresent();
uint32_t SdlPresentCount();
double SdlLastPresentSeconds();
void SdlWarpPointer(int16_t x, int16_t y);
bool SdlResizedWindow(int16_t* width, int16_t* height, int16_t* openScale);
// Closes everything and quits SDL.
void SdlShutdown();
bool SdlPresentedPixel(int16_t x, int16_t y, uint32_t* argb);
