// The player-start check before a save, and the sizes the statistics show.
#include <cstdio>

#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "names/game.h"
#include "names/things.h"
#include "objects/checks.h"

namespace {

constexpr int16_t kDeathMatchStart = 11;
constexpr int kDeathMatchStartsNeeded = 4;

} // namespace

// The tests run from the gravest lack to the least, and the first one that applies decides the
// verdict. The two lines are written only when the verdict is something other than STARTS_FINE;
// otherwise the caller's buffers keep what they held.
StartsVerdict CheckPlayerStarts(bool expert, char (&line1)[96], char (&line2)[96]) {
    const KeepInMemory held({OT_THINGS});
    // Five entries let a Thing type from 1 to 4 serve directly as the index; entry 0 stays unused.
    bool player[5] = {};
    int deathMatch = 0;
    for (int16_t n = 0; n < level.thingCount; n++) {
        const int16_t type = level.things[n].type;
        if (type >= 1 && type <= 4) player[type] = true;
        if (type == kDeathMatchStart) deathMatch++;
    }
    if (!player[1]) {
        std::snprintf(line1, sizeof line1,
                      "Warning: there is no player 1 starting point!  DOOM will crash if");
        std::snprintf(line2, sizeof line2,
                      "you play with this level.  Do you really want to save it?");
        return STARTS_NO_PLAYER1;
    }
    // This comes after the player 1 test, so an expert is still asked about that one.
    if (expert) return STARTS_FINE;
    // DeathMatch starts are judged only once players 2 to 4 all have one. A level with player 1
    // alone and no DeathMatch start is told about player 2, not about DeathMatch.
    if (player[2] && player[3] && player[4]) {
        if (deathMatch >= kDeathMatchStartsNeeded) return STARTS_FINE;
        if (deathMatch == 0)
            std::snprintf(line1, sizeof line1,
                          "Warning: there are no DeathMatch starting points.  You need at least "
                          "four");
        else if (deathMatch == 1)
            std::snprintf(line1, sizeof line1,
                          "Warning: there is only one DeathMatch starting point.  You need at "
                          "least four");
        else
            std::snprintf(line1, sizeof line1,
                          "Warning: there are only %d DeathMatch starting points.  You need at "
                          "least four",
                          deathMatch);
        std::snprintf(line2, sizeof line2,
                      "starting points to play DeathMatch games.  Press Y to return to the "
                      "editor.");
        return STARTS_LACKING;
    }
    // The lowest missing number is named: with 3 and 4 both absent the line speaks of 3. At least
    // one of the three is missing here, so 4 needs no test of its own.
    const int missing = !player[2] ? 2 : !player[3] ? 3 : 4;
    std::snprintf(line1, sizeof line1,
                  "Warning: there is no player %d starting point.  You will not be able to",
                  missing);
    std::snprintf(line2, sizeof line2,
                  "use this level for multi-player games.  Press Y to return to the editor.");
    return STARTS_LACKING;
}

bool CheckThingTypes(char (&line1)[96], char (&line2)[96]) {
    const KeepInMemory held({OT_THINGS});
    // A negative number means that no unknown type has been met, which Thing 0 could not express.
    int16_t first = -1;
    int others = 0;
    for (int16_t n = 0; n < level.thingCount; n++) {
        const int16_t type = level.things[n].type;
        // The game passes over types of 0 and below without a word.
        if (type <= 0 || ThingTypeKnown(type)) continue;
        if (first < 0)
            first = n;
        else
            others++;
    }
    if (first < 0) return false;
    const int16_t type = level.things[first].type;
    if (others == 0)
        std::snprintf(line1, sizeof line1, "Warning: Thing #%d is of type %d, unknown to %s.",
                      first, type, GameTitle(CurrentGame()));
    else
        std::snprintf(line1, sizeof line1,
                      "Warning: Thing #%d is of type %d, unknown to %s (and %d more).", first, type,
                      GameTitle(CurrentGame()), others);
    std::snprintf(line2, sizeof line2,
                  "DOOM stops when it starts this level.  Do you really want to save it?");
    return true;
}

uint32_t StatisticsKilobytes(int16_t count, ObjectType kind) {
    // Adding half of 1024 before the division does the rounding: 1000 bytes give 1512 / 1024 = 1,
    // while 500 give 1012 / 1024 = 0. The count must not be negative, since the unsigned
    // conversion would make it huge.
    return (uint32_t(count) * RecordSize(kind) + 512) / 1024;
}
