// The one writer of WAD files: header, the entries' data back to back, directory, all into a file
// that takes the target's place only when complete (OutputFile).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/files.h"
#include "wad/wad.h"

// Writes remember the first failure and then do nothing, so that a writer can run to its end and
// report once. No memory is asked for: the recovery writes one in a signal handler.
struct WadWriter {
    OutputFile file;
    char kind[4] = {'P', 'W', 'A', 'D'};
};

// A new file beside the target (BeginOutputFile), nothing written yet; false when it cannot be
// made (the reason in WadWriteError). A raw file (an extracted entry) is written this way too.
bool BeginWadOutput(WadWriter* wad, const char* target);
// The target as written, for a signal handler and the program's own files
// (BeginOutputFileExactly).
bool BeginWadOutputExactly(WadWriter* wad, const char* target, bool keepExisting,
                           bool onlyUser = false);
// A WAD whose directory follows its entries: the header is written now and its numbers at
// EndWad. `kind` is "PWAD" or "IWAD".
void StartWad(WadWriter* wad, const char* kind);
// A WAD whose directory comes first, right after the header (the one-entry patch WADs): the
// entries' starts are the caller's. Their data follows.
void StartWadWithDirectory(WadWriter* wad, const char* kind, const WadDirEntry* directory,
                           int32_t count);
// The directory at the current position, and the header's numbers.
void EndWad(WadWriter* wad, const WadDirEntry* directory, int32_t count);

void WadWrite(WadWriter* wad, const void* data, size_t count);
void WadWrite16(WadWriter* wad, uint16_t value);
void WadWrite32(WadWriter* wad, uint32_t value);
// Copies `size` bytes of the open WAD from `start`; false when it could not read them all (the
// caller says so: how is its own).
bool WadCopy(WadWriter* wad, const WadFile* source, int32_t start, int32_t size);
// The file offset of the next byte written: where the next entry starts.
int32_t WadOffset(const WadWriter* wad);
// The errno of the first failed write, or 0.
int WadWriteError(const WadWriter* wad);
void NoteWadWriteError(WadWriter* wad, int error);

// Puts the file in the target's place (FinishOutputFile, with its backup). False on any failure,
// earlier ones included: the temporary file is gone and the target as it was.
bool FinishWadOutput(WadWriter* wad, const char* backup = nullptr);
void AbandonWadOutput(WadWriter* wad);
