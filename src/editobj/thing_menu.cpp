// The Thing menu: type by class or number, angle, skill levels and options, position.
#include <algorithm>
#include <iterator>
#include <vector>

#include "base/tones.h"
#include "editobj/menu_lines.h"
#include "editobj/properties.h"
#include "level/level.h"
#include "level/swap.h"
#include "names/game.h"
#include "names/things.h"

namespace {

constexpr int kMostItems = 30;

// The titles of the type lists, one per class of the class menu.
constexpr const char* kClassListTitles[] = {
    "Select Start Position Type",
    "Select Enemy",
    "Select Weapon",
    "Select Bonus",
    "Select Decoration",
    "Select Decoration",
    "Select Decoration",
    "Select Decoration",
    "Select Special",
};

// "Select Class", then the class's list or the number box: the type, or a negative number when
// cancelled. Esc in the class menu itself sounds the tone. Boom and MBF21 add a class of their
// own Things.
int16_t ChooseThingType(int16_t x, int16_t y, int16_t current) {
    std::vector<const ThingClass*> classes;
    for (int16_t k = 0;
         k < std::min<int16_t>(thingClassCount, int16_t(std::size(kClassListTitles))); k++)
        classes.push_back(&thingClasses[k]);
    if (BoomFeatures())
        classes.push_back(CurrentGame() == GAME_MBF21 ? &mbf21ThingClass : &boomThingClass);
    std::vector<const char*> items;
    for (const ThingClass* c : classes)
        items.push_back(c->title);
    items.push_back("(Enter a decimal value)");
    const int16_t k = RunMenu(int16_t(x + 42), int16_t(y + 34), "Select Class",
                              int16_t(items.size()), nullptr, items.data(), nullptr);
    if (k == 0) {
        WarnTone();
        return -1;
    }
    if (k <= int16_t(classes.size())) {
        const char* title =
            k <= int16_t(std::size(kClassListTitles)) ? kClassListTitles[k - 1] : "Select Special";
        return ThingTypeMenu(int16_t(x + 84), int16_t(y + 58 + 10 * k), title,
                             classes[k - 1]->types, classes[k - 1]->count);
    }
    const int16_t type = AskNumberInRange(int16_t(x + 84), int16_t(y + 158), 0, 9999, current);
    return Answered(type, 0) ? type : int16_t(-1);
}

// The angle of the "Select Angle" menu's item, -1 after Esc.
int16_t ChooseAngle(int16_t x, int16_t y) {
    // Degrees run anticlockwise from East at 0 but the menu runs clockwise from North, so this
    // order must match the item texts: item 4, SouthEast, gives angles[3], 315.
    constexpr int16_t angles[] = {90, 45, 0, 315, 270, 225, 180, 135};
    const int16_t item = ChooseItem(
        int16_t(x + 42), int16_t(y + 44), "Select Angle",
        {"North", "NorthEast", "East", "SouthEast", "South", "SouthWest", "West", "NorthWest"});
    return item == 0 ? int16_t(-1) : angles[item - 1];
}

// The option bits after the three skill bits, with their menu items: DOOM II's two, Boom's
// "not in" bits and MBF's friendly monsters.
struct OptionBit {
    int16_t bit;
    const char* item;
    GameFormat since;
};
constexpr OptionBit kOptionBits[] = {
    {8, "Toggle \"Deaf/Ambush\" bit", GAME_DOOM2},
    {16, "Toggle \"Multi-player only\" bit", GAME_DOOM2},
    {16, "Toggle \"Not in single player\" bit", GAME_BOOM}, // the same bit, as Boom names it
    {32, "Toggle \"Not in DeathMatch\" bit", GAME_BOOM},
    {64, "Toggle \"Not in cooperative\" bit", GAME_BOOM},
    {128, "Toggle \"Friendly\" bit", GAME_MBF21},
};

// Whether a later row of the game names the same bit anew.
bool RenamedLater(const OptionBit& o) {
    for (const OptionBit* later = &o + 1; later != std::end(kOptionBits); later++)
        if (later->bit == o.bit && later->since <= CurrentGame()) return true;
    return false;
}

void ChangeWhenAppears(int16_t x, int16_t y, SelectionList things, int16_t current) {
    std::vector<const char*> items = {
        "D12          (Easy only)",         "D3           (Medium only)",
        "D12, D3      (Easy and Medium)",   "D45          (Hard only)",
        "D12, D45     (Easy and Hard)",     "D3, D45      (Medium and Hard)",
        "D12, D3, D45 (Easy, Medium, Hard)"};
    std::vector<int16_t> bits;
    int16_t kept = 0; // the option bits of the game, which a skill item leaves as they are
    for (const OptionBit& o : kOptionBits)
        if (o.since <= CurrentGame() && !RenamedLater(o)) {
            items.push_back(o.item);
            bits.push_back(o.bit);
            kept = int16_t(kept | o.bit);
        }
    items.push_back("(Enter a decimal value)");
    const int16_t item = RunMenu(int16_t(x + 42), int16_t(y + 54), "Choose the difficulty level(s)",
                                 int16_t(items.size()), nullptr, items.data(), nullptr);
    auto flags = [](int16_t n) -> int16_t& { return level.things[n].whenAppears; };
    const int16_t options = int16_t(bits.size());
    if (item >= 1 && item <= 7) {
        // The skill bits take the item's pattern; the option bits stay, other bits go.
        ChangeEach(things, false, [&](int16_t n) { flags(n) = int16_t((flags(n) & kept) | item); });
    } else if (item >= 8 && item < 8 + options) {
        const int16_t bit = bits[item - 8];
        ChangeEach(things, false, [&](int16_t n) { flags(n) = int16_t(flags(n) ^ bit); });
    } else if (item == 8 + options) {
        const int16_t most = int16_t(2 * bits.back() - 1); // every bit up to the highest
        const int16_t value = AskNumberInRange(int16_t(x + 84), int16_t(y + 158), 1, most, current);
        if (Answered(value, 1)) ChangeEach(things, false, [&](int16_t n) { flags(n) = value; });
    }
}

} // namespace

int16_t ThingTypeMenu(int16_t x, int16_t y, const char* title, const int16_t* types,
                      int16_t count) {
    count = std::min<int16_t>(count, kMostItems);
    MenuLine lines[kMostItems];
    const char* items[kMostItems];
    for (int16_t i = 0; i < count; i++) {
        lines[i] = Line("%s", ThingTypeLabel(types[i]));
        // The items point into lines, so that array must live until RunMenu returns.
        items[i] = lines[i].text;
    }
    const int16_t item = RunMenu(x, y, title, count, nullptr, items, nullptr);
    return item == 0 ? int16_t(-1) : types[item - 1];
}

void ThingMenu(int16_t x, int16_t y, SelectionList things) {
    const KeepInMemory held({OT_THINGS});
    const Thing t = level.things[things->objnum];
    const MenuLine title = Line("Edit Thing #%d", things->objnum);
    const MenuLine items[] = {
        Line("Change Type          (Current: %s)", ThingTypeLabel(t.type)),
        Line("Change Angle         (Current: %s)", AngleLabel(t.angle)),
        Line("Change When Appears  (Current: %s)", SkillFlagsText(t.whenAppears)),
        Line("Change X position    (Current: %d)", t.x),
        Line("Change Y position    (Current: %d)", t.y),
    };
    switch (ChooseLine(x, y, title, items)) {
    case 1: {
        const int16_t chosen = ChooseThingType(x, y, t.type);
        if (chosen >= 0)
            ChangeEach(things, false, [&](int16_t n) { level.things[n].type = chosen; });
        break;
    }
    case 2: {
        const int16_t chosen = ChooseAngle(x, y);
        if (chosen >= 0)
            ChangeEach(things, false, [&](int16_t n) { level.things[n].angle = chosen; });
        break;
    }
    case 3:
        ChangeWhenAppears(x, y, things, t.whenAppears);
        break;
    case 4: {
        const int16_t to =
            AskNumberInRange(int16_t(x + 42), int16_t(y + 64), level.minX, level.maxX, t.x);
        if (Answered(to, level.minX)) MoveEachBy(OT_THINGS, things, t.x, t.y, to, t.y);
        break;
    }
    case 5: {
        const int16_t to =
            AskNumberInRange(int16_t(x + 42), int16_t(y + 74), level.minY, level.maxY, t.y);
        if (Answered(to, level.minY)) MoveEachBy(OT_THINGS, things, t.x, t.y, t.x, to);
        break;
    }
    default:
        break;
    }
}
