// Crash recovery: the level being edited, written to a new patch WAD when the program ends
// abnormally while it has unsaved changes, and the note at the next start that one is there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// From the start of the editor to its end: an abnormal end (FatalError, a crash or stop signal)
// writes the level first if it has unsaved changes, under the marker of the level number that
// `levelNumber` holds at that moment (Save As may change it).
void ArmRecovery(const int16_t* levelNumber);
void DisarmRecovery();

// Writes the level (Things, LineDefs, SideDefs, Vertexes and Sectors from memory, the play data
// entries as they stand) to the first free RECOVnnn.WAD of the working directory, or of the
// state folder (StateFolder) when the working directory cannot take it; never over an existing
// file, and never a partial one under that name (WadWriter). Only system calls and fixed buffers,
// so that a signal handler can call it.
// Returns the line that names the file (or says why none could be written), null when there
// were no unsaved changes.
const char* WriteRecoveryWad();

// The level's ten entries as they stand (Things, LineDefs, SideDefs, Vertexes and Sectors from
// memory or their swap files, the stored play data while it fits the level, else nothing), each
// handed to `put` in pieces, in order; `sizes` gets what each entry came to. Only system calls
// and fixed buffers. 0, or the errno of an array that could not be read.
using PutLevelBytes = void (*)(void* to, const void* data, size_t size);
int PutLevelAsItStands(PutLevelBytes put, void* to, int32_t sizes[10]);

// Start-up: one line for each recovery file in the working directory and the state folder.
void ReportRecoveryFiles(FILE* out);
