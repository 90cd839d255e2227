// Boom's generalized LineDef types: the bit fields of each kind, and the number in words.
#include "names/generalized.h"

#include <iterator>

namespace {

// Splits a LineDef type number into bit fields, puts a changed field back, and words the number in
// a long and a short form. The table generalizedKinds gives each kind its range of numbers and its
// fields; GeneralizedKindOf finds the row, and reading, setting and labelling a field start from
// it. The word builders reach fields by position through Field, so a field moved within its table
// must be renumbered there too. A field's value serves directly as the index into its list of
// names.
constexpr const char* kTriggers[] = {"W1", "WR", "S1", "SR", "G1", "GR", "D1", "DR"};
constexpr const char* kSpeeds[] = {"slow", "normal", "fast", "turbo"};
constexpr const char* kNoYes[] = {"no", "yes"};
constexpr const char* kModels[] = {"trigger", "numeric"};
constexpr const char* kDirections[] = {"down", "up"};
// PlaneWords relies on this order: entries from 5 on are amounts to move by, the earlier ones are
// heights to move to. kCeilingTargets keeps the same split.
constexpr const char* kFloorTargets[] = {"highest neighbour",
                                         "lowest neighbour",
                                         "next neighbour",
                                         "lowest neighbour ceiling",
                                         "ceiling",
                                         "shortest lower texture",
                                         "24",
                                         "32"};
constexpr const char* kCeilingTargets[] = {"highest neighbour",
                                           "lowest neighbour",
                                           "next neighbour",
                                           "highest neighbour floor",
                                           "floor",
                                           "shortest upper texture",
                                           "24",
                                           "32"};
constexpr const char* kChanges[] = {"none", "texture, type 0", "texture", "texture and type"};
constexpr const char* kDoorKinds[] = {"open-wait-close", "open-stay", "close-wait-open",
                                      "close-stay"};
constexpr const char* kDoorDelays[] = {"1 s", "4 s", "9 s", "30 s"};
constexpr const char* kLockedKinds[] = {"open-wait-close", "open-stay"};
constexpr const char* kKeys[] = {"any key",   "red card",   "blue card",    "yellow card",
                                 "red skull", "blue skull", "yellow skull", "all keys"};
constexpr const char* kLiftDelays[] = {"1 s", "3 s", "5 s", "10 s"};
constexpr const char* kLiftTargets[] = {"lowest neighbour floor", "next lower floor",
                                        "lowest neighbour ceiling", "perpetual"};
constexpr const char* kSteps[] = {"4", "8", "16", "24"};

// The two numbers are the field's lowest bit and its width in bits. The list needs a name for
// every value of that width, here 8 for 3 bits, because GeneralizedValueName checks a value
// against the width, not against the list.
constexpr GeneralizedField kTrigger = {"Trigger", 0, 3, kTriggers};
constexpr GeneralizedField kSpeed = {"Speed", 3, 2, kSpeeds};
constexpr GeneralizedField kMonsters = {"Monsters", 5, 1, kNoYes};

// Field 2 of floors and ceilings is the monsters-or-model bit, field 5 the change.
constexpr int16_t kModelField = 2, kChangeField = 5;
// Floors and ceilings have the same fields; only the targets differ.
template <const char* const* targets>
constexpr GeneralizedField kPlaneFields[] = {
    kTrigger,
    kSpeed,
    kMonsters,
    {"Direction", 6, 1, kDirections},
    {"Target", 7, 3, targets},
    {"Change", 10, 2, kChanges},
    {"Crush", 12, 1, kNoYes},
};
// Field 2 is the door kind here, and monsters comes after it as field 3. The widths add up to 10
// bits, which gives the 1024 types from 0x3C00 to 0x3FFF.
constexpr GeneralizedField kDoorFields[] = {
    kTrigger,
    kSpeed,
    {"Kind", 5, 2, kDoorKinds},
    {"Monsters", 7, 1, kNoYes},
    {"Delay", 8, 2, kDoorDelays},
};
constexpr GeneralizedField kLockedFields[] = {
    kTrigger,
    kSpeed,
    {"Kind", 5, 1, kLockedKinds},
    {"Key", 6, 3, kKeys},
    {"Skull is card", 9, 1, kNoYes},
};
constexpr GeneralizedField kLiftFields[] = {
    kTrigger, kSpeed, kMonsters, {"Delay", 6, 2, kLiftDelays}, {"Target", 8, 2, kLiftTargets},
};
constexpr GeneralizedField kStairsFields[] = {
    kTrigger,
    kSpeed,
    kMonsters,
    {"Step", 6, 2, kSteps},
    {"Direction", 8, 1, kDirections},
    {"Ignore texture", 9, 1, kNoYes},
};
// Seven bits in all, hence the 128 types from 0x2F80 to 0x2FFF.
constexpr GeneralizedField kCrusherFields[] = {
    kTrigger,
    kSpeed,
    kMonsters,
    {"Silent", 6, 1, kNoYes},
};

// N is deduced from the array, so the field count follows by itself when a table grows.
template <size_t N>
constexpr GeneralizedKind Kind(const char* name, int first, int last,
                               const GeneralizedField (&fields)[N]) {
    return {name, int16_t(first), int16_t(last), fields, int16_t(N)};
}

int16_t Field(int16_t type, int16_t field) {
    return GeneralizedFieldValue(type, field);
}

// The change of a floor or ceiling in words, with where the texture comes from.
std::string ChangeWords(int16_t type) {
    // The model bit has two meanings. Without a change it says whether monsters can use the line;
    // with one it says where the texture comes from. So 0x6020 gives ", monsters", while 0x6820,
    // with change 2 and the same bit set, gives ", neighbour texture".
    const int16_t change = Field(type, kChangeField);
    if (change == 0) return Field(type, kModelField) ? ", monsters" : "";
    return std::string(", ") + (Field(type, kModelField) ? "neighbour " : "front ") +
           kChanges[change];
}

std::string PlaneWords(int16_t type, const char* plane, const char* const* targets) {
    const int16_t target = Field(type, 4);
    // For 0x6340 the direction is 1 and the target 6, which gives "Floor up by 24, slow".
    std::string words = std::string(plane) + " " + kDirections[Field(type, 3)] +
                        (target >= 5 ? " by " : " to ") + targets[target] + ", " +
                        kSpeeds[Field(type, 1)];
    words += ChangeWords(type);
    if (Field(type, 6)) words += ", crush";
    return words;
}

// Each kind's action after the trigger.
std::string ActionWords(int16_t type, int16_t kind) {
    const std::string speed = kSpeeds[Field(type, 1)];
    switch (kind) {
    case GEN_FLOOR:
        return PlaneWords(type, "Floor", kFloorTargets);
    case GEN_CEILING:
        return PlaneWords(type, "Ceiling", kCeilingTargets);
    case GEN_DOOR: {
        const int16_t doorKind = Field(type, 2);
        std::string words = std::string("Door ") + kDoorKinds[doorKind] + ", " + speed;
        // Only open-wait-close (0) and close-wait-open (2) have a wait; for the two that stay, the
        // delay bits are left out of the text.
        if (doorKind == 0 || doorKind == 2)
            words += std::string(", ") + kDoorDelays[Field(type, 4)];
        return words + (Field(type, 3) ? ", monsters" : "");
    }
    case GEN_LOCKED_DOOR: {
        // Used when a skull counts as the card of its colour: values 1 and 4 then both read "red
        // key". Indexed by the same key field as kKeys, so 0x3900 says "red skull" and 0x3B00 "red
        // key".
        static const char* const colourKeys[] = {"any key",    "red key",          "blue key",
                                                 "yellow key", "red key",          "blue key",
                                                 "yellow key", "all three colours"};
        const int16_t key = Field(type, 3);
        return std::string("Locked door ") + kLockedKinds[Field(type, 2)] + ", " + speed + ", " +
               (Field(type, 4) ? colourKeys[key] : kKeys[key]);
    }
    case GEN_LIFT: {
        const int16_t target = Field(type, 4);
        // "Perpetual" is no height to go to, so it does without the "to".
        std::string words =
            target == 3 ? "Lift perpetual" : std::string("Lift to ") + kLiftTargets[target];
        words += ", " + speed + ", " + kLiftDelays[Field(type, 3)];
        return words + (Field(type, 2) ? ", monsters" : "");
    }
    case GEN_STAIRS: {
        std::string words = std::string("Stairs ") + kDirections[Field(type, 4)] + ", step " +
                            kSteps[Field(type, 3)] + ", " + speed;
        if (Field(type, 5)) words += ", ignore texture";
        return words + (Field(type, 2) ? ", monsters" : "");
    }
    // The callers return early for kind -1, so what is left here is the crusher.
    default: {
        std::string words = "Crusher, " + speed;
        if (Field(type, 3)) words += ", silent";
        return words + (Field(type, 2) ? ", monsters" : "");
    }
    }
}

// The short forms, 11 characters at most after the trigger, so that a five-digit number and
// its name fit the information panel: what moves and its main choice, the speed as a letter.
std::string BriefAction(int16_t type, int16_t kind) {
    // These lists are indexed by the same field values as the long ones at the top; an entry moved
    // there has to move here as well.
    static const char* const floorTargets[] = {"HNF", "LNF", "NNF", "LNC", "C", "SLT", "24", "32"};
    static const char* const ceilingTargets[] = {"HNC", "LNC", "NNC", "HNF",
                                                 "F",   "SUT", "24",  "32"};
    static const char* const doorKinds[] = {"OWC", "O", "CWO", "C"};
    static const char* const keys[] = {"any",    "R card", "B card", "Y card",
                                       "R skul", "B skul", "Y skul", "all"};
    static const char* const liftTargets[] = {"LNF", "NLF", "LNC", "perp"};
    static const char* const speedLetters[] = {"S", "N", "F", "T"};
    // Field 3 is the direction for floors and ceilings only. For a door it is the monsters bit and
    // for a locked door the key, so those cases leave `direction` alone, and stairs read theirs
    // from field 4.
    const std::string direction = Field(type, 3) ? "up " : "dn ";
    const std::string speed = speedLetters[Field(type, 1)];
    switch (kind) {
    case GEN_FLOOR:
        return "Flr " + direction + floorTargets[Field(type, 4)];
    case GEN_CEILING:
        // "Ceil dn HNC" already fills the 11 characters, so the speed is dropped here.
        return "Ceil " + direction + ceilingTargets[Field(type, 4)];
    case GEN_DOOR:
        return std::string("Door ") + doorKinds[Field(type, 2)] + " " + speed;
    case GEN_LOCKED_DOOR:
        // The key takes the room: door kind, speed and the skull bit show only in the long form.
        return std::string("Lock ") + keys[Field(type, 3)];
    case GEN_LIFT:
        return std::string("Lift ") + liftTargets[Field(type, 4)] + " " + speed;
    case GEN_STAIRS:
        return std::string("Stair ") + (Field(type, 4) ? "up " : "dn ") + kSteps[Field(type, 3)];
    default:
        return std::string("Crush ") + kSpeeds[Field(type, 1)];
    }
}

} // namespace

// GeneralizedKindOf returns the row's index, and the switches above compare it with the GEN_
// constants, so the rows must stand in the order of those constants.
const GeneralizedKind generalizedKinds[] = {
    Kind("Floor", 0x6000, 0x7FFF, kPlaneFields<kFloorTargets>),
    Kind("Ceiling", 0x4000, 0x5FFF, kPlaneFields<kCeilingTargets>),
    Kind("Door", 0x3C00, 0x3FFF, kDoorFields),
    Kind("Locked door", 0x3800, 0x3BFF, kLockedFields),
    Kind("Lift", 0x3400, 0x37FF, kLiftFields),
    Kind("Stairs", 0x3000, 0x33FF, kStairsFields),
    Kind("Crusher", 0x2F80, 0x2FFF, kCrusherFields),
};
const int16_t generalizedKindCount = int16_t(std::size(generalizedKinds));

int16_t GeneralizedKindOf(int16_t type) {
    for (int16_t k = 0; k < generalizedKindCount; k++)
        if (type >= generalizedKinds[k].first && type <= generalizedKinds[k].last) return k;
    // The ranges join without gap or overlap from 0x2F80 to 0x7FFF, the largest int16_t, so only
    // types below 0x2F80, negative ones included, get here.
    return -1;
}

// Returns 0 for a type of no kind or a field the kind lacks. As 0 is also a real value, a caller
// that must tell them apart asks GeneralizedKindOf first.
int16_t GeneralizedFieldValue(int16_t type, int16_t field) {
    const int16_t kind = GeneralizedKindOf(type);
    if (kind < 0 || field < 0 || field >= generalizedKinds[kind].fieldCount) return 0;
    const GeneralizedField& f = generalizedKinds[kind].fields[field];
    // The door type 0x3D0B lies 0x10B above its first. Field 0 is 0x10B & 7 = 3 (SR), field 1 is
    // (0x10B >> 3) & 3 = 1 (normal), and field 4 is (0x10B >> 8) & 3 = 1 (4 s).
    return int16_t(((type - generalizedKinds[kind].first) >> f.shift) & ((1 << f.width) - 1));
}

int16_t WithGeneralizedField(int16_t type, int16_t field, int16_t value) {
    const int16_t kind = GeneralizedKindOf(type);
    if (kind < 0 || field < 0 || field >= generalizedKinds[kind].fieldCount) return type;
    const GeneralizedField& f = generalizedKinds[kind].fields[field];
    const int mask = ((1 << f.width) - 1) << f.shift;
    const int bits = (type - generalizedKinds[kind].first) & ~mask;
    // The mask cuts a value too wide for the field, so neighbouring fields and the kind stay as
    // they are. Setting field 4 of 0x3D0B to 3 clears 0x300 from 0x10B, leaving 0x00B, and adds
    // 0x300: the result is 0x3F0B.
    return int16_t(generalizedKinds[kind].first + (bits | ((value << f.shift) & mask)));
}

const char* GeneralizedFieldLabel(int16_t type, int16_t field) {
    const int16_t kind = GeneralizedKindOf(type);
    if (kind < 0 || field < 0 || field >= generalizedKinds[kind].fieldCount) return "";
    // The label depends on the type's present change field, not on the field number alone: once a
    // change is set, the bit called "Monsters" becomes "Model". A label kept from before such a
    // change is out of date.
    if ((kind == GEN_FLOOR || kind == GEN_CEILING) && field == kModelField &&
        Field(type, kChangeField))
        return "Model";
    return generalizedKinds[kind].fields[field].label;
}

// `value` need not be the one the type holds now, so a caller can name every choice of a field;
// the type only settles the kind and whether a change is set.
const char* GeneralizedValueName(int16_t type, int16_t field, int16_t value) {
    const int16_t kind = GeneralizedKindOf(type);
    if (kind < 0 || field < 0 || field >= generalizedKinds[kind].fieldCount) return "";
    const GeneralizedField& f = generalizedKinds[kind].fields[field];
    // Keeps the index inside the list of names, which has 1 << width entries.
    if (value < 0 || value >= (1 << f.width)) return "";
    if ((kind == GEN_FLOOR || kind == GEN_CEILING) && field == kModelField &&
        Field(type, kChangeField))
        return kModels[value];
    return f.values[value];
}

std::string GeneralizedTypeWords(int16_t type) {
    const int16_t kind = GeneralizedKindOf(type);
    if (kind < 0) return "";
    // 0x3D0B reads "SR Door open-wait-close, normal, 4 s".
    return std::string(kTriggers[Field(type, 0)]) + " " + ActionWords(type, kind);
}

std::string GeneralizedTypeBrief(int16_t type) {
    const int16_t kind = GeneralizedKindOf(type);
    if (kind < 0) return "";
    // The same 0x3D0B becomes "SR Door OWC N".
    return std::string(kTriggers[Field(type, 0)]) + " " + BriefAction(type, kind);
}
