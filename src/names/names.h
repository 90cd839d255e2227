// Names of object kinds, editing modes, LineDef types and flags, and Sector types.
#pragma once
#include <cstdint>

#include "names/object_types.h"

const char* ObjectKindName(ObjectType kind);
const char* EditModeTitle(ObjectType mode);
const char* LineDefTypeBrief(int16_t type);
const char* LineDefTypeFull(int16_t type);
const char* LineDefFlagsAbbrev(int16_t flags);
const char* LineDefFlagText(int16_t flags);
const char* SectorTypeBrief(int16_t type);
const char* SectorTypeFull(int16_t type);

// The categories of the LineDef type menu, each with its types in menu order.
struct LineDefCategory {
    const char* title; // the menu's item text
    const int16_t* types;
    int16_t count;
};
extern const LineDefCategory lineDefCategories[];
extern const int16_t lineDefCategoryCount;
