// Placeholders until the editing commands land: each tells the user it is not there yet.
#include "editor/commands.h"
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
