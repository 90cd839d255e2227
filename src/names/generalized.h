// Boom's generalized LineDef types: a floor, ceiling, door, locked door, lift, stairs or crusher
// action whose trigger, speed and the kind's own fields are bit fields of the number.
#pragma once
#include <cstdint>
#include <string>

struct GeneralizedField {
    const char* label;         // "Trigger", "Speed", ...
    int16_t shift, width;      // where the field stands in the number minus the kind's base
    const char* const* values; // one name per value, 1 << width of them
};

struct GeneralizedKind {
    const char* name;    // "Floor", "Ceiling", "Door", "Locked door", "Lift", "Stairs", "Crusher"
    int16_t first, last; // the numbers of the kind
    const GeneralizedField* fields;
    int16_t fieldCount;
};
// The kinds in the order of generalizedKinds (and of the builder's kind menu).
enum GeneralizedKindIndex : int16_t {
    GEN_FLOOR,
    GEN_CEILING,
    GEN_DOOR,
    GEN_LOCKED_DOOR,
    GEN_LIFT,
    GEN_STAIRS,
    GEN_CRUSHER,
};
extern const GeneralizedKind generalizedKinds[];
extern const int16_t generalizedKindCount;

// The kind of a generalized number (an index of generalizedKinds), -1 for any other number.
int16_t GeneralizedKindOf(int16_t type);
// The value of field `field` of the number's kind.
int16_t GeneralizedFieldValue(int16_t type, int16_t field);
// The number with that field set to `value` (cut to the field's width).
int16_t WithGeneralizedField(int16_t type, int16_t field, int16_t value);
// The field's label and the name of one of its values for this number: the floor's and the
// ceiling's bit 5 lets monsters set the action off when nothing changes, and chooses the model
// of the change otherwise.
const char* GeneralizedFieldLabel(int16_t type, int16_t field);
const char* GeneralizedValueName(int16_t type, int16_t field, int16_t value);

// The number in words ("SR Door open-wait-close, fast, 4 s"), and in at most 14 characters
// ("SR Door OWC F"); both start with the trigger.
std::string GeneralizedTypeWords(int16_t type);
std::string GeneralizedTypeBrief(int16_t type);
