// Keys for the dialogs under test, given as words, and the warning tones they caused.
#pragma once
#include <string>

// Queues keys given as words: named keys (up down left right home end pgup pgdn enter esc tab
// stab bs space f1), anything else typed character by character ("-5" is '-' then '5').
void Type(const std::string& words);

// Warning tones sounded since the test began (or the last ClearSpeakerToneRecords).
int WarnTones();
