// Menus and dialogs: every question the program asks in graphics mode.
#pragma once
#include <cstdint>

// Draws a preview of `name` in the area (x0, y0)-(x1, y1).
using PreviewCallback = void (*)(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name);

// Positions are the box's top left corner in pixels; a negative coordinate centres the box on
// that axis. Every dialog waits for its keys itself and draws over the screen without restoring
// it: the caller repaints.

// What ties a pull-down menu to the menu bar it was opened from: Left and Right, or the pointer
// moved over another title of the bar, close the menu without a choice and say where the user
// went, so that the bar opens that menu instead.
enum MenuBarMove : int16_t { MENU_BAR_STAYS, MENU_BAR_LEFT, MENU_BAR_RIGHT, MENU_BAR_TITLE };
struct MenuBarLink {
    int16_t barBottom;             // the bar's last pixel row
    int16_t (*titleAt)(int16_t x); // the title under x: its index, or -1 in a gap
    int16_t title;                 // the index of the menu's own title
    MenuBarMove move = MENU_BAR_STAYS;
    int16_t pointerX = 0; // MENU_BAR_TITLE: where the pointer is on the bar
};
// The next menu that RunMenu opens (and only that one: the menus opened from its choice are not
// tied to the bar) is tied to this link; null unties. The link must live until that menu ends.
void TieNextMenuToBar(MenuBarLink* link);

// 0 when cancelled, else the chosen item's number from 1. hotKeys null: a numbered menu.
int16_t RunMenu(int16_t x, int16_t y, const char* title, int16_t count, const char* hotKeys,
                const char* const* texts, const int16_t* hotPos);
// The item texts (const char*) follow the title, ended by a null pointer; at most 30.
int16_t NumberedMenu(int16_t x, int16_t y, const char* title, ...);
// Groups of (const char* text, int resultKey, int hotKey, int hotPos) follow, ended by a null
// text; at most 30. Returns the chosen group's result key, or 0 when cancelled. (`y` is an int:
// va_start after a parameter that is promoted is undefined.)
int16_t PullDownMenu(int16_t x, int y, ...);
// Returns the key that ended the editing; the value is stored back (-32767 after Esc).
uint16_t NumberField(int16_t x, int16_t y, int16_t* value, int16_t min, int16_t max);
// The number field read again until Enter or Esc ends it (other ending keys sound the tone);
// the value, or -32767 after Esc.
int16_t NumberFieldUntilDone(int16_t x, int16_t y, int16_t min, int16_t max, int16_t value);
// The value typed, or -32767 after Esc (which no typing can give: at most 32749 can be typed).
int16_t AskNumberInRange(int16_t x, int16_t y, int16_t min, int16_t max, int16_t value);
// The same question with its own prompt line; the box is as wide as the prompt.
int16_t AskNumberWithPrompt(int16_t x, int16_t y, const char* prompt, int16_t min, int16_t max,
                            int16_t value);
// What the number questions give after Esc.
inline constexpr int16_t kNumberCancelled = -32767;
// A browser the chooser opens on Ctrl+B, over the chooser's names: true when it chose a name (in
// `name`), false when the user went back to the list.
using BrowseCallback = bool (*)(int16_t count, const char* const* names, char* name);
// `names` sorted in ascending byte order; `name` has room for the longest name and its end. It
// holds the chosen name, or is empty after Esc.
void NameChooser(int16_t x, int16_t y, const char* title, int16_t count, const char* const* names,
                 int16_t rows, char* name, int16_t previewWidth, int16_t previewHeight,
                 PreviewCallback callback, BrowseCallback browse = nullptr);
void ChooseFromNames(int16_t x, int16_t y, const char* title, int16_t count,
                     const char* const* names, char* name);
// `name` has room for maxLength characters and its end; empty after Esc.
void AskFileName(int16_t x, int16_t y, const char* title, int16_t maxLength, char* name);
// Whether AskFileName takes the name: an optional drive, then parts separated by '\' or '/',
// the last of them at most 8 characters before a dot and 3 after it.
bool ValidFileName(const char* name);
// Waits for a key, or a click of a mouse button (pressed and released) when a mouse is present:
// the key, or 0 for a click. What "press any key" waits for.
uint16_t ReadKeyOrClick();
// A question with the prompt line and two answer buttons under it: 1 for the key "Y" or "y" or
// a click on the first button, 0 for any other key or a click on the second; a click elsewhere
// answers nothing. The box is as wide as the longest of its lines and the prompt.
int16_t AskWithButtons(int16_t x, int16_t y, const char* line1, const char* line2,
                       const char* prompt, const char* yesButton, const char* noButton);
// AskWithButtons with the prompt "Press Y to confirm, or any other key to cancel" and the
// buttons "Yes" and "No".
int16_t ConfirmBox(int16_t x, int16_t y, const char* line1, const char* line2);
// Returns after any key or a click.
void NoticeBox(int16_t x, int16_t y, const char* line1, const char* line2);
// Clears the screen and shows the message (at most 119 characters); does not wait.
void StatusBox(int16_t x, int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void NotYetBox();
