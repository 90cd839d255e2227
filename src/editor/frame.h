// The editing frame: one visit to the editor, and the level chooser, save-name and help dialogs.
#pragma once
#include <cstdint>

#include "level/objects.h"

// level 1..32 names MAP01..MAP32; 0 or less: ask. create starts an empty level instead.
void OpenLevelEditor(int16_t level, bool create);
// The chooser over the level markers of the master directory; level becomes the chosen number,
// or 0 when the user cancelled.
void ChooseLevelNumber(int16_t* level);
// The file to save the level into (MemAlloc, at most 79 characters; the caller frees it), or
// null when the user cancelled. Never the main WAD.
char* AskSaveFileName(int16_t level);
// The help screen, until a key is pressed.
void ShowEditorHelp(ObjectType mode, int16_t gridStep);
