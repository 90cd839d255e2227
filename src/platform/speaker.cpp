// The PC speaker: each tone is recorded, then lasts its duration on the clock.
#include "platform/speaker.h"

#include "platform/clock.h"

namespace {
std::vector<SpeakerToneRecord> records;
}

void SpeakerTone(uint16_t frequency, uint16_t milliseconds) {
    records.push_back({frequency, milliseconds});
    WaitMilliseconds(milliseconds);
}

const std::vector<SpeakerToneRecord>& SpeakerToneRecords() {
    return records;
}

void ClearSpeakerToneRecords() {
    records.clear();
}
