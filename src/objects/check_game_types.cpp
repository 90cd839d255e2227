// The check of the level's type numbers against the game it is made for: LineDef, Sector and
// Thing numbers that the game does not know.
#include <cstdarg>
#include <cstdio>

#include "level/level.h"
#include "level/swap.h"
#include "names/game.h"
#include "names/generalized.h"
#include "names/names.h"
#include "names/things.h"
#include "objects/checks.h"

namespace {

void Add(std::vector<CheckFinding>* found, ObjectType kind, int16_t number, bool fatal,
         const char* format, ...) __attribute__((format(printf, 5, 6)));
void Add(std::vector<CheckFinding>* found, ObjectType kind, int16_t number, bool fatal,
         const char* format, ...) {
    CheckFinding f{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(f.line1, sizeof f.line1, format, arguments);
    va_end(arguments);
    f.kind = kind;
    f.number = number;
    f.fatal = fatal;
    found->push_back(f);
}

bool LineDefTypeKnown(int16_t type, GameFormat game) {
    return LineDefTypeInDoom2(type) || (game != GAME_DOOM2 && LineDefTypeOfBoom(type, game));
}

// DOOM II runs the Sector types 0-5, 7-14, 16 and 17; Boom and MBF21 the same in the low five
// bits, with their bits above (bits 10 and 11 reserved, 12 and 13 MBF21's).
bool SectorTypeKnown(int16_t type, GameFormat game) {
    const int16_t low = int16_t(type & 31);
    if (low == 6 || low == 15 || low > 17) return false;
    switch (game) {
    case GAME_DOOM2:
        return type >= 0 && type < 32;
    case GAME_BOOM:
        return (type & ~0x3FF) == 0;
    default:
        return (type & ~0x33FF) == 0;
    }
}

} // namespace

std::vector<CheckFinding> GameTypeFindings() {
    std::vector<CheckFinding> found;
    const GameFormat game = CurrentGame();
    const char* title = GameTitle(game);
    const KeepInMemory held({OT_LINEDEFS});
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const int16_t type = level.linedefs[n].type;
        // MBF21 takes flag 2048 for the junk of old editors and keeps only DOOM's nine then.
        if (game == GAME_MBF21 && (level.linedefs[n].flags & 2048))
            Add(&found, OT_LINEDEFS, n, false,
                "LineDef #%d has flag 2048: MBF21 then ignores its flags above 256", n);
        // Boom forgot the walk-over generalized crushers; only MBF21 runs them.
        const bool walkedCrusher =
            GeneralizedKindOf(type) == GEN_CRUSHER && GeneralizedFieldValue(type, 0) <= 1;
        if (game == GAME_BOOM && walkedCrusher) {
            Add(&found, OT_LINEDEFS, n, false,
                "LineDef #%d has type %d, a walk-over crusher: Boom ignores it", n, type);
            continue;
        }
        // MBF21's wall scrollers stop the engine when the level loads ("Line N is missing a
        // tag!").
        if (game == GAME_MBF21 && type >= 1024 && type <= 1026 &&
            level.linedefs[n].sectorTag == 0) {
            Add(&found, OT_LINEDEFS, n, true,
                "LineDef #%d has type %d without a tag: %s stops when the level loads", n, type,
                title);
            continue;
        }
        if (LineDefTypeKnown(type, game)) continue;
        if (game == GAME_DOOM2 && LineDefTypeOfBoom(type, GAME_MBF21))
            Add(&found, OT_LINEDEFS, n, false,
                "LineDef #%d has type %d, a Boom type: %s ignores it", n, type, title);
        else
            Add(&found, OT_LINEDEFS, n, false, "LineDef #%d has type %d: %s ignores it", n, type,
                title);
    }
    const KeepInMemory held2({OT_SECTORS});
    for (int16_t n = 0; n < level.sectorCount; n++) {
        const int16_t type = level.sectors[n].type;
        if (SectorTypeKnown(type, game)) continue;
        if (game == GAME_DOOM2 && SectorTypeKnown(type, GAME_MBF21))
            Add(&found, OT_SECTORS, n, true,
                "Sector #%d has type %d, a Boom type: %s stops when a player enters it", n, type,
                title);
        else
            Add(&found, OT_SECTORS, n, true, "Sector #%d has type %d, which %s does not know", n,
                type, title);
    }
    const KeepInMemory held3({OT_THINGS});
    for (int16_t n = 0; n < level.thingCount; n++) {
        const int16_t type = level.things[n].type;
        // MBF and later take option 256 for the junk of old editors and keep DOOM's five then.
        if (game == GAME_MBF21 && (level.things[n].whenAppears & 256))
            Add(&found, OT_THINGS, n, false,
                "Thing #%d has option 256: MBF21 then ignores its options above 16", n);
        if (type <= 0 || ThingTypeKnown(type)) continue;
        Add(&found, OT_THINGS, n, true, "Thing #%d has type %d: %s stops at the start of the level",
            n, type, title);
    }
    return found;
}
