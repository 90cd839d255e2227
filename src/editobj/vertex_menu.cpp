// The Vertex menu: the position of the selected Vertexes.
#include <algorithm>

#include "editobj/menu_lines.h"
#include "level/level.h"
#include "level/swap.h"

namespace {

// However small the level, a Vertex can go this far out.
constexpr int16_t kReach = 10000;

} // namespace

void VertexMenu(int16_t x, int16_t y, SelectionList vertexes) {
    const KeepInMemory held({OT_VERTEXES});
    const Vertex v = level.vertexes[vertexes->objnum];
    const MenuLine title = Line("Edit Vertex #%d", vertexes->objnum);
    const MenuLine items[] = {
        Line("Change X position (Current: %d)", v.x),
        Line("Change Y position (Current: %d)", v.y),
    };
    // The menu stands in its own place; the number boxes follow (x, y).
    const int16_t item = ChooseLine(0, 30, title, items);
    int16_t to = kNumberCancelled, least = 0;
    if (item == 1) {
        least = std::min(level.minX, int16_t(-kReach));
        to = AskNumberInRange(int16_t(x + 42), int16_t(y + 34), least, std::max(level.maxX, kReach),
                              v.x);
    } else if (item == 2) {
        least = std::min(level.minY, int16_t(-kReach));
        to = AskNumberInRange(int16_t(x + 42), int16_t(y + 44), least, std::max(level.maxY, kReach),
                              v.y);
    }
    if (!Answered(to, least)) return;
    MoveEachBy(OT_VERTEXES, vertexes, v.x, v.y, item == 1 ? to : v.x, item == 2 ? to : v.y);
}
