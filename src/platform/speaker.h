// The PC speaker: tones of a frequency and a duration, each one recorded for tests.
#pragma once
#include <cstdint>
#include <vector>

struct SpeakerToneRecord {
    uint16_t frequency; // Hz
    uint16_t milliseconds;
};

// Sounds the tone and returns when it is over (at once in the headless display).
void SpeakerTone(uint16_t frequency, uint16_t milliseconds);

// Every tone sounded since the last clear, oldest first.
const std::vector<SpeakerToneRecord>& SpeakerToneRecords();
void ClearSpeakerToneRecords();
