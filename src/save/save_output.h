// The progress boxes the savers show to whoever watches.
#pragma once
#include <cstdint>

// Shows a progress box of the save (frame, title, empty meter).
void SaveProgressBox(int16_t top, const char* title);
// Sets the meter of the progress box whose frame starts at `top`.
void SaveProgressMeter(int16_t top, float fraction);
