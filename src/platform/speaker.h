// The PC speaker: tones of a frequency and a duration, each one recorded for tests.
#pragma once
#include <cstdint>
#include <vector>

struct SpeakerToneRecord {
    uint16_t frequency; // Hz
    uint16_t milliseconds;
};

// Starts the tone after those still sounding and returns at once: the program goes on while it
// plays. False when the window has no sound device to play it on (the headless display, which
// only records tones, is never short of one).
bool SpeakerTone(uint16_t frequency, uint16_t milliseconds);

// Every tone sounded since the last clear, oldest first.
const std::vector<SpeakerToneRecord>& SpeakerToneRecords();
void ClearSpeakerToneRecords();
