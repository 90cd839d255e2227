// Property editing: the menu of the editing mode, opened for the selection.
#include "editobj/properties.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "editobj/menu_lines.h"
#include "level/level.h"
#include "level/swap.h"
#include "objects/objects.h"
#include "ui/graphics.h"

MenuLine Line(const char* format, ...) {
    MenuLine line;
    va_list args;
    va_start(args, format);
    // A longer text is cut to 59 characters and still ends with a zero.
    vsnprintf(line.text, sizeof line.text, format, args);
    va_end(args);
    return line;
}

int16_t MenuTopThatFits(int16_t y, int16_t count, bool titled) {
    // Seventeen titled items take 198 rows. With screenMaxY at 479 the top is at most 281: a y of
    // 300 becomes 281, while 100 stays. A menu taller than the screen starts at 0.
    const int16_t height = int16_t(10 * count + (titled ? 28 : 12));
    return std::max<int16_t>(0, std::min<int16_t>(y, int16_t(graphics.screenMaxY - height)));
}

void MarkChanged(bool geometry) {
    level.levelChanged = 1;
    if (geometry) level.geometryChanged = 1;
}

void MoveEachBy(ObjectType kind, SelectionList list, int16_t fromX, int16_t fromY, int16_t toX,
                int16_t toY) {
    // The call without a list only sets the starting point, so it must come before the real move,
    // which measures its distance from there.
    MoveSelectionTo(kind, nullptr, fromX, fromY, 0);
    // A refused move changes nothing; a move by nothing still counts as an edit.
    if (MoveSelectionTo(kind, list, toX, toY, 0) >= 0) MarkChanged(kind == OT_VERTEXES);
}

void EditProperties(int16_t x, int16_t y, ObjectType mode, SelectionList selection) {
    const KeepInMemory held({mode});
    // The menus read the head at once, so an empty list must not reach them.
    if (selection == nullptr) return;
    switch (mode) {
    case OT_THINGS:
        ThingMenu(x, y, selection);
        break;
    case OT_VERTEXES:
        VertexMenu(x, y, selection);
        break;
    case OT_LINEDEFS:
        LineDefsModeMenu(x, y, selection);
        break;
    case OT_SECTORS:
        SectorMenu(x, y, selection);
        break;
    default:
        break;
    }
}
