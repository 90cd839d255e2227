// Placeholders until the vocabulary tables land.
#include "names/names.h"
#include "names/things.h"

// Supplies fixed answers for the look-ups that names.cpp, linedef_types.cpp and things.cpp define
// in full, so a program can link only one of the two sets.
const char* ThingTypeLabel(int16_t) { return ""; }
int16_t ThingMapColour(int16_t) { return 15; }
int16_t ThingMapRadius(int16_t) { return 16; }
const char* AngleLabel(int16_t) { return ""; }
const char* SkillFlagsText(int16_t) { return ""; }
// C++ has no zero-length arrays, so one blank entry stands here and the count stays 0.
const ThingClass thingClasses[1] = {};
const int16_t thingClassCount = 0;
const char* ObjectKindName(ObjectType) { return ""; }
const char* EditModeTitle(ObjectType) { return ""; }
const char* LineDefTypeBrief(int16_t) { return ""; }
const char* LineDefTypeFull(int16_t) { return ""; }
const char* LineDefFlagsAbbrev(int16_t) { return ""; }
const char* LineDefFlagText(int16_t) { return ""; }
const char* SectorTypeBrief(int16_t) { return ""; }
const char* SectorTypeFull(int16_t) { return ""; }
