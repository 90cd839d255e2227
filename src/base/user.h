// The one way the model talks to the user: notices, questions, a status line, refusals, progress.
#pragma once
#include <cstdint>

// The node builder's running counts, shown while it works.
struct BuildCounts {
    int16_t vertexes;
    int16_t sidedefs;
    int16_t segs;
    int16_t ssectors;
    float fraction; // of the segs expected
};
enum : int16_t { COUNTS_VERTEXES = 0, COUNTS_SIDEDEFS = 1, COUNTS_SEGS = 2 };

// Who answers: the editor's dialogs (ui/user_dialogs.h), the console (the default: the shell's
// text mode and the batch tools) or a test's script. Every field is set.
struct UserAnswerer {
    void (*notice)(const char* line1, const char* line2);
    bool (*confirm)(int16_t x, int16_t y, const char* line1, const char* line2);
    void (*status)(const char* text);
    void (*warningTone)();
    void (*progressScreen)();
    void (*progressBox)(int16_t top, const char* title);
    void (*progressMeter)(int16_t top, float fraction);
    void (*buildCounts)(int16_t which, const BuildCounts& counts);
};

// Installs `answerer` (null: the console) and returns the one it replaces, for putting it back.
const UserAnswerer* SetUserAnswerer(const UserAnswerer* answerer);
extern const UserAnswerer consoleAnswerer;

// A message; waits until the user has read it. line2 may be null.
void UserNotice(const char* line1, const char* line2);
// A yes/no question; true for yes. x, y place a box (negative: centred).
bool UserConfirm(int16_t x, int16_t y, const char* line1, const char* line2);
// A line saying what is going on; does not wait.
void UserStatus(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A refused action: the warning tone and the notice.
void UserRefuse(const char* line1, const char* line2);
// The warning tone alone (the console has none: batch tools never wait for one).
void UserWarningTone();
// Progress of a long job: a cleared screen, then boxes at `top` with a meter from 0 to 1.
void UserProgressScreen();
void UserProgressBox(int16_t top, const char* title);
void UserProgressMeter(int16_t top, float fraction);
void UserBuildCounts(int16_t which, const BuildCounts& counts);
