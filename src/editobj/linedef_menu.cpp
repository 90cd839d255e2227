// LineDefs mode: the choice between the LineDef and its SideDefs, and the LineDef menu.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "editobj/menu_lines.h"
#include "editobj/object_numbers.h"
#include "editobj/properties.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "names/names.h"
#include "objects/sidedefs.h"
#include "ui/graphics.h"

namespace {

// A menu's keys choose 35 items: "1".."9" and "A".."Z".
constexpr int kMostItems = 35;
constexpr int16_t kFlagBits = 9;

// Item n of the flag menu inverts bit n - 1 of every LineDef's own flags, so LineDefs that
// differed still differ; the last item sets all the flags.
void ChangeFlags(int16_t x, int16_t y, SelectionList linedefs, const LineDef& current) {
    const char* items[kFlagBits + 1];
    for (int16_t bit = 1; bit <= kFlagBits; bit++)
        items[bit - 1] = FlagItemText(linedefs->objnum, bit);
    items[kFlagBits] = "(Enter a decimal value)";
    const int16_t item = RunMenu(int16_t(x + 84), int16_t(y + 68),
                                 "Toggle the flags:", kFlagBits + 1, nullptr, items, nullptr);
    auto flags = [](int16_t n) -> int16_t& { return level.linedefs[n].flags; };
    if (item >= 1 && item <= kFlagBits) {
        const int16_t bit = int16_t(1 << (item - 1));
        ChangeEach(linedefs, false, [&](int16_t n) { flags(n) = int16_t(flags(n) ^ bit); });
    } else if (item == kFlagBits + 1) {
        const int16_t value =
            AskNumberInRange(int16_t(x + 126), int16_t(y + 182), 0, 511, current.flags);
        if (Answered(value, 0)) ChangeEach(linedefs, false, [&](int16_t n) { flags(n) = value; });
    }
}

// "Normal", a category's list, or a number: the type, or a negative number when cancelled.
int16_t ChooseLineDefType(int16_t x, int16_t y, int16_t current) {
    // Both floor lists open at the same height; the lists added later open below the others.
    constexpr int16_t listTops[] = {122, 132, 142, 142, 152, 162, 172};
    const char* items[2 + std::size(listTops)];
    const int16_t categories =
        std::min<int16_t>(lineDefCategoryCount, int16_t(std::size(listTops)));
    items[0] = "Normal";
    for (int16_t k = 0; k < categories; k++)
        items[1 + k] = lineDefCategories[k].title;
    items[1 + categories] = "(Enter a decimal value)";
    const int16_t item =
        RunMenu(int16_t(x + 84), int16_t(y + 78), "Choose a LineDef type:", int16_t(categories + 2),
                nullptr, items, nullptr);
    if (item == 1) return 0;
    if (item >= 2 && item <= 1 + categories) {
        const LineDefCategory& category = lineDefCategories[item - 2];
        return LineDefTypeMenu(int16_t(x + 126), int16_t(y + listTops[item - 2]), category.types,
                               category.count);
    }
    if (item == categories + 2) {
        const int16_t type = AskNumberInRange(int16_t(x + 126), int16_t(y + 182), 0, 255, current);
        return Answered(type, 0) ? type : int16_t(-1);
    }
    return -1;
}

// A new value for one reference field of every selected LineDef (a Vertex, or a SideDef that
// may be none), asked for with the current LineDef's value.
void ChangeReference(int16_t x, int16_t y, SelectionList linedefs, int16_t LineDef::*field,
                     ObjectType kind, int16_t current) {
    const bool none = kind == OT_SIDEDEFS;
    const int16_t to = AskObjectReference(x, y, kind, none, current);
    if (Answered(to, none ? -1 : 0))
        ChangeEach(linedefs, true, [&](int16_t n) { level.linedefs[n].*field = to; });
}

void LineDefMenu(int16_t x, int16_t y, SelectionList linedefs) {
    EnsureInMemory({OT_LINEDEFS});
    const LineDef l = level.linedefs[linedefs->objnum];
    const MenuLine title = Line("Edit LineDef #%d", linedefs->objnum);
    const MenuLine items[] = {
        Line("Change Flags            (Current: %d)", l.flags),
        Line("Change Type             (Current: %d)", l.type),
        Line("Change Sector tag       (Current: %d)", l.sectorTag),
        Line("Change Starting Vertex  (Current: #%d)", l.startVertex),
        Line("Change Ending Vertex    (Current: #%d)", l.endVertex),
        Line("Change 1st SideDef ref. (Current: #%d)", l.firstSideDef),
        Line("Change 2nd SideDef ref. (Current: #%d)", l.secondSideDef),
    };
    const int16_t mx = int16_t(x + 84);
    switch (ChooseLine(int16_t(x + 42), int16_t(y + 34), title, items)) {
    case 1:
        ChangeFlags(x, y, linedefs, l);
        break;
    case 2: {
        const int16_t type = ChooseLineDefType(x, y, l.type);
        if (type >= 0)
            ChangeEach(linedefs, false, [&](int16_t n) { level.linedefs[n].type = type; });
        break;
    }
    case 3:
        AskAndSet(mx, int16_t(y + 88), linedefs, level.linedefs, &LineDef::sectorTag, 0, 255);
        break;
    case 4:
        ChangeReference(mx, int16_t(y + 98), linedefs, &LineDef::startVertex, OT_VERTEXES,
                        l.startVertex);
        break;
    case 5:
        ChangeReference(mx, int16_t(y + 108), linedefs, &LineDef::endVertex, OT_VERTEXES,
                        l.endVertex);
        break;
    case 6:
        ChangeReference(mx, int16_t(y + 118), linedefs, &LineDef::firstSideDef, OT_SIDEDEFS,
                        l.firstSideDef);
        break;
    case 7:
        ChangeReference(mx, int16_t(y + 128), linedefs, &LineDef::secondSideDef, OT_SIDEDEFS,
                        l.secondSideDef);
        break;
    default:
        break;
    }
}

// The SideDef menu for a temporary list of SideDefs, freed whatever the outcome.
void EditSideDefs(int16_t x, int16_t y, SelectionList sidedefs) {
    if (sidedefs != nullptr) SideDefMenu(x, y, sidedefs);
    ClearSelection(&sidedefs);
}

} // namespace

const char* FlagItemText(int16_t linedef, int16_t bit) {
    static char texts[kFlagBits][50];
    if (bit < 1 || bit > kFlagBits) return "";
    char* text = texts[bit - 1];
    const int16_t value = int16_t(1 << (bit - 1));
    const bool set = level.linedefs[linedef].flags & value;
    snprintf(text, sizeof texts[0], "%s%s", set ? "\x04 " : "  ", LineDefFlagText(value));
    return text;
}

int16_t LineDefTypeMenu(int16_t x, int16_t y, const int16_t* types, int16_t count) {
    count = std::min<int16_t>(count, kMostItems);
    int longest = 0;
    for (int16_t i = 0; i < count; i++)
        longest = std::max(longest, int(strlen(LineDefTypeFull(types[i]))));
    struct Item {
        char text[80];
    };
    Item lines[kMostItems];
    const char* items[kMostItems];
    for (int16_t i = 0; i < count; i++) {
        snprintf(lines[i].text, sizeof lines[i].text, "%-*s[%3d]", longest + 1,
                 LineDefTypeFull(types[i]), types[i]);
        items[i] = lines[i].text;
    }
    // A long list moves up until it ends on the screen.
    const int16_t height = int16_t(10 * count + 12);
    y = std::max<int16_t>(0, std::min<int16_t>(y, int16_t(graphics.screenMaxY - height)));
    const int16_t item = RunMenu(x, y, nullptr, count, nullptr, items, nullptr);
    return item == 0 ? int16_t(-1) : types[item - 1];
}

void LineDefsModeMenu(int16_t x, int16_t y, SelectionList linedefs) {
    EnsureInMemory({OT_LINEDEFS, OT_SIDEDEFS});
    const bool hasFirst = FirstSideDefOf(linedefs->objnum) >= 0;
    const bool hasSecond = SecondSideDefOf(linedefs->objnum) >= 0;
    switch (ChooseItem(x, y, "Choose the object to edit:",
                       {"Edit the LineDef", hasFirst ? "Edit the 1st SideDef" : "Add a 1st SideDef",
                        hasSecond ? "Edit the 2nd SideDef" : "Add a 2nd SideDef"})) {
    case 1:
        LineDefMenu(x, y, linedefs);
        break;
    case 2:
        if (hasFirst)
            EditSideDefs(x, y, FirstSideDefsOf(linedefs));
        else
            AddFirstSideDefs(linedefs);
        break;
    case 3:
        if (hasSecond)
            EditSideDefs(x, y, SecondSideDefsOf(linedefs));
        else
            AddSecondSideDefs(linedefs);
        break;
    default:
        break;
    }
}
