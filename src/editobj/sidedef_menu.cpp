// The SideDef menu: textures, offsets and the Sector of the SideDefs of the selected LineDefs.
#include "editobj/menu_lines.h"
#include "editobj/object_numbers.h"
#include "level/level.h"
#include "level/swap.h"

// Shows the first selected SideDef's values in a menu and hands the whole selection to the helper
// that asks for the chosen field's new value. Textures, offsets and the Sector each take their own
// path, but all start from that one SideDef. The list must not be empty, as its head is read
// unchecked.
void SideDefMenu(int16_t x, int16_t y, SelectionList sidedefs) {
    const KeepInMemory held({OT_SIDEDEFS});
    const SideDef s = level.sidedefs[sidedefs->objnum];
    const MenuLine title = Line("Edit SideDef #%d", sidedefs->objnum);
    const MenuLine items[] = {
        Line("Change Normal Texture   (Current: %s)", TextureName(s.normalTexture).text),
        Line("Change Upper texture    (Current: %s)", TextureName(s.upperTexture).text),
        Line("Change Lower texture    (Current: %s)", TextureName(s.lowerTexture).text),
        Line("Change Texture X offset (Current: %d)", s.xOffset),
        Line("Change Texture Y offset (Current: %d)", s.yOffset),
        Line("Change Sector ref.      (Current: #%d)", s.sector),
    };
    // Each follow-up box stands 84 right of x and 10 lower per item, at y + 78 + 10 * item: item 3
    // gives y + 108.
    const int16_t mx = int16_t(x + 84);
    switch (ChooseLine(int16_t(x + 42), int16_t(y + 54), title, items)) {
    case 1:
        ChooseAndSetName(mx, int16_t(y + 88), "Choose a wall texture", false, sidedefs, OT_SIDEDEFS,
                         level.sidedefs, &SideDef::normalTexture);
        break;
    case 2:
        ChooseAndSetName(mx, int16_t(y + 98), "Choose a wall texture", false, sidedefs, OT_SIDEDEFS,
                         level.sidedefs, &SideDef::upperTexture);
        break;
    case 3:
        ChooseAndSetName(mx, int16_t(y + 108), "Choose a wall texture", false, sidedefs,
                         OT_SIDEDEFS, level.sidedefs, &SideDef::lowerTexture);
        break;
    case 4:
        // Offsets may be negative, so the range runs both ways from zero.
        AskAndSet(mx, int16_t(y + 118), sidedefs, level.sidedefs, &SideDef::xOffset, -255, 255);
        break;
    case 5:
        AskAndSet(mx, int16_t(y + 128), sidedefs, level.sidedefs, &SideDef::yOffset, -255, 255);
        break;
    case 6: {
        const int16_t to = AskObjectReference(mx, int16_t(y + 138), OT_SECTORS, false, s.sector);
        // Sector 0 is a valid answer, hence the least value 0; a cancelled box changes nothing.
        if (Answered(to, 0))
            ChangeEach(sidedefs, false, [&](int16_t n) { level.sidedefs[n].sector = to; });
        break;
    }
    default:
        break;
    }
}
