// The builder of Boom's generalized LineDef types: the kind, then each of its fields from a
// list of its values, with the number and its words in view.
#include <cstdio>
#include <string>
#include <vector>

#include "editobj/menu_lines.h"
#include "editobj/properties.h"
#include "names/generalized.h"
#include "ui/dialogs.h"

namespace {

// The kind menu: the first number of the chosen kind (every field 0), or -1 after Esc.
int16_t ChooseKind(int16_t x, int16_t y) {
    // The array is not sized from the table, so generalizedKindCount must not exceed 16.
    const char* items[16];
    for (int16_t k = 0; k < generalizedKindCount; k++)
        items[k] = generalizedKinds[k].name;
    const int16_t item =
        RunMenu(x, MenuTopThatFits(y, generalizedKindCount, true),
                "Choose a generalized kind:", generalizedKindCount, nullptr, items, nullptr);
    // Menu items count from 1 and 0 means Esc, so item 1 is kind 0.
    return item == 0 ? int16_t(-1) : generalizedKinds[item - 1].first;
}

// The values of one field: the chosen value, or -1 after Esc.
int16_t ChooseValue(int16_t x, int16_t y, int16_t type, int16_t field) {
    // The type must belong to a kind, since the result is used as an index unchecked; the loop in
    // GeneralizedTypeMenu sees to that.
    const GeneralizedField& f = generalizedKinds[GeneralizedKindOf(type)].fields[field];
    std::vector<const char*> items;
    // A field of width 3 offers the 8 values 0 to 7.
    for (int16_t v = 0; v < (1 << f.width); v++)
        items.push_back(GeneralizedValueName(type, field, v));
    const int16_t count = int16_t(items.size());
    const int16_t item =
        RunMenu(x, MenuTopThatFits(y, count, true), GeneralizedFieldLabel(type, field), count,
                nullptr, items.data(), nullptr);
    // Item 1 is value 0, and Esc, which is item 0, becomes -1.
    return int16_t(item - 1);
}

} // namespace

// Redraws the menu after every choice until the type is used or dropped. A current type that is
// not generalized leads to the kind menu first. Nothing is stored here: the caller gets the
// number, or -1.
int16_t GeneralizedTypeMenu(int16_t x, int16_t y, int16_t current) {
    int16_t type = GeneralizedKindOf(current) >= 0 ? current : ChooseKind(x, y);
    while (type >= 0) {
        const GeneralizedKind& kind = generalizedKinds[GeneralizedKindOf(type)];
        std::vector<std::string> lines;
        lines.push_back(std::string("Kind:            ") + kind.name);
        for (int16_t f = 0; f < kind.fieldCount; f++) {
            char line[64];
            snprintf(line, sizeof line, "%-16s %s",
                     (std::string(GeneralizedFieldLabel(type, f)) + ":").c_str(),
                     GeneralizedValueName(type, f, GeneralizedFieldValue(type, f)));
            lines.push_back(line);
        }
        lines.push_back("Use " + GeneralizedTypeWords(type));
        // The pointers are taken only once lines is complete, because a growing vector moves its
        // strings.
        std::vector<const char*> items;
        for (const std::string& line : lines)
            items.push_back(line.c_str());
        char title[40];
        snprintf(title, sizeof title, "Generalized type %d", type);
        const int16_t count = int16_t(items.size());
        const int16_t item = RunMenu(x, MenuTopThatFits(y, count, true), title, count, nullptr,
                                     items.data(), nullptr);
        if (item == 0) return -1;
        // The last row accepts the type. With 5 fields there are 7 rows: 1 is the kind, 2 to 6 are
        // fields 0 to 4, and 7 is this one.
        if (item == int16_t(items.size())) return type;
        const int16_t subX = int16_t(x + 42), subY = int16_t(y + 24 + 10 * item);
        if (item == 1) {
            const int16_t chosen = ChooseKind(subX, subY);
            // A new kind starts with all its fields at 0; Esc keeps the type as it was.
            if (chosen >= 0) type = chosen;
        } else {
            const int16_t value = ChooseValue(subX, subY, type, int16_t(item - 2));
            if (value >= 0) type = WithGeneralizedField(type, int16_t(item - 2), value);
        }
    }
    return -1;
}
