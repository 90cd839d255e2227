// Menus and dialogs: every question the program asks in graphics mode.
#pragma once
#include <cstdint>

// Draws a preview of `name` in the area (x0, y0)-(x1, y1).
using PreviewCallback = void (*)(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name);

int16_t RunMenu(int16_t x, int16_t y, const char* title, int16_t count, const char* hotKeys,
                const char* const* texts, const int16_t* hotPos);
int16_t NumberedMenu(int16_t x, int16_t y, const char* title, ...);
int16_t PullDownMenu(int16_t x, int16_t y, ...);
uint16_t NumberField(int16_t x, int16_t y, int16_t* value, int16_t min, int16_t max);
int16_t AskNumberInRange(int16_t x, int16_t y, int16_t min, int16_t max, int16_t value);
void NameChooser(int16_t x, int16_t y, const char* title, int16_t count, const char* const* names,
                 int16_t rows, char* name, int16_t previewWidth, int16_t previewHeight,
                 PreviewCallback callback);
void ChooseFromNames(int16_t x, int16_t y, const char* title, int16_t count,
                     const char* const* names, char* name);
void AskFileName(int16_t x, int16_t y, const char* title, int16_t maxLength, char* name);
int16_t ConfirmBox(int16_t x, int16_t y, const char* line1, const char* line2);
void NoticeBox(int16_t x, int16_t y, const char* line1, const char* line2);
void StatusBox(int16_t x, int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void NotYetBox();
