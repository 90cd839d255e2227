// Warning tone and clicks through the speaker, subject to the quiet settings.
#pragma once
#include <cstdint>

void WarnTone();
void PlayTone(uint16_t frequency, uint16_t milliseconds);
