// Trying the level in the game: written to a temporary patch WAD, played, the file removed.
#pragma once
#include <string>
#include <vector>

// The engine of the test play: the setting `gameprogram`, or when it is empty the one that plays
// the game: chocolate-doom for DOOM II, dsda-doom for Boom and MBF21.
const char* EngineProgram();
// The engine's arguments for playing the level in `patchWad`: the main WAD, the open patch WADs
// and then `patchWad`, the level to start on, dsda-doom's -complevel (9 for Boom, 21 for MBF21)
// when the engine follows the game, and the words of the setting `gameargs`.
std::vector<std::string> GameArguments(const std::string& patchWad, int levelNumber);

// Writes the level as it stands to a patch WAD of its own in a private temporary folder (play
// data rebuilt when the geometry changed, without asking), starts the engine (EngineProgram) on it
// and waits for the engine to end, then removes the file and the folder. Nothing of the editor's
// level, its change flags or the master directory changes. Tells the user (warning tone and notice)
// when the engine cannot be started or ends with a failure; true when it ran and ended with status
// 0.
bool PlayLevelInGame();
