// Undo and redo: the level's object arrays after each edit, each step sharing what it left alone.
#pragma once
#include <cstddef>
#include <cstdint>

// Begins a new history whose first state is the level as it is now (opened or created), saved.
void StartHistory();
// Ends the history and frees its states.
void ClearHistory();
// After a command: when the level's objects differ from the current state, they become a new
// step (any steps that could have been redone are dropped). True when a step was added.
bool RecordHistoryStep();
// Moves back or forward one step, putting the objects as they were then into the level and
// setting the change flags of that state: levelChanged is clear exactly at the saved state,
// geometryChanged exactly where the Vertexes, LineDefs or SideDef references differ from those
// the file's play data was built for. False when there is no step in that direction.
bool UndoStep();
bool RedoStep();
// Whether UndoStep and RedoStep have a step to go to.
bool CanUndo();
bool CanRedo();
// The level was saved: the current state is the one in the file, and its play data fits this
// state's geometry unless geometryChanged is still set.
void MarkHistorySaved();
// Tells one state of the level from another: it changes with every step recorded, undone or
// redone, and when a history starts.
uint64_t HistoryGeneration();
// Figures for the editor and its tests.
size_t HistoryStepCount();
size_t HistoryPosition();
size_t HistoryBytes();
// Memory ran short elsewhere: drops every state but the current one. False when there was
// nothing to drop (or the history is busy with its own states).
bool ReleaseHistoryMemory();
// Test hook: the memory the history may keep (0 returns to the machine's own limit).
void SetHistoryBudget(size_t bytes);
