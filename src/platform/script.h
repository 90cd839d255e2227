// Scripted input (MAV2_INPUT=FILE): keys, text, mouse moves and buttons, screenshots.
#pragma once

// Reads the script named by MAV2_INPUT, once, on the first call. True when a script is in use.
bool ScriptActive();
// Uses this script from now on instead (tests); a null name stops using any.
void UseInputScript(const char* fileName);
// Carries out script lines until one of them has queued input or the script has ended. A
// screenshot line waits until the program waits: it is taken when the program waits for a key
// (`waiting`), or at the second look at the keyboard in a row that finds no key, so that what
// the program draws after a first look (a preview) is in the picture.
void FeedScript(bool waiting);
// True when a script is in use and every line of it has been carried out.
bool ScriptUsedUp();
const char* ScriptFileName();
// Keyboard polls still to answer with "no key" (the script's idle lines); counts one down.
bool ScriptIdlePoll();
