// The Sector menu: heights, flats, light level, special behaviour and tag.
#include <iterator>

#include "editobj/menu_lines.h"
#include "level/level.h"
#include "level/swap.h"
#include "names/names.h"

namespace {

// The special behaviour menu lists the known types; others go through the number box.
int16_t ChooseSectorType(int16_t x, int16_t y, int16_t current) {
    constexpr int16_t types[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
    constexpr int16_t count = int16_t(std::size(types));
    const char* items[count + 1];
    for (int16_t i = 0; i < count; i++)
        items[i] = SectorTypeFull(types[i]);
    items[count] = "(Enter a decimal value)";
    const int16_t item = RunMenu(int16_t(x + 42), int16_t(y + 84), "Choose a special behaviour",
                                 int16_t(count + 1), nullptr, items, nullptr);
    if (item >= 1 && item <= count) return types[item - 1];
    if (item == count + 1) {
        const int16_t type = AskNumberInRange(int16_t(x + 84), int16_t(y + 208), 0, 255, current);
        return Answered(type, 0) ? type : int16_t(-1);
    }
    return -1;
}

} // namespace

void SectorMenu(int16_t x, int16_t y, SelectionList sectors) {
    EnsureInMemory({OT_SECTORS});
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
