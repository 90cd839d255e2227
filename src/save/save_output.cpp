// The progress boxes the savers show.
#include "save/save_output.h"

#include "base/user.h"

void SaveProgressBox(int16_t top, const char* title) {
    UserProgressBox(top, title);
}

void SaveProgressMeter(int16_t top, float fraction) {
    UserProgressMeter(top, fraction);
}
