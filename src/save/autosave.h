// Autosaves: while the level has unsaved changes, it is written now and then to a patch WAD of the
// program's own folder, so that a power cut or a kill loses a few minutes of work at the most.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// The newest autosaves of one level that are kept; older ones are removed.
constexpr int kAutosavesKept = 10;

// The folder: the setting autosavedir, else the state folder's "autosave"; empty when neither
// is known.
std::string AutosaveFolder();

// When the next autosave is due: at most `interval` seconds after the first change since the
// last save or autosave. `generation` tells one state of the level from another
// (HistoryGeneration); nothing is due while it stays what was last written, or while the level
// has no unsaved changes.
struct AutosaveClock {
    double dueAt = -1; // -1: no change waiting to be written
    uint64_t writtenGeneration = 0;
};
void StartAutosaveClock(AutosaveClock* clock, uint64_t generation);
bool AutosaveDue(AutosaveClock* clock, double now, double interval, bool unsaved,
                 uint64_t generation);

// Writes the level as it stands (no node building: its records and the play data while it
// fits, else none) to a new file of the autosave folder named after the main WAD, the level and
// the local time (FREEDOOM2-MAP01-20270102-153012.WAD), then removes all but the newest
// kAutosavesKept of that level. The level is copied at once; the file is written, flushed and
// put in place on a thread of its own. False when one is still being written (nothing done).
bool StartAutosave(const char* levelName);
// True once, when an autosave started before has been written.
bool AutosaveWritten();
// Waits for an autosave being written to finish.
void WaitForAutosave();

// One line for each level (or only `levelName`) whose newest autosave is newer than the file
// the level comes from, with the option that opens it.
void ReportNewerAutosaves(FILE* out, const char* levelName = nullptr);
