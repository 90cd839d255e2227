// The editing commands the editor loop hands its keys to: marking, the selection box, dragging,
// copying, deleting, inserting, quitting and saving.
#pragma once
#include <cstdint>

#include "editor/editor.h"

// "M": closes an open selection box, opens one (Shift held) or toggles the current object.
void MarkCommand(EditorState* state, uint16_t shift);
// One pass of the selection box: the rubber band drawn, shown for a moment and erased.
void BoxStep(EditorState* state);
// "D": drag mode on or off; DragStep runs once per pass while it is on.
void DragCommand(EditorState* state);
void DragStep(EditorState* state);
void CopyCommand(EditorState* state);                   // "O"
void DeleteCommand(EditorState* state);                 // Del
void InsertCommand(EditorState* state, uint16_t shift); // Ins
void QuitCommand(EditorState* state);                   // "Q": sets `leaving` when done
void SaveCommand(EditorState* state);                   // F2
void SaveAsCommand(EditorState* state);                 // F3
