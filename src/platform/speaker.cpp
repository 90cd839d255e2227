// The PC speaker: each tone is recorded and sounded as a square wave in the sdl display, where it
// plays while the program goes on.
#include "platform/speaker.h"

#include "platform/display.h"

namespace {
std::vector<SpeakerToneRecord> records;
}

bool SpeakerTone(uint16_t frequency, uint16_t milliseconds) {
    records.push_back({frequency, milliseconds});
    return DisplayIsHeadless() || StartWindowTone(frequency, milliseconds);
}

const std::vector<SpeakerToneRecord>& SpeakerToneRecords() {
    return records;
}

void ClearSpeakerToneRecords() {
    records.clear();
}
