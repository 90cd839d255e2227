// The editor's menu bar and its pull-down menus, with the items and check marks of each.
#include <cstring>

#include "base/settings.h"
#include "base/tones.h"
#include "editor/menu_bar.h"
#include "level/history.h"
#include "platform/input.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace {

// The pull-down menus here are lists of items in groups of four: the text, the result when chosen,
// the hot-key letter inside the menu, and the position of that letter in the text, counted from 1.
// A typed null ends each list. MenuResult turns what PullDownMenu gives back into a MenuChoice, so
// a menu function runs nothing itself and only names a key.
constexpr int16_t kMenuTop = 19; // just below the menu bar
constexpr int kNoAction = -1;    // the result and hot-key position of an unavailable item
constexpr char kCheckMark = char(0xFB);

// Going through unsigned char keeps the result in 0 to 255 even where plain char is signed, so it
// cannot collide with kNoAction. 'S' gives 83.
int Letter(char c) {
    return static_cast<unsigned char>(c);
}

// kNoAction has to be caught before the cast, which would turn -1 into the key 0xFFFF. Other
// values, 0 included, pass through as a key without the notice.
MenuChoice MenuResult(int16_t chosen) {
    if (chosen == kNoAction) return {0, true};
    return {static_cast<uint16_t>(chosen), false};
}

// An item text whose first character becomes the check mark when `checked`.
struct CheckedText {
    // Room for 31 characters and the terminator; a longer item text is cut.
    char text[32];
    CheckedText(const char* plain, bool checked) {
        strncpy(text, plain, sizeof text - 1);
        // strncpy writes no terminator when it fills its whole count, so the last byte is set
        // here.
        text[sizeof text - 1] = 0;
        // This overwrites a character instead of inserting one, so texts begin with blanks and the
        // hot-key position stays the same, checked or not.
        if (checked) text[0] = kCheckMark;
    }
};

} // namespace

// "Save As" has its hot key at position 6, the A of "As", because S already belongs to Save. Print
// has kNoAction as its result, which MenuResult turns into the notice.
MenuChoice FileMenu(EditorState*) {
    return MenuResult(PullDownMenu(18, kMenuTop,                                   //
                                   "Save         F2", int(KEY_F2), Letter('S'), 1, //
                                   "Save As MAPx F3", int(KEY_F3), Letter('A'), 6, //
                                   "Print          ", kNoAction, Letter('P'), kNoAction,
                                   "Quit          Q", Letter('Q'), Letter('Q'), 1, //
                                   "Test play    F6", int(KEY_F6), Letter('T'), 1, //
                                   static_cast<const char*>(nullptr)));
}

// The result and the hot key of an item may differ: "Copy object(s)" is picked with C in the menu
// but returns O, the key that copies outside it. The two lists differ only in the Preferences
// item, so a change to another item has to be made in both.
MenuChoice EditMenu(EditorState* state) {
    const ObjectType mode = state->editMode;
    // Vertexes have no preferences of their own: that menu has three items.
    // Undo and Redo are grey with nothing to take back or do again; chosen, they warn as their
    // keys do then.
    const int undoPos = CanUndo() ? 1 : kNoAction, redoPos = CanRedo() ? 1 : kNoAction;
    // Only the hot-key position becomes kNoAction when these are unavailable. The result stays
    // Ctrl+Z or Ctrl+Y, so choosing one still returns its key and not the notice.
    const char* undo = "Undo           Ctrl+Z";
    const char* redo = "Redo           Ctrl+Y";
    if (mode == OT_VERTEXES) // Vertexes have no preferences of their own
        return MenuResult(PullDownMenu(
            66, kMenuTop,                                         //
            "Copy object(s)      O", Letter('O'), Letter('C'), 1, //
            "Add object        Ins", int(KEY_INS), Letter('A'), 1, "Delete object(s)  Del",
            int(KEY_DEL), Letter('D'), 1, undo, int(KEY_CTRL_Z), Letter('U'), undoPos, //
            redo, int(KEY_CTRL_Y), Letter('R'), redoPos, static_cast<const char*>(nullptr)));
    return MenuResult(PullDownMenu(
        66, kMenuTop,                                         //
        "Copy object(s)      O", Letter('O'), Letter('C'), 1, //
        "Add object        Ins", int(KEY_INS), Letter('A'), 1, "Delete object(s)  Del",
        int(KEY_DEL), Letter('D'), 1, "Preferences        F5", int(KEY_F5), Letter('P'), 1, //
        undo, int(KEY_CTRL_Z), Letter('U'), undoPos,                                        //
        redo, int(KEY_CTRL_Y), Letter('R'), redoPos, static_cast<const char*>(nullptr)));
}

MenuChoice SearchMenu(EditorState*) {
    return MenuResult(PullDownMenu(
        114, kMenuTop, //
        "Find/Change       F4", kNoAction, Letter('F'), kNoAction, "Repeat last find    ",
        kNoAction, Letter('R'), kNoAction, "Next object        N", Letter('N'), Letter('N'), 1,
        "Prev object        P", Letter('P'), Letter('P'), 1, "Jump to object...  J", Letter('J'),
        Letter('J'), 1, static_cast<const char*>(nullptr)));
}

MenuChoice ModesMenu(EditorState* state) {
    const ObjectType mode = state->editMode;
    // These objects own the text that is handed to the menu, so they must live until PullDownMenu
    // returns. The mode equals one kind at most, so no two items are checked together.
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

MenuChoice HelpMenu(EditorState*) {
    // Only the value 1 counts as switched on; any other leaves the item unchecked.
    const CheckedText infoBar("  Info bar           I", settings.infobar == 1);
    return MenuResult(PullDownMenu(graphics.screenMaxX, kMenuTop, //
                                   "  Keyboard & mouse  F1", int(KEY_F1), Letter('K'), 3,
                                   infoBar.text, Letter('I'), Letter('I'), 3, //
                                   "  About MAV II...     ", kNoAction, Letter('A'), kNoAction,
                                   static_cast<const char*>(nullptr)));
}

// Looks at x only, so the caller has to know already that the click is on the bar. The tests run
// from left to right and each relies on the ones before it: x = 60 fails the File test and falls
// to Edit, which covers 60 to 107. The menus open 6 pixels right of where their title's range
// starts, as File at 18 for 12 and Modes at 178 for 172, so both places change together.
uint16_t MenuBarKey(int16_t x) {
    if (x < 12) return 0;
    if (x <= 59) return ALT_F;
    if (x <= 107) return ALT_E;
    if (x <= 171) return ALT_S;
    if (x <= 227) return ALT_M;
    if (x <= 275) return ALT_I;
    if (x <= 347) return ALT_O;
    if (x <= 405) return ALT_C;
    // Help is measured from the right edge and takes the last 44 columns: with screenMaxX at 639,
    // 595 still gives 0 and 596 gives ALT_H.
    if (x <= graphics.screenMaxX - 44) return 0;
    return ALT_H;
}
