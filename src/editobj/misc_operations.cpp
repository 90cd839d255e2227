// The per-mode menu of miscellaneous operations: checks of the selection, then the operation.
#include "editobj/misc_operations.h"

#include <cstdio>
#include <initializer_list>

#include "base/settings.h"
#include "editobj/object_numbers.h"
#include "level/level.h"
#include "level/swap.h"
#include "names/names.h"
#include "objects/constructions.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/refusal.h"
#include "pictures/wall_texture.h"
#include "ui/dialogs.h"

namespace {

// A refusal naming the mode's kind of object ("You must select at least one %s").
void RefuseFor(const char* format, ObjectType mode) {
    // The format must hold one %s, which takes the kind's name; the finished line is then shown as
    // an ordinary refusal.
    char line[128];
    FormatLine(line, format, ObjectKindName(mode));
    Refuse(line, nullptr);
}

// True when the selection holds exactly (or, with orMore, at least) `count` objects; otherwise
// the refusal `message`.
bool Needs(SelectionList list, int16_t count, bool orMore, const char* message) {
    // With count 2 and no orMore, three selected objects are refused as well as one; with count 3
    // and orMore, three or more pass. Callers may read the first `count` entries of the list after
    // a true result without testing them.
    const int32_t n = SelectionLength(list);
    if (n == count || (orMore && n > count)) return true;
    Refuse(message, nullptr);
    return false;
}

// The SideDefs of the selected LineDefs, each put at the front: first then second of each.
SelectionList SideDefsOfSelection(SelectionList linedefs) {
    // Because of the putting at the front, LineDefs A, B give the list B second, B first, A
    // second, A first. A negative reference means that the side is absent and adds nothing. The
    // list is a new one, which the caller has to pass on or clear.
    SelectionList sides = nullptr;
    const KeepInMemory held({OT_LINEDEFS});
    for (; linedefs != nullptr; linedefs = linedefs->next) {
        // A copy: adding to the list may swap the LineDefs out and back in at another place.
        const LineDef l = level.linedefs[linedefs->objnum];
        if (l.firstSideDef >= 0) SelectObject(&sides, l.firstSideDef);
        if (l.secondSideDef >= 0) SelectObject(&sides, l.secondSideDef);
    }
    return sides;
}

void RotateAndScale(ObjectType mode, SelectionList* selection) {
    // A lone Thing or Vertex is refused, while a single LineDef or Sector goes on to the question.
    if ((mode == OT_THINGS || mode == OT_VERTEXES) && SelectionLength(*selection) < 2) {
        RefuseFor("You must select more than one %s", mode);
        return;
    }
    // These values mean no change, and they are what the dialog starts from. The angle is
    // converted from degrees to radians and the scale from percent to a factor: 90 and 50 become
    // about 1.5708 and 0.5.
    int16_t degrees = 0, percent = 100;
    if (AskTwoValues(-1, -1, "rotation angle (\xF8)", "scale (%)", 360, 1000, &degrees, &percent))
        RotateScaleSelection(mode, *selection, degrees * 0.0174533, percent * 0.01);
}

// The item numbers are those of the whole menu: 1 and 2 are handled by ModeOperationsMenu, so the
// Vertex items start at 3, in the order in which they are added there.
void VertexOperation(int16_t item, SelectionList* selection) {
    switch (item) {
    case 3:
        DissolveVertexes(*selection);
        // DissolveVertexes gets only the list, not the caller's pointer to it, so the selection
        // has to be emptied here. FuseVertexes gets the pointer itself.
        ClearSelection(selection);
        break;
    case 4:
        FuseVertexes(selection);
        break;
    case 5:
        // The check also guarantees that `next` exists in the line after it.
        if (!Needs(*selection, 2, false, "You must select exactly two Vertices")) return;
        DivideSector((*selection)->objnum, (*selection)->next->objnum);
        ClearSelection(selection);
        break;
    }
}

// Numbered like VertexOperation, from 3 in the order of the added texts; a text inserted in the
// menu shifts each case after it.
void LineDefOperation(int16_t item, SelectionList* selection) {
    switch (item) {
    case 3:
        HalveLineDefs(*selection);
        break;
    case 4:
        if (!Needs(*selection, 2, false, "You must select exactly two LineDefs")) return;
        DivideSectorAtLineDefs((*selection)->objnum, (*selection)->next->objnum);
        ClearSelection(selection);
        break;
    case 5:
        DissolveLineDefs(selection);
        break;
    case 6:
        // Flipping and swapping share one function; true is the plain flip, false the swap of
        // SideDefs, which asks for confirmation first unless the expert setting is on.
        ReverseLineDefs(*selection, true);
        break;
    case 7:
        if (!settings.expert &&
            !ConfirmBox(-1, -1, "Warning: the Sector references are also swapped",
                        "You may get strange results if you don't know what you are doing..."))
            return;
        ReverseLineDefs(*selection, false);
        break;
    case 8: {
        // The alignment works on a list of SideDefs of its own, so the selection of LineDefs stays
        // as it is.
        SelectionList sides = SideDefsOfSelection(*selection);
        AlignSideDefsVertically(&sides);
        break;
    }
    case 9: {
        SelectionList sides = SideDefsOfSelection(*selection);
        AlignSideDefsHorizontally(&sides);
        break;
    }
    }
}

void SectorOperation(int16_t item, SelectionList* selection) {
    // Items 3 and 4 build from exactly one Sector, 5 and 6 spread heights over at least three.
    // Items below 3 must not get here, since 1 or 2 would count as a lift.
    if (item <= 4) {
        if (!Needs(*selection, 1, false, "You must select exactly one Sector")) return;
        (item == 3 ? BuildDoor : BuildLift)((*selection)->objnum);
        return;
    }
    if (!Needs(*selection, 3, true, "You must select three or more Sectors")) return;
    (item == 5 ? SpreadFloorHeights : SpreadCeilingHeights)(*selection);
}

int16_t OffsetQuestion(int16_t width) {
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "Enter initial offset between 0 and %d:", width);
    const int16_t value = AskNumberWithPrompt(-1, -1, prompt, 0, width, 0);
    // Esc is turned into -1, which cannot be confused with an answer because the smallest one
    // allowed is 0.
    return value == kNumberCancelled ? -1 : value;
}

int16_t TextureWidth(const char* name) {
    // A stored name of eight characters, such as STARTAN3, has no terminating zero, so it is
    // copied into nine zeroed bytes before it is used as a string.
    char text[9] = {};
    for (int i = 0; i < 8 && name[i]; i++)
        text[i] = name[i];
    int16_t width = -1, height = -1;
    TextureDimensions(&width, &height, text);
    return width;
}

} // namespace

void ModeOperationsMenu(int16_t x, int16_t y, ObjectType mode, SelectionList* selection) {
    char rotate[64];
    std::snprintf(rotate, sizeof rotate, "Rotate and scale %s", EditModeTitle(mode));
    // The longest list, that of the LineDefs, fills 2 + 7 = 9 of these places. `add` does not
    // check the bound, so the array must grow with the menus.
    const char* items[11] = {"Find first free tag number", rotate};
    int16_t count = 2;
    auto add = [&](std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            items[count++] = t;
    };
    if (mode == OT_VERTEXES)
        add({"Delete Vertex and join LineDefs", "Merge several Vertices into one",
             "Add a LineDef and split Sector"});
    else if (mode == OT_LINEDEFS)
        add({"Split LineDef (add new Vertex)", "Split LineDefs and Sector",
             "Delete LineDefs and join Sectors", "Flip LineDef", "Swap SideDefs",
             "Align textures (Y offset)", "Align textures (X offset)"});
    else if (mode == OT_SECTORS)
        add({"Make door from Sector", "Make lift from Sector", "Distribute Sector floor heights",
             "Distribute Sector ceiling heights"});
    // An x of -1 selects the keyboard form, which then ignores the given y.
    const bool keyboard = x == -1;
    const int16_t item = RunMenu(x, keyboard ? -1 : y, keyboard ? "Misc. Operations" : nullptr,
                                 count, nullptr, items, nullptr);
    if (item == 0) return;
    if (item == 1) {
        char line[64];
        std::snprintf(line, sizeof line, "First free tag number: %d", FirstFreeTag());
        NoticeBox(-1, -1, line, nullptr);
        return;
    }
    // The tag search above needs no selection, but the operations below read the list's head
    // without a test, so an empty list must stop here.
    if (*selection == nullptr) {
        RefuseFor("You must select at least one %s", mode);
        return;
    }
    if (item == 2) {
        RotateAndScale(mode, selection);
    } else if (mode == OT_VERTEXES) {
        VertexOperation(item, selection);
    } else if (mode == OT_LINEDEFS) {
        LineDefOperation(item, selection);
    } else if (mode == OT_SECTORS) {
        SectorOperation(item, selection);
    }
}

void AlignSideDefsHorizontally(SelectionList* list) {
    // The order of the texts is a code that is taken apart below: four items for each SideDef, in
    // each four the two with texture checking first, and in each pair the one with an offset
    // second.
    static const char* const items[] = {
        " SideDef 1,  Check for identical textures.     ",
        " SideDef 1,  As above, but with inital offset. ",
        " SideDef 1,  No texture checking.              ",
        " SideDef 1,  As above, but with inital offset. ",
        " SideDef 2, Check for identical textures.     ",
        " SideDef 2, As above, but with inital offset. ",
        " SideDef 2, No texture checking.              ",
        " SideDef 2, As above, but with inital offset. ",
    };
    const int16_t item =
        RunMenu(250, 110, "Aligning textures 'X' menu:", 8, nullptr, items, nullptr);
    if (item == 0) { // leaving the menu aligns nothing
        // LineDefOperation drops its list of SideDefs after this call, so it has to be emptied
        // here.
        ClearSelection(list);
        return;
    }
    // Item 7 gives k = 6: SideDef 2, no texture checking as 6 % 4 is 2, and no question as 6 is
    // even. Item 2 gives k = 1: SideDef 1, with checking and the offset question.
    const int16_t k = int16_t(item - 1);
    HorizontalAlignment how{int16_t(k < 4 ? 1 : 2), (k % 4) < 2, TextureWidth,
                            (k % 2) ? OffsetQuestion : nullptr};
    AlignSideDefsHorizontallyAs(list, how);
}
