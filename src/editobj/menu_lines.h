// Pieces shared by the property menus: menu lines, the menus themselves, applying a choice.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "level/swap.h"
#include "level/textures.h"
#include "objects/selection.h"
#include "ui/dialogs.h"

// A menu line, formatted into a buffer that lives while the menu is shown.
struct MenuLine {
    char text[60];
};
MenuLine Line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The top of a menu of `count` items opened at y: higher up when it would end below the
// screen.
int16_t MenuTopThatFits(int16_t y, int16_t count, bool titled);

// A numbered menu of the items: the chosen item's number from 1, 0 after Esc.
inline int16_t ChooseItem(int16_t x, int16_t y, const char* title,
                          std::initializer_list<const char*> items) {
    return RunMenu(x, y, title, int16_t(items.size()), nullptr, items.begin(), nullptr);
}

// The same for formatted lines under a formatted title.
template <size_t N>
int16_t ChooseLine(int16_t x, int16_t y, const MenuLine& title, const MenuLine (&items)[N]) {
    const char* texts[N];
    for (size_t i = 0; i < N; i++)
        texts[i] = items[i].text;
    return RunMenu(x, y, title.text, int16_t(N), nullptr, texts, nullptr);
}

// Whether a number question's answer is to be applied: not Esc and at least `least`. Esc's
// -32767 cannot be typed, so it is told apart even when the range reaches below it.
inline bool Answered(int16_t answer, int16_t least) {
    return answer != kNumberCancelled && answer >= least;
}

// Sets `levelChanged`, and `geometryChanged` too when `geometry`.
void MarkChanged(bool geometry);
// Applies a change to every object of the list and marks the level as changed.
template <typename Change> void ChangeEach(SelectionList list, bool geometry, Change change) {
    for (; list != nullptr; list = list->next)
        change(list->objnum);
    MarkChanged(geometry);
}

// A number box for one field of every listed record, starting from the head's value; the value
// typed is written as it is.
template <typename Record>
void AskAndSet(int16_t x, int16_t y, SelectionList list, Record* records, int16_t Record::*field,
               int16_t min, int16_t max) {
    const int16_t to = AskNumberInRange(x, y, min, max, records[list->objnum].*field);
    if (Answered(to, min)) ChangeEach(list, false, [&](int16_t n) { records[n].*field = to; });
}

// Moves every listed Thing or Vertex by the difference between (fromX, fromY), the current
// object's place, and (toX, toY), so that they keep their distances; marks the change.
void MoveEachBy(ObjectType kind, SelectionList list, int16_t fromX, int16_t fromY, int16_t toX,
                int16_t toY);

// The wall texture chooser (or the flat chooser) starting from the name in `current` (copied
// before the chooser opens): the chosen name, empty after Esc. The level's arrays that no guard
// holds may leave memory while it is open.
TextureText ChooseTexture(int16_t x, int16_t y, const char* title, bool flats,
                          const char (&current)[8]);

// The texture chooser for one name field of every listed record, starting from the head's
// name; a chosen name is copied into each. `records` is the level's array, read again after the
// chooser, which may have sent it out of memory.
template <typename Record>
void ChooseAndSetName(int16_t x, int16_t y, const char* title, bool flats, SelectionList list,
                      ObjectType kind, Record* const& records, char (Record::*field)[8]) {
    const TextureText name = ChooseTexture(x, y, title, flats, records[list->objnum].*field);
    const KeepInMemory held({kind});
    if (name.text[0] != 0)
        ChangeEach(list, false, [&](int16_t n) { SetTextureName(records[n].*field, name.text); });
}

// The menus behind EditProperties; the list's head is the current object.
void ThingMenu(int16_t x, int16_t y, SelectionList things);
void VertexMenu(int16_t x, int16_t y, SelectionList vertexes);
void LineDefsModeMenu(int16_t x, int16_t y, SelectionList linedefs);
void SideDefMenu(int16_t x, int16_t y, SelectionList sidedefs);
void SectorMenu(int16_t x, int16_t y, SelectionList sectors);
