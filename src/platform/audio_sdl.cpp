// Square-wave tones through SDL audio, for the speaker in the sdl display.
#include "platform/audio_sdl.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int16_t kLoudness = 3000; // a speaker beep, not a blast
// Tones queue one after another; a backlog longer than this (a key held down) is dropped first.
constexpr uint32_t kMostQueuedBytes = kRate / 2 * sizeof(int16_t);

SDL_AudioDeviceID device = 0;
bool failed = false;

// The sound libraries below SDL (ALSA) print their own complaints on standard error while
// they look for a device; a machine without one is no error, and the terminal belongs to the
// program's own messages.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        fflush(stderr);
        saved = fcntl(2, F_DUPFD_CLOEXEC, 3);
        if (saved >= 0) dup2(null, 2);
        close(null);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        dup2(saved, 2);
        close(saved);
    }
};

bool OpenDevice() {
    if (device) return true;
    if (failed) return false;
    QuietStderr quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed = true;
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        failed = true;
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

} // namespace

bool SdlStartTone(uint16_t frequency, uint16_t milliseconds) {
    if (!OpenDevice()) return false;
    std::vector<int16_t> samples(size_t(kRate) * milliseconds / 1000);
    // A frequency of 0 is a pause; otherwise the wave flips every half period.
    for (size_t i = 0; i < samples.size() && frequency > 0; i++)
        samples[i] = (i * 2 * frequency / kRate) % 2 ? -kLoudness : kLoudness;
    if (SDL_GetQueuedAudioSize(device) > kMostQueuedBytes) SDL_ClearQueuedAudio(device);
    SDL_QueueAudio(device, samples.data(), uint32_t(samples.size() * sizeof(int16_t)));
    return true;
}

void SdlCloseAudio() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
}
