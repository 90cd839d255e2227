// LineDefs mode: the choice between the LineDef and its SideDefs, and the LineDef menu.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "editobj/menu_lines.h"
#include "editobj/object_numbers.h"
#include "editobj/properties.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "names/names.h"
#include "objects/sidedefs.h"

namespace {

// A menu's keys choose 35 items: "1".."9" and "A".."Z".
constexpr int kMostItems = 35;
constexpr int16_t kFlagBits = 16; // bit numbers 1 to 16: the whole flags word

// Item n of the flag menu inverts the game's nth flag bit in every LineDef's own flags, so
// LineDefs that differed still differ; the last item sets all the flags.
void ChangeFlags(int16_t x, int16_t y, SelectionList linedefs, const LineDef& current) {
    const std::vector<int16_t> bits = LineDefFlagBits();
    std::vector<const char*> items;
    for (int16_t bit : bits)
        items.push_back(
            FlagItemText(linedefs->objnum, int16_t(std::countr_zero(uint16_t(bit)) + 1)));
    items.push_back("(Enter a decimal value)");
    const int16_t item =
        RunMenu(int16_t(x + 84), int16_t(y + 68), "Toggle the flags:", int16_t(items.size()),
                nullptr, items.data(), nullptr);
    auto flags = [](int16_t n) -> int16_t& { return level.linedefs[n].flags; };
    const int16_t count = int16_t(bits.size());
    if (item >= 1 && item <= count) {
        const int16_t bit = bits[item - 1];
        ChangeEach(linedefs, false, [&](int16_t n) { flags(n) = int16_t(flags(n) ^ bit); });
    } else if (item == count + 1) {
        // The bits each game keeps when it loads a level.
        const int16_t most = CurrentGame() == GAME_MBF21 ? 0x3FFF : BoomFeatures() ? 0x3FF : 511;
        const int16_t value =
            AskNumberInRange(int16_t(x + 126), int16_t(y + 182), 0, most, current.flags);
        if (Answered(value, 0)) ChangeEach(linedefs, false, [&](int16_t n) { flags(n) = value; });
    }
}

// "Normal", a category's list, the generalized builder (Boom and MBF21) or a number: the type,
// or a negative number when cancelled.
int16_t ChooseLineDefType(int16_t x, int16_t y, int16_t current) {
    // Where each of DOOM II's lists opens (both floor lists at the same height); the lists that
    // follow open at the height of their item.
    constexpr int16_t doomTops[] = {122, 132, 142, 142, 152, 162, 172};
    std::vector<const LineDefCategory*> categories;
    for (int16_t k = 0; k < lineDefCategoryCount; k++)
        categories.push_back(&lineDefCategories[k]);
    const bool boom = BoomFeatures();
    if (boom)
        for (int16_t k = 0; k < boomLineDefCategoryCount; k++)
            categories.push_back(&boomLineDefCategories[k]);
    if (CurrentGame() == GAME_MBF21) categories.push_back(&mbf21LineDefCategory);
    std::vector<const char*> items = {"Normal"};
    for (const LineDefCategory* category : categories)
        items.push_back(category->title);
    if (boom) items.push_back("Generalized...");
    items.push_back("(Enter a decimal value)");
    const int16_t item =
        RunMenu(int16_t(x + 84), int16_t(y + 78), "Choose a LineDef type:", int16_t(items.size()),
                nullptr, items.data(), nullptr);
    // The height of item n's row (n from 1).
    auto rowOf = [&](int16_t n) { return int16_t(y + 92 + 10 * n); };
    const int16_t count = int16_t(categories.size());
    if (item == 1) return 0;
    if (item >= 2 && item <= 1 + count) {
        const int16_t k = int16_t(item - 2);
        const int16_t top =
            k < int16_t(std::size(doomTops)) ? int16_t(y + doomTops[k]) : rowOf(item);
        return LineDefTypeMenu(int16_t(x + 126), top, categories[k]->types, categories[k]->count);
    }
    if (boom && item == count + 2)
        return GeneralizedTypeMenu(int16_t(x + 126), rowOf(item), current);
    if (item == int16_t(items.size())) {
        // DOOM II's numbers stop at 141; Boom's generalized ones reach 32767.
        const int16_t most = boom ? int16_t(32767) : int16_t(255);
        const int16_t type = AskNumberInRange(int16_t(x + 126), rowOf(item), 0, most, current);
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
    // A SideDef reference may be -1 for none; a Vertex reference must be at least 0. Unlike flags,
    // type and tag, a new reference also marks the geometry as changed.
    if (Answered(to, none ? -1 : 0))
        ChangeEach(linedefs, true, [&](int16_t n) { level.linedefs[n].*field = to; });
}

void LineDefMenu(int16_t x, int16_t y, SelectionList linedefs) {
    const KeepInMemory held({OT_LINEDEFS});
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
    // The SideDef menu takes the list's head as its current object, so an empty list must not
    // reach it.
    if (sidedefs != nullptr) SideDefMenu(x, y, sidedefs);
    ClearSelection(&sidedefs);
}

} // namespace

const char* FlagItemText(int16_t linedef, int16_t bit) {
    // A returned text stays valid until the next call for the same bit, and the caller must not
    // free it.
    static char texts[kFlagBits][50];
    if (bit < 1 || bit > kFlagBits) return "";
    char* text = texts[bit - 1];
    const int16_t value = int16_t(1 << (bit - 1));
    const bool set = level.linedefs[linedef].flags & value;
    // Both prefixes are two characters wide, so the names line up whether the flag is set or not.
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
    const int16_t item =
        RunMenu(x, MenuTopThatFits(y, count, false), nullptr, count, nullptr, items, nullptr);
    return item == 0 ? int16_t(-1) : types[item - 1];
}

void LineDefsModeMenu(int16_t x, int16_t y, SelectionList linedefs) {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS});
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
