// Square-wave tones through SDL audio, for the speaker in the sdl display.
#pragma once
#include <cstdint>

// Starts the tone and returns at once; false when no audio device could be opened.
bool SdlStartTone(uint16_t frequency, uint16_t milliseconds);
void SdlCloseAudio();
