// The preferences menu: the default textures and heights that new objects receive.
#include "editor/preferences.h"

#include <cstdio>
#include <cstring>

#include "base/settings.h"
#include "level/textures.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/pictures.h"

namespace {

// A texture setting chosen again through a chooser that starts from its current name.
void ChooseInto(TextureSetting& setting, bool flat, int16_t x, int16_t y, const char* title) {
    // Eight characters and the terminator. The chooser works on this copy, so the setting stays
    // untouched until a name comes back.
    char name[9];
    std::snprintf(name, sizeof name, "%s", setting);
    if (flat)
        FlatChooser(x, y, title, flatCount, flatNames, name);
    else
        WallTextureChooser(x, y, title, wallTextureCount, wallTextures, name);
    // An empty name leaves the setting as it was.
    if (name[0] != '\0') std::snprintf(setting, sizeof setting, "%s", name);
}

// Negative heights are valid answers, so only a value below the range, under -512, can mean that
// there is no new height. A test for -1 or for any negative number would reject real heights.
void AskHeightInto(int16_t& setting, int16_t x, int16_t y) {
    const int16_t value = AskNumberInRange(x, y, -512, 511, setting);
    if (value >= -512) setting = value;
}

} // namespace

void PreferencesMenu(int16_t x, int16_t y) {
    // Only both values at -1 ask for centring. Half of what the menu's extent leaves free goes
    // before it: with maximums of 639 and 479, x becomes 110 and y 200.
    if (x == -1 && y == -1) {
        x = int16_t((graphics.screenMaxX - 419) / 2);
        y = int16_t((graphics.screenMaxY - 78) / 2);
    }
    // The lines carry the current values, so they are built anew at each call. snprintf cuts a
    // line at 63 characters instead of running into the next one.
    char lines[7][64];
    std::snprintf(lines[0], 64, "Change default wall texture    (Current: %s)",
                  settings.walltexture);
    std::snprintf(lines[1], 64, "Change default \"upper\" texture (Current: %s)",
                  settings.uppertexture);
    std::snprintf(lines[2], 64, "Change default \"lower\" texture (Current: %s)",
                  settings.lowertexture);
    std::snprintf(lines[3], 64, "Change default floor texture   (Current: %s)",
                  settings.floortexture);
    std::snprintf(lines[4], 64, "Change default ceiling texture (Current: %s)",
                  settings.ceiltexture);
    std::snprintf(lines[5], 64, "Change default floor height    (Current: %d)",
                  settings.floorheight);
    std::snprintf(lines[6], 64, "Change default ceiling height  (Current: %d)",
                  settings.ceilheight);
    // These pointers lead into `lines`, which must live as long as the menu runs.
    const char* items[7];
    for (int i = 0; i < 7; i++)
        items[i] = lines[i];
    // The choosers and questions open 42 to the right of the menu. From the third item on they
    // also move down by ten for each item, from 34 to 74; the first two share the place of the
    // third.
    const int16_t x1 = int16_t(x + 42);
    // Results count from 1 in the order of `lines`, so a new item needs its text, its case and
    // both counts of 7 changed together. Any other result changes nothing, and the menu closes
    // after one choice.
    switch (RunMenu(x, y, "Preferences", 7, nullptr, items, nullptr)) {
    case 1:
        ChooseInto(settings.walltexture, false, x1, int16_t(y + 34), "Choose a wall texture");
        break;
    case 2:
        ChooseInto(settings.uppertexture, false, x1, int16_t(y + 34), "Choose a wall texture");
        break;
    case 3:
        ChooseInto(settings.lowertexture, false, x1, int16_t(y + 34), "Choose a wall texture");
        break;
    case 4:
        ChooseInto(settings.floortexture, true, x1, int16_t(y + 44), "Choose a floor texture");
        break;
    case 5:
        ChooseInto(settings.ceiltexture, true, x1, int16_t(y + 54), "Choose a ceiling texture");
        break;
    case 6:
        AskHeightInto(settings.floorheight, x1, int16_t(y + 64));
        break;
    case 7:
        AskHeightInto(settings.ceilheight, x1, int16_t(y + 74));
        break;
    default:
        break;
    }
}
