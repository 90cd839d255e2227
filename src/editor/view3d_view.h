// The editor's 3D view as passes of its loop, for the F4 command and for measuring it.
#pragma once

#include "editor/editor.h"

struct View3dSession;
// Opens the view at the pointer's map point (or player 1's start): null when the level has no
// play data to draw or no place for the camera.
View3dSession* OpenView3d(EditorState* state);
// Draws when something changed, then looks for one event and carries it out; false once the
// user has left the view.
bool View3dPass(View3dSession* session);
// Back to the map with the object looked at current; frees the session.
void CloseView3d(View3dSession* session);
