// Names of object kinds, editing modes, LineDef types and flags, and Sector types.
#pragma once
#include <cstdint>
#include <vector>

#include "names/game.h"
#include "names/object_types.h"

const char* ObjectKindName(ObjectType kind);
const char* EditModeTitle(ObjectType mode);
// The names of a type in the current game's vocabulary; a generalized number (Boom and MBF21)
// in words, built in a buffer that the next such call overwrites.
const char* LineDefTypeBrief(int16_t type);
const char* LineDefTypeFull(int16_t type);
const char* LineDefFlagsAbbrev(int16_t flags);
// The long name of the highest set bit that the current game knows; "UNKNOWN" for none.
const char* LineDefFlagText(int16_t flags);
// The LineDef flag bits of the current game, lowest first: DOOM II's nine, Boom's 512, MBF21's
// 4096 and 8192.
std::vector<int16_t> LineDefFlagBits();
// Under Boom and MBF21 a type of 32 or more names its light effect and its bits (damage,
// secret, friction, pushers; MBF21's instant death and dying monsters).
const char* SectorTypeBrief(int16_t type);
const char* SectorTypeFull(int16_t type);
// The light effect of the type's low five bits as the game runs it with the type's other bits.
const char* SectorEffectFull(int16_t type);

// The categories of the LineDef type menu, each with its types in menu order.
struct LineDefCategory {
    const char* title; // the menu's item text
    const int16_t* types;
    int16_t count;
};
extern const LineDefCategory lineDefCategories[]; // DOOM II's
extern const int16_t lineDefCategoryCount;
extern const LineDefCategory boomLineDefCategories[]; // offered after DOOM II's for Boom
extern const int16_t boomLineDefCategoryCount;
extern const LineDefCategory mbf21LineDefCategory; // and this one for MBF21

// Whether DOOM II knows the LineDef type (0 included); whether it is one of the format's own
// (a fixed Boom special, MBF21's under GAME_MBF21, or a generalized number).
bool LineDefTypeInDoom2(int16_t type);
bool LineDefTypeOfBoom(int16_t type, GameFormat game);
