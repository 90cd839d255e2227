// The Sector menu: heights, flats, light level, special behaviour and tag.
#include <iterator>
#include <vector>

#include "editobj/menu_lines.h"
#include "level/level.h"
#include "level/swap.h"
#include "names/names.h"

namespace {

// Item n of the menu is entry n - 1 here, for the names shown as well as for the type chosen. As 6
// and 15 are left out, item 7 is type 7 but item 6 is type 5.
constexpr int16_t kDoomTypes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
constexpr int16_t kDoomTypeCount = int16_t(std::size(kDoomTypes));

// The list of DOOM II's types: the chosen item's number from 1, 0 after Esc.
int16_t ChooseDoomType(int16_t x, int16_t y, bool withNumber) {
    // The extra place for the decimal entry is filled in either case, but it is counted, and so
    // shown, only with `withNumber`: 17 items, otherwise 16.
    const char* items[kDoomTypeCount + 1];
    for (int16_t i = 0; i < kDoomTypeCount; i++)
        items[i] = SectorTypeFull(kDoomTypes[i]);
    items[kDoomTypeCount] = "(Enter a decimal value)";
    const int16_t count = int16_t(kDoomTypeCount + withNumber);
    return RunMenu(x, withNumber ? y : MenuTopThatFits(y, count, true),
                   "Choose a special behaviour", count, nullptr, items, nullptr);
}

// Boom's and MBF21's bits above the light effect, toggled by their items.
struct SectorBit {
    // The masks must not overlap each other or the damage and effect masks, or toggling one would
    // change another part of the type.
    int16_t mask;
    const char* label;
    // The first game whose menu offers the bit. It is compared with <=, so later games offer it
    // too and the order of the GameFormat values matters.
    GameFormat since;
};
constexpr SectorBit kSectorBits[] = {
    {0x0080, "Secret:         ", GAME_BOOM},  {0x0100, "Friction:       ", GAME_BOOM},
    {0x0200, "Pushers (wind): ", GAME_BOOM},  {0x1000, "Instant death:  ", GAME_MBF21},
    {0x2000, "Monsters die:   ", GAME_MBF21},
};
// Damage is a number from 0 to 3 in bits 5 and 6, the light effect one from 0 to 31 in the five
// bits below.
constexpr int16_t kDamageMask = 0x0060, kEffectMask = 0x001F;

// Boom's Sector type, built from the light effect, the damage and the bits: the type, or -1
// after Esc.
int16_t BuildBoomSectorType(int16_t x, int16_t y, int16_t current) {
    static const char* const damages[] = {"none", "5", "10", "20"};
    // A working copy: the level is not touched until the caller gets the finished type, so Esc
    // drops all the steps made so far.
    int16_t type = current;
    // Each round builds the menu again from the type as it now stands. Only Esc and the last item
    // leave the loop.
    for (;;) {
        std::vector<MenuLine> lines;
        lines.push_back(Line("Light effect:   %s", SectorEffectFull(type)));
        // The mask keeps the index within the four texts: 0x40 >> 5 is 2, which is "10".
        lines.push_back(Line("Damage:         %s", damages[(type & kDamageMask) >> 5]));
        // Holds just the bits that are shown, in menu order, so that item 3 is always masks[0],
        // whatever the game leaves out.
        std::vector<int16_t> masks;
        for (const SectorBit& b : kSectorBits)
            if (b.since <= CurrentGame()) {
                lines.push_back(Line("%s%s", b.label, type & b.mask ? "yes" : "no"));
                masks.push_back(b.mask);
            }
        lines.push_back(Line("(Enter a decimal value)"));
        lines.push_back(Line("Use type %d", type));
        // The pointers lead into the elements of `lines`, so they are collected only after the
        // last line is added; a growing vector moves its elements.
        std::vector<const char*> items;
        for (const MenuLine& l : lines)
            items.push_back(l.text);
        const MenuLine title = Line("Sector type %d: %s", type, SectorTypeBrief(type));
        const int16_t item = RunMenu(int16_t(x + 42), int16_t(y + 84), title.text,
                                     int16_t(items.size()), nullptr, items.data(), nullptr);
        // Places the next box beside the chosen line, ten rows further down for each item.
        const int16_t subX = int16_t(x + 84), subY = int16_t(y + 108 + 10 * item);
        const int16_t bits = int16_t(masks.size());
        if (item == 0) return -1;
        // With five bits there are nine items: 3 to 7 toggle, 8 asks for a number and 9 accepts
        // the type. With three bits the last two are 6 and 7.
        if (item == int16_t(items.size())) return type;
        if (item == 1) {
            const int16_t chosen = ChooseDoomType(subX, subY, false);
            // Only the effect is replaced: type 0x85 with item 8, which is type 8, becomes 0x80 |
            // 8 = 0x88. The list's types all fit in the five bits.
            if (chosen > 0) type = int16_t((type & ~kEffectMask) | kDoomTypes[chosen - 1]);
        } else if (item == 2) {
            const int16_t chosen = ChooseItem(subX, subY, "Damage", {"none", "5", "10", "20"});
            if (chosen > 0) type = int16_t((type & ~kDamageMask) | ((chosen - 1) << 5));
        } else if (item <= 2 + bits) {
            type = int16_t(type ^ masks[item - 3]);
        } else {
            const int16_t typed = AskNumberInRange(subX, subY, 0, 32767, type);
            // The number replaces the whole type, with the bits that have no item; Esc keeps the
            // type and returns to the menu.
            if (Answered(typed, 0)) type = typed;
        }
    }
}

// The special behaviour menu lists DOOM II's types; others go through the number box. Boom and
// MBF21 build the type from its parts.
int16_t ChooseSectorType(int16_t x, int16_t y, int16_t current) {
    if (BoomFeatures()) return BuildBoomSectorType(x, y, current);
    const int16_t item = ChooseDoomType(int16_t(x + 42), int16_t(y + 84), true);
    if (item >= 1 && item <= kDoomTypeCount) return kDoomTypes[item - 1];
    if (item == kDoomTypeCount + 1) {
        const int16_t type = AskNumberInRange(int16_t(x + 84), int16_t(y + 208), 0, 255, current);
        // Esc in the number box gives the same -1 as Esc in the list, and SectorMenu then changes
        // nothing.
        return Answered(type, 0) ? type : int16_t(-1);
    }
    return -1;
}

} // namespace

void SectorMenu(int16_t x, int16_t y, SelectionList sectors) {
    const KeepInMemory held({OT_SECTORS});
    // The lines show the head's values; other selected Sectors may differ until a change sets them
    // all alike.
    const Sector s = level.sectors[sectors->objnum];
    const MenuLine title = Line("Edit Sector #%d", sectors->objnum);
    const MenuLine items[] = {
        Line("Change Floor height     (Current: %d)", s.floorHeight),
        Line("Change Ceiling height   (Current: %d)", s.ceilingHeight),
        Line("Change Floor texture    (Current: %s)", TextureName(s.floorTexture).text),
        Line("Change Ceiling texture  (Current: %s)", TextureName(s.ceilingTexture).text),
        Line("Change Light level      (Current: %d)", s.lightLevel),
        Line("Change Type             (Current: %d)", s.type),
        Line("Change LineDef tag      (Current: %d)", s.tag),
    };
    // The boxes open beside the chosen line: item n at y + 24 + 10 * n, so 34 for the first and 94
    // for the last.
    const int16_t mx = int16_t(x + 42);
    switch (ChooseLine(x, y, title, items)) {
    case 1:
        AskAndSet(mx, int16_t(y + 34), sectors, level.sectors, &Sector::floorHeight, -16384, 16383);
        break;
    case 2:
        AskAndSet(mx, int16_t(y + 44), sectors, level.sectors, &Sector::ceilingHeight, -16384,
                  16383);
        break;
    case 3:
        ChooseAndSetName(mx, int16_t(y + 54), "Choose a floor texture", true, sectors, OT_SECTORS,
                         level.sectors, &Sector::floorTexture);
        break;
    case 4:
        ChooseAndSetName(mx, int16_t(y + 64), "Choose a ceiling texture", true, sectors, OT_SECTORS,
                         level.sectors, &Sector::ceilingTexture);
        break;
    case 5:
        AskAndSet(mx, int16_t(y + 74), sectors, level.sectors, &Sector::lightLevel, 0, 255);
        break;
    case 6: {
        const int16_t type = ChooseSectorType(x, y, s.type);
        // Type 0 is a real choice, so only negative results are left out. A new type marks the
        // level as changed, but not its geometry.
        if (type >= 0) ChangeEach(sectors, false, [&](int16_t n) { level.sectors[n].type = type; });
        break;
    }
    case 7:
        AskAndSet(mx, int16_t(y + 94), sectors, level.sectors, &Sector::tag, 0, 999);
        break;
    default:
        break;
    }
}
