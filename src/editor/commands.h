// The editor's commands, the functions the key table (key_table.cpp) runs. Each takes the state,
// the key and the shift state that called it, and returns false when refused (the table sounds
// the warning tone). Grouped by the file that holds them.
#pragma once
#include <cstdint>

#include "editor/editor.h"
#include "editor/key_table.h"

// view_commands.cpp: the info bar, scale, pointer, scrolling, grid and ruler.
bool InfoBarCommand(EditorState* state, uint16_t key, uint16_t shift);     // I
bool ZoomInCommand(EditorState* state, uint16_t key, uint16_t shift);      // + =
bool ZoomOutCommand(EditorState* state, uint16_t key, uint16_t shift);     // - _
bool ScaleDigitCommand(EditorState* state, uint16_t key, uint16_t shift);  // 1..9 0: 1/1..1/10
bool MovePointerCommand(EditorState* state, uint16_t key, uint16_t shift); // cursor keys
bool ScrollCommand(EditorState* state, uint16_t key, uint16_t shift);      // PgUp PgDn Home End
bool PointerStepCommand(EditorState* state, uint16_t key, uint16_t shift); // Space
bool FinerGridCommand(EditorState* state, uint16_t key, uint16_t shift);   // G
bool CoarserGridCommand(EditorState* state, uint16_t key, uint16_t shift); // Shift+G
bool GridShownCommand(EditorState* state, uint16_t key, uint16_t shift);   // H
bool GridOffCommand(EditorState* state, uint16_t key, uint16_t shift);     // Shift+H
bool RulerCommand(EditorState* state, uint16_t key, uint16_t shift);       // R

// modes.cpp
bool NextModeCommand(EditorState* state, uint16_t key, uint16_t shift);     // Tab
bool PreviousModeCommand(EditorState* state, uint16_t key, uint16_t shift); // Shift+Tab
bool ModeLetterCommand(EditorState* state, uint16_t key, uint16_t shift);   // T L V S

// mark_commands.cpp. M (and the mark button): closes an open selection box, opens one (Shift
// held) or toggles the current object in the selection. C clears the selection.
bool MarkCommand(EditorState* state, uint16_t key, uint16_t shift);
bool ClearMarksCommand(EditorState* state, uint16_t key, uint16_t shift);
// One pass of the selection box: the rubber band drawn, shown for a moment and erased.
void BoxStep(EditorState* state);

// drag.cpp. D (and the drag button, pressed and released): drag mode on or off; DragStep runs
// once per pass while it is on.
bool DragCommand(EditorState* state, uint16_t key, uint16_t shift);
void DragStep(EditorState* state);
// Drag mode on, from the current Thing's or Vertex's position or else the pointer's (snapped).
void StartDragging(EditorState* state);

// copy_delete.cpp and insert.cpp; copying and deleting need a current object.
bool CopyCommand(EditorState* state, uint16_t key, uint16_t shift);   // O
bool DeleteCommand(EditorState* state, uint16_t key, uint16_t shift); // Del
bool InsertCommand(EditorState* state, uint16_t key, uint16_t shift); // Ins

// check_menu.cpp: F10, the check menu centred; Alt+C (a row of the menu table), the menu under
// its title, which runs what is chosen at once.
bool CheckMenuCommand(EditorState* state, uint16_t key, uint16_t shift);
MenuChoice CheckMenuAtItsTitle(EditorState* state);

// object_commands.cpp
bool NextObjectCommand(EditorState* state, uint16_t key, uint16_t shift);     // N >
bool PreviousObjectCommand(EditorState* state, uint16_t key, uint16_t shift); // P <
bool JumpToObjectCommand(EditorState* state, uint16_t key, uint16_t shift);   // J #
// Enter and the edit button: the property menus of the selection, or of the current object (which
// must exist) when nothing is selected.
bool EditObjectCommand(EditorState* state, uint16_t key, uint16_t shift);
// No drag and no box any more, and the map redrawn: how a command that changes the level ends.
void EndPointerModes(EditorState* state);

// operation_commands.cpp: preferences (F5), the mode's operations menu (F8) and the pre-defined
// shapes (F9), centred with their titles; the menu bar's Misc and Objects menus are in menu_bar.h.
bool PreferencesCommand(EditorState* state, uint16_t key, uint16_t shift);
bool OperationsKeyCommand(EditorState* state, uint16_t key, uint16_t shift);
bool ShapesKeyCommand(EditorState* state, uint16_t key, uint16_t shift);

// save_commands.cpp and help.cpp
bool QuitCommand(EditorState* state, uint16_t key, uint16_t shift);   // Q: saves when changed
bool LeaveCommand(EditorState* state, uint16_t key, uint16_t shift);  // Esc
bool SaveCommand(EditorState* state, uint16_t key, uint16_t shift);   // F2
bool SaveAsCommand(EditorState* state, uint16_t key, uint16_t shift); // F3
bool HelpCommand(EditorState* state, uint16_t key, uint16_t shift);   // F1
// While the level has unsaved changes, the autosave every `autosave` minutes, written while the
// editor goes on, with "Autosaved" on the info bar when it is done: the loop calls AutosaveStep
// on every pass that found no input waiting (the copy of the level is taken then, never while
// the user types), StartAutosaves when the editor starts and FinishAutosaves when it ends.
void StartAutosaves();
void AutosaveStep(EditorState* state);
void FinishAutosaves();
// F6: the level as it stands played in the game, the editor waiting; the view stays.
bool PlayInGameCommand(EditorState* state, uint16_t key, uint16_t shift);

// view3d_view.cpp. F4: the 3D view at the pointer's map point (or player 1's start), until F4
// or Esc returns to the map with the object looked at current.
bool View3dCommand(EditorState* state, uint16_t key, uint16_t shift);

// render_limits.cpp. K: the heat map of the game's renderer limits shown (after a scan) or
// hidden.
bool HeatMapCommand(EditorState* state, uint16_t key, uint16_t shift);

// history_commands.cpp. Ctrl+Z and Ctrl+Y step back and forward through the level's history;
// the loop calls RecordEditorStep after every key, menu item and mouse action it carried out.
bool UndoCommand(EditorState* state, uint16_t key, uint16_t shift); // Ctrl+Z
bool RedoCommand(EditorState* state, uint16_t key, uint16_t shift); // Ctrl+Y
void RecordEditorStep(const EditorState& state);
