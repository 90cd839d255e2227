// The menu of pre-defined shapes: a rectangle or a polygon inserted at the pointer.
#include "editobj/misc_operations.h"
#include "editobj/object_numbers.h"
#include "objects/selection.h"
#include "objects/shapes.h"
#include "ui/dialogs.h"

void InsertShape(int16_t x, int16_t y, int16_t mapX, int16_t mapY) {
    // The same point serves as both corners, so the box shrinks to the pointer's position. A
    // negative result means that it lies outside all Sectors.
    const int16_t sector = FindObjectInBox(OT_SECTORS, mapX, mapY, mapX, mapY);
    const bool keyboard = x == -1;
    static const char* const items[] = {"Rectangle", "Polygon (N sides)", "Stairs", "Hidden stairs"};
    const char* title = !keyboard ? nullptr
                        : sector < 0 ? "Insert a pre-defined object (outside)"
                                     : "Insert a pre-defined object (inside a Sector)";
    // Outside a Sector only the first two items are offered, by passing a smaller count. The
    // shapes that need a Sector must therefore stay at the end of the list.
    const int16_t item = RunMenu(x, keyboard ? -1 : y, title, sector < 0 ? 2 : 4, nullptr, items, nullptr);
    switch (item) {
    case 1: {
        int16_t width = 256, height = 128;
        // The sizes above are the starting values; Esc returns false and nothing is inserted.
        if (AskTwoValues(-1, -1, "Width", "Height", 2000, 2000, &width, &height))
            InsertRectangle(mapX, mapY, width, height, sector);
        break;
    }
    case 2: {
        int16_t sides = 8, radius = 128;
        if (AskTwoValues(-1, -1, "Number of sides", "Radius", 32, 2000, &sides, &radius))
            InsertPolygon(mapX, mapY, sides, radius, sector);
        break;
    }
    case 3:
    case 4:
        NotYetBox();
        break;
    default:
        break;
    }
}
