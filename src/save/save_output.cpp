// Checked writes for saving, and the progress boxes the savers show.
#include "save/save_output.h"

#include <bit>
#include <cerrno>

#include "base/user.h"

// Saves share one remembered error: the first failed write or seek sets it, and later writes and
// seeks then return at once until BeginSaveOutput clears it.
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
    // Zero means no failure here, so an error without an errno is stored as EIO.
    if (firstError == 0) firstError = error ? error : EIO;
}

void SaveWrite(FILE* out, const void* data, size_t count) {
    if (firstError != 0 || count == 0) return;
    // Cleared first, so that a short write cannot report an errno left by an earlier call.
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
    UserProgressBox(top, title);
}

void SaveProgressMeter(int16_t top, float fraction) {
    UserProgressMeter(top, fraction);
}
