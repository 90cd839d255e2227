// The warning tone and the editor's clicks, silenced by the quiet settings.
#include "base/tones.h"

#include "base/settings.h"
#include "platform/speaker.h"

void WarnTone() {
    if (settings.quieter != 1) SpeakerTone(640, 100);
}

void PlayTone(uint16_t frequency, uint16_t milliseconds) {
    if (settings.quiet != 1) SpeakerTone(frequency, milliseconds);
}
