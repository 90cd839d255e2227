// The installed answerer, and the console's: notices printed, no tones, no screen, questions
// answered no.
#include "base/user.h"

#include <cstdarg>
#include <cstdio>

namespace {

void ConsoleNotice(const char* line1, const char* line2) {
    printf("%s\n", line1);
    if (line2) printf("%s\n", line2);
}

// Nobody can answer at a console that reads commands: the question is shown and the safe answer
// (leave things as they are) taken.
bool ConsoleConfirm(int16_t, int16_t, const char* line1, const char* line2) {
    ConsoleNotice(line1, line2);
    return false;
}

void Nothing() {}
void NoStatus(const char*) {}
void NoBox(int16_t, const char*) {}
void NoMeter(int16_t, float) {}
void NoCounts(int16_t, const BuildCounts&) {}

const UserAnswerer* answerer = &consoleAnswerer;

} // namespace

const UserAnswerer consoleAnswerer = {ConsoleNotice, ConsoleConfirm, NoStatus, Nothing,
                                      Nothing,       NoBox,          NoMeter,  NoCounts};

const UserAnswerer* SetUserAnswerer(const UserAnswerer* next) {
    const UserAnswerer* previous = answerer;
    answerer = next ? next : &consoleAnswerer;
    return previous;
}

void UserNotice(const char* line1, const char* line2) {
    answerer->notice(line1, line2);
}

bool UserConfirm(int16_t x, int16_t y, const char* line1, const char* line2) {
    return answerer->confirm(x, y, line1, line2);
}

void UserStatus(const char* format, ...) {
    char text[120];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    answerer->status(text);
}

void UserRefuse(const char* line1, const char* line2) {
    answerer->warningTone();
    answerer->notice(line1, line2);
}

void UserWarningTone() {
    answerer->warningTone();
}
void UserProgressScreen() {
    answerer->progressScreen();
}
void UserProgressBox(int16_t top, const char* title) {
    answerer->progressBox(top, title);
}
void UserProgressMeter(int16_t top, float fraction) {
    answerer->progressMeter(top, fraction);
}
void UserBuildCounts(int16_t which, const BuildCounts& counts) {
    answerer->buildCounts(which, counts);
}
