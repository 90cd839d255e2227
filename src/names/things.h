// Thing type vocabulary: names, classes, map colours, radii, angle names and flag words.
#pragma once
#include <cstdint>

const char* ThingTypeLabel(int16_t type);
int16_t ThingMapColour(int16_t type);
int16_t ThingMapRadius(int16_t type);
// Names, colours and radii follow the current game: Boom's and MBF's Things are unknown to
// DOOM II. Whether the game knows the type: one of its Things, a player start or a DeathMatch
// start.
bool ThingTypeKnown(int16_t type);
const char* AngleLabel(int16_t angle);
const char* SkillFlagsText(int16_t whenAppears);

struct ThingClass {
    const char* title;    // the class menu's item text
    const int16_t* types; // members in menu order
    int16_t count;
};
extern const ThingClass thingClasses[];
extern const int16_t thingClassCount;
// The class the menu adds for Boom (the point pusher and puller) and for MBF21 (the dog too).
extern const ThingClass boomThingClass;
extern const ThingClass mbf21ThingClass;
