// Scripted input (MAV2_INPUT=FILE): keys, text, mouse moves and buttons, screenshots.
#pragma once

// Reads the script named by MAV2_INPUT, once, on the first call. True when a script is in use.
bool ScriptActive();
// Uses this script from now on instead (tests); a null name stops using any.
void UseInputScript(const char* fileName);
// Carries out script lines until one of them has queued input or the script has ended. A
// screenshot line is taken at this moment, when the program asks for input.
void FeedScript();
// True when a script is in use and every line of it has been carried out.
bool ScriptUsedUp();
const char* ScriptFileName();
// Keyboard polls still to answer with "no key" (the script's idle lines); counts one down.
bool ScriptIdlePoll();
