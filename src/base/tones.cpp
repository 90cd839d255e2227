// The warning tone and the editor's clicks, silenced by the quiet settings.
#include "base/tones.h"

#include "base/log.h"
#include "base/settings.h"
#include "platform/speaker.h"

namespace {

// No sound device is no error: the tones go unheard, which the log says once.
void Sound(uint16_t frequency, uint16_t milliseconds) {
    static bool told = false;
    if (SpeakerTone(frequency, milliseconds) || told) return;
    told = true;
    WriteLog(": No sound device: the tones are not heard.\n");
}

} // namespace

void WarnTone() {
    if (settings.quieter != 1) Sound(640, 100);
}

void PlayTone(uint16_t frequency, uint16_t milliseconds) {
    if (settings.quiet != 1) Sound(frequency, milliseconds);
}
