// Placeholders until the dialogs land.
#include "ui/dialogs.h"

// Answers dialog calls at once, without drawing or waiting for input. The menus return 0, which
// their callers take as no choice, the name choosers and AskFileName hand back an empty name, and
// the notices do nothing.
int16_t RunMenu(int16_t, int16_t, const char*, int16_t, const char*, const char* const*,
                const int16_t*) { return 0; }
int16_t NumberedMenu(int16_t, int16_t, const char*, ...) { return 0; }
int16_t PullDownMenu(int16_t, int16_t, ...) { return 0; }
uint16_t NumberField(int16_t, int16_t, int16_t*, int16_t, int16_t) { return 0; }
// 0 could be a number within the asked range, so the result is -32767 instead.
int16_t AskNumberInRange(int16_t, int16_t, int16_t, int16_t, int16_t) { return -32767; }
void NameChooser(int16_t, int16_t, const char*, int16_t, const char* const*, int16_t, char* name,
                 int16_t, int16_t, PreviewCallback) { name[0] = 0; }
void ChooseFromNames(int16_t, int16_t, const char*, int16_t, const char* const*, char* name) {
    name[0] = 0;
}
void AskFileName(int16_t, int16_t, const char*, int16_t, char* name) { name[0] = 0; }
int16_t ConfirmBox(int16_t, int16_t, const char*, const char*) { return 0; }
void NoticeBox(int16_t, int16_t, const char*, const char*) {}
void StatusBox(int16_t, int16_t, const char*, ...) {}
void NotYetBox() {}
