// The editor's menu bar and its pull-down menus, with the items and check marks of each.
#include <cstring>

#include "base/settings.h"
#include "base/tones.h"
#include "editor/editor.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace {

constexpr int16_t kMenuTop = 19; // just below the menu bar
constexpr int kNoAction = -1;    // the result and hot-key position of an unavailable item
constexpr char kCheckMark = char(0xFB);

// RunPullDownMenu compares these with the low byte masked off, so that byte must be 0 here.
// MenuBarKey returns the same codes, which lets a click on the bar and an Alt key take one path.
constexpr uint16_t kAltF = 0x2100, kAltE = 0x1200, kAltS = 0x1F00, kAltM = 0x3200, kAltI = 0x1700,
                   kAltO = 0x1800, kAltC = 0x2E00, kAltH = 0x2300;

// Going through unsigned char keeps a character above 127 from turning into a negative number.
int Letter(char c) {
    return static_cast<unsigned char>(c);
}

// The conversion turns kNoAction (-1) into 0xFFFF, the value EditorPass answers with the "not yet"
// box. A letter such as 'Q' comes through unchanged as 0x51.
uint16_t MenuResult(int16_t chosen) {
    return static_cast<uint16_t>(chosen);
}

uint16_t FileMenu() {
    // Each item is four values: text, result, hot key and the hot key's place in the text, counted
    // from 1. The A of "Save As" is therefore at 6. A null text ends the list, so it must stay
    // last.
    return MenuResult(PullDownMenu(18, kMenuTop,                                   //
                                   "Save         F2", int(KEY_F2), Letter('S'), 1, //
                                   "Save As MAPx F3", int(KEY_F3), Letter('A'), 6, //
                                   "Print          ", kNoAction, Letter('P'), kNoAction,
                                   "Quit          Q", Letter('Q'), Letter('Q'), 1, //
                                   static_cast<const char*>(nullptr)));
}

uint16_t EditMenu(ObjectType mode) {
    // Vertexes have no preferences of their own: that menu has three items.
    const char* preferences = mode == OT_VERTEXES ? nullptr : "Preferences        F5";
    // When preferences is null the list ends there, and the values after it are not taken as an
    // item.
    return MenuResult(PullDownMenu(66, kMenuTop,                                         //
                                   "Copy object(s)      O", Letter('O'), Letter('C'), 1, //
                                   "Add object        Ins", int(KEY_INS), Letter('A'), 1,
                                   "Delete object(s)  Del", int(KEY_DEL), Letter('D'), 1,
                                   preferences, int(KEY_F5), Letter('P'), 1,
                                   static_cast<const char*>(nullptr)));
}

uint16_t SearchMenu() {
    // Left edges match the zones in MenuBarKey: this title begins at 108 and its menu opens at
    // 114, six pixels in, as the File, Edit and Modes menus do. Move both together.
    return MenuResult(PullDownMenu(
        114, kMenuTop, //
        "Find/Change       F4", kNoAction, Letter('F'), kNoAction, "Repeat last find    ",
        kNoAction, Letter('R'), kNoAction, "Next object        N", Letter('N'), Letter('N'), 1,
        "Prev object        P", Letter('P'), Letter('P'), 1, "Jump to object...  J", Letter('J'),
        Letter('J'), 1, static_cast<const char*>(nullptr)));
}

// An item text whose first character becomes the check mark when `checked`.
struct CheckedText {
    char text[32];
    CheckedText(const char* plain, bool checked) {
        // strncpy writes no end mark when the text fills the space, so the next line sets one;
        // longer texts are cut to 31 characters.
        strncpy(text, plain, sizeof text - 1);
        text[sizeof text - 1] = 0;
        // This overwrites a character instead of inserting one, so the text must start with a
        // blank. The hot key then stays at place 3 with or without the mark.
        if (checked) text[0] = kCheckMark;
    }
};

uint16_t ModesMenu(ObjectType mode) {
    // The four texts are locals because they must live until PullDownMenu returns.
    const CheckedText things("  Things              T", mode == OT_THINGS);
    const CheckedText linedefs("  Linedefs+Sidedefs   L", mode == OT_LINEDEFS);
    const CheckedText vertexes("  Vertexes            V", mode == OT_VERTEXES);
    const CheckedText sectors("  Sectors             S", mode == OT_SECTORS);
    return MenuResult(PullDownMenu(178, kMenuTop,                                //
                                   things.text, Letter('T'), Letter('T'), 3,     //
                                   linedefs.text, Letter('L'), Letter('L'), 3,   //
                                   vertexes.text, Letter('V'), Letter('V'), 3,   //
                                   sectors.text, Letter('S'), Letter('S'), 3,    //
                                   "  Next mode         Tab", 9, Letter('N'), 3, //
                                   "  Last mode   Shift+Tab", int(KEY_SHIFT_TAB), Letter('L'), 3,
                                   static_cast<const char*>(nullptr)));
}

uint16_t HelpMenu() {
    const CheckedText infoBar("  Info bar           I", settings.infobar == 1);
    // The right screen edge is passed as the position, since the Help title is placed from that
    // side too.
    return MenuResult(PullDownMenu(graphics.screenMaxX, kMenuTop, //
                                   "  Keyboard & mouse  F1", int(KEY_F1), Letter('K'), 3,
                                   infoBar.text, Letter('I'), Letter('I'), 3, //
                                   "  About MAV II...     ", kNoAction, Letter('A'), kNoAction,
                                   static_cast<const char*>(nullptr)));
}

} // namespace

// Turns a click's x into the Alt code of the title there, or 0 between titles, for which
// ReadPointer sounds the warning tone. Each test relies on the ones before it: x 60 fails the
// first two and so is Edit.
uint16_t MenuBarKey(int16_t x) {
    if (x < 12) return 0;
    if (x <= 59) return kAltF;
    if (x <= 107) return kAltE;
    if (x <= 171) return kAltS;
    if (x <= 227) return kAltM;
    if (x <= 275) return kAltI;
    if (x <= 347) return kAltO;
    if (x <= 405) return kAltC;
    // With screenMaxX 639, x from 406 to 595 is empty and Help begins at 596.
    if (x <= graphics.screenMaxX - 44) return 0;
    return kAltH;
}

// The result replaces the key in EditorPass and is then carried out as if typed; 0 means nothing
// is left to do.
uint16_t RunPullDownMenu(EditorState* state, uint16_t altKey) {
    switch (altKey & 0xFF00) {
    case kAltF:
        return FileMenu();
    case kAltE:
        return EditMenu(state->editMode);
    case kAltS:
        return SearchMenu();
    case kAltM:
        return ModesMenu(state->editMode);
    case kAltH:
        return HelpMenu();
    case kAltI:
    case kAltO:
    case kAltC:
        // The operations menu, the shapes and the checks run at once; they are still to come.
        NotYetBox();
        // Returning 0xFFFF here would make EditorPass show the same box a second time.
        return 0;
    default:
        WarnTone();
        return 0;
    }
}
