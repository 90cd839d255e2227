// The PC speaker: each tone is recorded, sounded as a square wave in the sdl display, and lasts
// its duration on the clock.
#include "platform/speaker.h"

#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace {
std::vector<SpeakerToneRecord> records;
}

void SpeakerTone(uint16_t frequency, uint16_t milliseconds) {
    records.push_back({frequency, milliseconds});
    if (!DisplayIsHeadless()) SdlStartTone(frequency, milliseconds);
    WaitMilliseconds(milliseconds);
}

const std::vector<SpeakerToneRecord>& SpeakerToneRecords() {
    return records;
}

void ClearSpeakerToneRecords() {
    records.clear();
}
