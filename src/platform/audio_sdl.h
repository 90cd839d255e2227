// Square-wave tones through SDL audio, for the speaker in the sdl display.
#pragma once
#include <cstdint>

// Queues the tone after those still sounding and returns at once; false when no audio device
// could be opened (the sound libraries' own complaints about that are kept off the terminal).
bool SdlStartTone(uint16_t frequency, uint16_t milliseconds);
void SdlCloseAudio();
