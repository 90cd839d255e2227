// The game a level is made for, read from the setting `game`.
#include "names/game.h"

#include <strings.h>

#include <iterator>

#include "base/settings.h"

namespace {

// Turns the setting's text into a GameFormat and that into a title; a row's index is its
// GameFormat value, so the rows must keep the enum's order.
constexpr struct {
    const char* name;
    const char* title;
} kGames[] = {{"doom2", "DOOM II"}, {"boom", "Boom"}, {"mbf21", "MBF21"}};

} // namespace

bool GameOfName(const char* name, GameFormat* format) {
    for (int16_t g = 0; g < int16_t(std::size(kGames)); g++)
        if (name && strcasecmp(name, kGames[g].name) == 0) {
            *format = GameFormat(g);
            return true;
        }
    return false;
}

GameFormat CurrentGame() {
    GameFormat format = GAME_DOOM2;
    // An unknown name leaves `format` untouched, so GAME_DOOM2 from above stands.
    GameOfName(settings.game, &format);
    return format;
}

const char* GameTitle(GameFormat format) {
    return kGames[format].title;
}

bool BoomFeatures() {
    return CurrentGame() != GAME_DOOM2;
}
