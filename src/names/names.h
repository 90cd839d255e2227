// Names of object kinds, editing modes, LineDef types and flags, and Sector types.
#pragma once
#include <cstdint>

#include "level/objects.h"

const char* ObjectKindName(ObjectType kind);
const char* EditModeTitle(ObjectType mode);
const char* LineDefTypeBrief(int16_t type);
const char* LineDefTypeFull(int16_t type);
const char* LineDefFlagsAbbrev(int16_t flags);
const char* LineDefFlagText(int16_t flags);
const char* SectorTypeBrief(int16_t type);
const char* SectorTypeFull(int16_t type);
