// Writes of a save that remember the first failure instead of ending the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Forgets earlier failures; call before a save starts writing.
void BeginSaveOutput();
// The errno of the first failed write or seek since BeginSaveOutput, or 0.
int SaveOutputError();
void NoteSaveOutputError(int error);

// After a failure the writes do nothing, so a save can run to its end and then report.
void SaveWrite(FILE* out, const void* data, size_t count);
void SaveWrite16(FILE* out, uint16_t value);
void SaveWrite32(FILE* out, uint32_t value);
void SaveSeek(FILE* out, long offset);

// Shows a progress box of the save (frame, title, empty meter) to whoever watches.
void SaveProgressBox(int16_t top, const char* title);
// Sets the meter of the progress box whose frame starts at `top`.
void SaveProgressMeter(int16_t top, float fraction);
