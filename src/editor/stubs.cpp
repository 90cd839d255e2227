// Placeholders until the editing commands land: each tells the user it is not there yet.
#include "editor/commands.h"
#include "level/level.h"
#include "ui/dialogs.h"

namespace {
void NotYet(EditorState* state) {
    NotYetBox();
    state->repaint = 1;
}
} // namespace

void DragCommand(EditorState* state) {
    NotYet(state);
}
void DragStep(EditorState*) {}
void CopyCommand(EditorState* state) {
    NotYet(state);
}
void DeleteCommand(EditorState* state) {
    NotYet(state);
}
void InsertCommand(EditorState* state, uint16_t) {
    NotYet(state);
}
// Leaving needs no saving while nothing changed.
void QuitCommand(EditorState* state) {
    ClearSelection(&state->selection);
    if (level.levelChanged == 0)
        state->leaving = 1;
    else
        NotYet(state);
}
void SaveCommand(EditorState* state) {
    NotYet(state);
}
void SaveAsCommand(EditorState* state) {
    NotYet(state);
}
