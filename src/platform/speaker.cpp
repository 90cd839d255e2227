// The PC speaker: each tone is recorded, sounded as a square wave in the sdl display, and lasts
// its duration on the clock there (a headless display skips the wait).
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/display.h"

namespace {
std::vector<SpeakerToneRecord> records;
}

void SpeakerTone(uint16_t frequency, uint16_t milliseconds) {
    records.push_back({frequency, milliseconds});
    if (!DisplayIsHeadless()) StartWindowTone(frequency, milliseconds);
    WaitMilliseconds(milliseconds);
}

const std::vector<SpeakerToneRecord>& SpeakerToneRecords() {
    return records;
}

void ClearSpeakerToneRecords() {
    records.clear();
}
