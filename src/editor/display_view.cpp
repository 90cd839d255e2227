// Placing the view: centring it on a map point and jumping to an object.
#include <cmath>
#include <cstdlib>

#include "editor/display.h"
#include "editor/editor.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "objects/selection.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// The object under the 4-pixel pick box around the pointer, as the editor loop finds it.
int16_t ObjectUnderPointer(ObjectType kind) {
    return FindObjectInBox(kind, ToMapX(static_cast<int16_t>(view.pointerX - 4)),
                           ToMapY(static_cast<int16_t>(view.pointerY + 4)),
                           ToMapX(static_cast<int16_t>(view.pointerX + 4)),
                           ToMapY(static_cast<int16_t>(view.pointerY - 4)));
}

// The lowest-numbered LineDef with a side in the Sector, or -1.
int16_t FirstLineDefOfSector(int16_t sector) {
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
        const LineDef& line = level.linedefs[n];
        if (SectorOfSideDef(line.firstSideDef) == sector ||
            SectorOfSideDef(line.secondSideDef) == sector)
            return n;
    }
    return -1;
}

// A Sector whose reference point lies outside it (a ring, a U shape): look at it from just
// inside its first LineDef instead, about 7 map units in, at the scale the jump started with.
void CentreInsideSector(int16_t sector, float oldScale) {
    view.viewScale = oldScale;
    const int16_t linedef = FirstLineDefOfSector(sector);
    if (linedef < 0) return;
    int16_t lx = 0, ly = 0, x = 0, y = 0;
    ObjectPosition(OT_LINEDEFS, linedef, &lx, &ly);
    ObjectPosition(OT_SECTORS, sector, &x, &y);
    // Differences in 32 bits: across a level wider than 32767 units they must not wrap.
    const int32_t dx = x - lx, dy = y - ly;
    int32_t f = static_cast<int32_t>(std::hypot(std::abs(dx), std::abs(dy)) + 0.5) / 7;
    if (f <= 1) f = 2;
    CentreViewOn(static_cast<int16_t>(lx + dx / f), static_cast<int16_t>(ly + dy / f));
}

} // namespace

void CentreViewOn(int16_t x, int16_t y) {
    view.viewX = x;
    view.viewY = y;
    view.pointerX = graphics.screenMidX;
    view.pointerY = graphics.screenMidY;
}

void JumpToObject(ObjectType kind, int16_t number) {
    int16_t x = 0, y = 0;
    ObjectPosition(kind, number, &x, &y);
    CentreViewOn(x, y);
    const float oldScale = view.viewScale;
    while (view.viewScale < 4 && ObjectUnderPointer(kind) != number)
        view.viewScale = ZoomedIn(view.viewScale); // the zoom-in key's step
    if (kind == OT_SECTORS &&
        FindObjectInBox(OT_SECTORS, view.viewX, view.viewY, view.viewX, view.viewY) != number)
        CentreInsideSector(number, oldScale);
    if (mouseAvailable) PlaceMouse(view.pointerX, view.pointerY);
}
