// The editor main loop: the state it shares with the commands it calls, one pass, the whole loop.
#pragma once
#include <cstdint>

#include "level/objects.h"
#include "objects/selection.h"

// The view itself (viewX, viewY, viewScale and the pointer) is the map view's `view`
// (editor/map_view.h).
struct EditorState {
    int16_t levelNumber = 0;         // Save As may change it
    ObjectType editMode = OT_THINGS; // OT_THINGS, OT_LINEDEFS, OT_VERTEXES or OT_SECTORS
    int16_t currentObject = -1;      // what the next command acts on; -1 none
    int16_t markedObject = -1;       // whose yellow mark is on the screen
    SelectionList selection = nullptr;
    int16_t gridStep = 0; // 0 (off) or a power of two from 8 to 256
    int16_t gridVisible = 1;
    int16_t dragging = 0;
    int16_t boxActive = 0;
    int16_t boxX = 0, boxY = 0; // the selection box's fixed corner, map units
    int16_t rulerShown = 0;
    int16_t repaint = 1;
    int16_t panelPending = 0; // the info panel was put off because a key was waiting
    int16_t lastButtons = 0;
    int16_t lastPointerX = 0, lastPointerY = 0;
    // Where the pointer was over the map (in the window, below the menu bar) at the last pass: a
    // menu item chosen by a click acts there, not where the item was.
    int16_t mapPointerX = 0, mapPointerY = 0;
    // A press of the left (mark) button that may become a drag or a selection box when the
    // pointer moves before the release (left_drag.cpp).
    int16_t pressActive = 0;
    int16_t pressX = 0, pressY = 0; // where it was pressed, screen pixels
    int16_t pressObject = -1;       // the object under the pointer there, -1 none
    int16_t pressToggled = -1;      // the object whose mark the press toggled, -1 none
    int16_t leaving = 0;            // set by the commands that end the editor
    // An object jumped to stays current while the pointer rests where the jump put it, even
    // when the pick box there finds a neighbour: -1 when none is held.
    int16_t heldObject = -1;
    int16_t heldX = 0, heldY = 0;
};

// Pixels the cursor keys move the pointer, and the base of the edge-scrolling speed: 20 or 1.
// It lasts for the whole run.
extern int16_t moveStep;

// Clears the change flags, sets the scale from the setting `zoom`, centres the view on the level,
// readies the mouse and starts the level's undo history. The state must be fresh (as
// constructed).
void StartEditor(EditorState* state, int16_t levelNumber);
// One pass of the loop; false when the user has left the editor (the selection is then empty).
bool EditorPass(EditorState* state);
// Runs the editor on the loaded level until the user leaves it; the level stays loaded.
void RunEditor(int16_t levelNumber);

// The object under the pointer (within the pick box), -1 none.
int16_t ObjectUnderPointer(const EditorState& state);
// The left button pressed without Shift: remembers where, before the mark it stands for is
// toggled (left_drag.cpp).
void NoteLeftPress(EditorState* state, uint16_t shift);
// While it is held: once the pointer has moved a few pixels, a press on an object becomes a drag
// of it (with the selection when it is marked), a press beside the objects a selection box. The
// mark the press toggled is put back.
void FollowLeftPress(EditorState* state, int16_t buttons);

// Paints the map and the selection afresh (the current object's mark comes with the next pass).
void RepaintMap(const EditorState& state);

// Carries out one key (or the key a mouse button or menu item stands for) as the loop does.
// shift is the BIOS shift-flags word that came with it.
void CarryOutKey(EditorState* state, uint16_t key, uint16_t shift);

// Zoom steps of the "+" and "-" keys; the zoom keeps the map point under the pointer in place.
float ZoomedIn(float scale);
float ZoomedOut(float scale);
void ZoomAboutPointer(float newScale);

// Switches the editing mode; Tab and Shift+Tab carry a selection over (convert), the mode
// letters clear it.
void ChangeEditMode(EditorState* state, ObjectType newMode, bool convert);
ObjectType NextEditMode(ObjectType mode);
ObjectType PreviousEditMode(ObjectType mode);

// The Alt key of the menu title under a click at x on the menu bar, or 0 in the gaps.
uint16_t MenuBarKey(int16_t pointerX);
