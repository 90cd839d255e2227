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
// null when the user cancelled. With `backUp`, an open WAD of that name is first renamed to its
// backup (BackUpOpenWad); when that fails the user is told and the result is null too.
char* AskSaveFileName(int16_t level, bool backUp = true);
// Renames the open WAD of that name, if there is one, to its backup, so that the master entries
// that point into it stay readable while the new file is written. False, after telling the
// user, when it cannot be moved.
bool BackUpOpenWad(const char* name);
// The help screen, until a key is pressed.
void ShowEditorHelp(ObjectType mode, int16_t gridStep);

// The backup name of a WAD file: the extension of its own name replaced by (or extended with)
// ".BAK". MemAlloc; the caller owns it.
char* BackupFileName(const char* fileName);
