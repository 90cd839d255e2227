// The game a level is made for: DOOM II itself, or the Boom or MBF21 formats that today's
// engines play. It chooses the vocabulary, the checks and the engine of the test play.
#pragma once
#include <cstdint>

enum GameFormat : int16_t {
    GAME_DOOM2 = 0,
    GAME_BOOM = 1,
    GAME_MBF21 = 2,
};

// The setting `game` ("doom2", "boom", "mbf21", any case); DOOM II for an unknown name, which
// start-up refuses.
GameFormat CurrentGame();
// Whether the text names a game; `format` gets it.
bool GameOfName(const char* name, GameFormat* format);
// "DOOM II", "Boom", "MBF21".
const char* GameTitle(GameFormat format);
// Whether the game has Boom's specials, Sector bits and flags (Boom and MBF21).
bool BoomFeatures();
