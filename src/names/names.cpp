// Names of object kinds and editing modes, LineDef flags and Sector types.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "names/names.h"
#include "names/type_table.h"

namespace {

struct LineDefFlagInfo {
    int16_t bit;
    const char* abbrev;
    const char* text;
    GameFormat since = GAME_DOOM2; // the first game that has the bit
};

// Highest bit first: the order of the compact text and of the "highest set bit" rule. The
// compact text has DOOM II's bits only, which fill its room.
constexpr LineDefFlagInfo lineDefFlags[] = {
    {8192, "Bp", "Blocks players", GAME_MBF21},
    {4096, "Bl", "Blocks land monsters", GAME_MBF21},
    {512, "Pu", "Passes use on to the LineDefs behind", GAME_BOOM},
    {256, "Ma", "Already on the map at startup"},
    {128, "In", "Invisible on the map"},
    {64, "So", "Blocks sound"},
    {32, "Se", "Secret (shown as normal on the map)"},
    {16, "Lo", "Lower texture is \"unpegged\""},
    {8, "Up", "Upper texture is \"unpegged\""},
    {4, "2S", "Two-sided (may be transparent)"},
    {2, "Mo", "Monsters cannot cross this line"},
    {1, "Im", "Impassible"},
};

// The information panel has room for 13 characters and a mark that the text goes on.
constexpr size_t flagsAbbrevRoom = 13;

// Row of the Sector type table; both texts are set in each row, so the look-ups test only whether
// a row was found.
struct SectorTypeInfo {
    int16_t type;
    const char* brief;
    const char* full;
};

constexpr SectorTypeInfo sectorTypes[] = {
    {0, "Normal", "Normal"},
    {1, "Blinks random.", "Light blinks randomly"},
    {2, "Blinks 0.5 sec", "Light blinks every 0.5 second"},
    {3, "Blinks 1.0 sec", "Light blinks every second"},
    {4, "-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
    {5, "-10% health", "-5/10% health"},
    {7, "-5% health", "-2/5% health (acid floor)"},
    {8, "Light glows", "Light glows between its own level and the darkest Ne."},
    {9, "Secret", "Secret (credit if discovered)"},
    {10, "Door shuts 30s", "Door closes 30 seconds after the level starts"},
    {11, "-20% & end lev", "-10/20% health and end level when health <= 10%"},
    {12, "Blink 1.0 sync", "Light blinks every second, in step"},
    {13, "Blink 0.5 sync", "Light blinks every 0.5 second, in step"},
    {14, "Door opens 5 m", "Door opens and closes 5 minutes after the level starts"},
    {16, "-20% health", "-10/20% health"},
    {17, "Fire flicker", "Light flickers like a fire"},
};
// The look-ups need ascending numbers. Gaps are allowed: 6 and 15 have no row and so read "DO NOT
// USE!".
static_assert(SortedByType(sectorTypes));
constexpr const char* unusableSectorType = "DO NOT USE!";

} // namespace

const char* ObjectKindName(ObjectType kind) {
    static const char* const names[] = {"Thing",   "LineDef", "SideDef", "Vertex", "Segment",
                                        "SSector", "Node",    "Sector",  "Reject", "Blockmap"};
    // Kinds start at 1, so the index is kind - 1; the check keeps 0 and 11 from reading outside
    // the ten names.
    if (kind < OT_THINGS || kind > OT_BLOCKMAP) return "< Bug! >";
    return names[kind - OT_THINGS];
}

const char* EditModeTitle(ObjectType mode) {
    static const char* const titles[] = {"Things",
                                         "LineDefs & SideDefs",
                                         "LineDefs & SideDefs",
                                         "Vertices",
                                         "Segments",
                                         "Seg-Sectors",
                                         "Nodes",
                                         "Sectors"};
    // Modes end at OT_SECTORS (8), two short of the kinds. LineDefs and SideDefs share a title.
    if (mode < OT_THINGS || mode > OT_SECTORS) return "< Bug! >";
    return titles[mode - OT_THINGS];
}

namespace {

bool InGame(const LineDefFlagInfo& f) {
    return f.since <= CurrentGame();
}

} // namespace

const char* LineDefFlagsAbbrev(int16_t flags) {
    static char text[2 * std::size(lineDefFlags) + 1];
    text[0] = '\0';
    for (const LineDefFlagInfo& f : lineDefFlags)
        if (f.since == GAME_DOOM2) strcat(text, flags & f.bit ? f.abbrev : "-");
    if (strlen(text) > flagsAbbrevRoom) strcpy(text + flagsAbbrevRoom, "|");
    return text;
}

const char* LineDefFlagText(int16_t flags) {
    for (const LineDefFlagInfo& f : lineDefFlags)
        if (InGame(f) && (flags & f.bit)) return f.text;
    return "UNKNOWN";
}

std::vector<int16_t> LineDefFlagBits() {
    std::vector<int16_t> bits;
    for (const LineDefFlagInfo& f : lineDefFlags)
        if (InGame(f)) bits.insert(bits.begin(), f.bit);
    return bits;
}

namespace {

// Boom's Sector bits above DOOM's five: the damage (bits 5-6), then single bits.
constexpr const char* kDamageBrief[] = {"", " D5", " D10", " D20"};
constexpr const char* kDamageFull[] = {"", "; 5 damage", "; 10 damage", "; 20 damage"};
struct SectorBitInfo {
    int16_t mask;
    const char* brief;
    const char* full;
    GameFormat since;
};
constexpr SectorBitInfo sectorBits[] = {
    {0x0080, "S", "; secret", GAME_BOOM},
    {0x0100, "F", "; friction", GAME_BOOM},
    {0x0200, "P", "; pushers", GAME_BOOM},
    {0x1000, "K", "; instant death", GAME_MBF21},
    {0x2000, "M", "; monsters on the floor die", GAME_MBF21},
};
constexpr size_t kSectorBriefRoom = 14;

// The light effect of a type with Boom's bits: DOOM's damage, secret and end-of-level meanings of
// the low five bits do nothing there, and type 4 keeps only its strobe (its damage is Boom's).
std::string BoomSectorEffect(int16_t type, bool brief) {
    const int16_t effect = int16_t(type & 31);
    if (effect == 4) return brief ? SectorTypeBrief(2) : SectorTypeFull(2);
    if (effect == 5 || effect == 7 || effect == 9 || effect == 11 || effect == 16)
        return brief ? "Normal" : "Normal (" + std::to_string(effect) + " does nothing here)";
    return brief ? SectorTypeBrief(effect) : SectorTypeFull(effect);
}

// A type with Boom's bits: the light effect of its low five bits, then the bits, in words or
// in letters; null when the game does not have such types.
const char* BoomSectorText(int16_t type, bool brief) {
    if (!BoomFeatures() || (type >= 0 && type < 32)) return nullptr;
    static std::string texts[2]; // one for each form, so that both can be shown at once
    std::string low = BoomSectorEffect(type, brief);
    // Type 4 gets the damage bits 20 when the level starts, whatever they were.
    const int damage = (type & 31) == 4 ? 3 : (type >> 5) & 3;
    std::string bits = brief ? kDamageBrief[damage] : kDamageFull[damage];
    std::string letters; // the brief form's single bits, one letter each after one blank
    for (const SectorBitInfo& b : sectorBits)
        if (b.since <= CurrentGame() && (type & b.mask)) {
            if (!brief) bits += b.full;
            letters += b.brief;
        }
    if (brief && !letters.empty()) bits += " " + letters;
    // The panel's line has room for 14 characters after a three-digit number, one less for
    // each further digit.
    const size_t room = kSectorBriefRoom + 3 - std::to_string(type).size();
    if (brief && low.size() + bits.size() > room) {
        low.resize(room - std::min(room, bits.size()));
        while (!low.empty() && low.back() == ' ')
            low.pop_back();
    }
    texts[brief] = low + bits;
    return texts[brief].c_str();
}

} // namespace

const char* SectorTypeBrief(int16_t type) {
    if (const char* boom = BoomSectorText(type, true)) return boom;
    const SectorTypeInfo* info = FindRowOfType(sectorTypes, type);
    return info ? info->brief : unusableSectorType;
}

const char* SectorTypeFull(int16_t type) {
    if (const char* boom = BoomSectorText(type, false)) return boom;
    const SectorTypeInfo* info = FindRowOfType(sectorTypes, type);
    return info ? info->full : unusableSectorType;
}

const char* SectorEffectFull(int16_t type) {
    if (!BoomFeatures() || (type >= 0 && type < 32)) return SectorTypeFull(int16_t(type & 31));
    static std::string text;
    text = BoomSectorEffect(type, false);
    return text.c_str();
}
