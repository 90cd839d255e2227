// Keys for the dialogs under test, given as words, and the warning tones they caused.
#include "support/typed_keys.h"

#include <cstdint>
#include <sstream>

#include "platform/input.h"
#include "platform/speaker.h"

// Feeds the dialogs' key queue from a short script of words and counts the warning tones that
// result. Words are split at white space, so a blank has to be given as "space". "down 12 enter"
// queues KEY_DOWN, the text 12 and KEY_ENTER, in that order.
void Type(const std::string& words) {
    static const struct {
        const char* name;
        uint16_t code;
    } named[] = {{"up", KEY_UP},        {"down", KEY_DOWN},   {"left", KEY_LEFT},
                 {"right", KEY_RIGHT},  {"home", KEY_HOME},   {"end", KEY_END},
                 {"pgup", KEY_PGUP},    {"pgdn", KEY_PGDN},   {"enter", KEY_ENTER},
                 {"esc", KEY_ESC},      {"tab", KEY_TAB},     {"stab", KEY_SHIFT_TAB},
                 {"bs", KEY_BACKSPACE}, {"space", KEY_SPACE}, {"f1", KEY_F1}};
    std::istringstream in(words);
    for (std::string word; in >> word;) {
        bool found = false;
        for (const auto& n : named)
            if (word == n.name) {
                PushKey(n.code);
                found = true;
            }
        if (!found) PushText(word.c_str());
    }
}

int WarnTones() {
    int n = 0;
    // Only tones of frequency 640 count as warnings; other records are passed over.
    for (const SpeakerToneRecord& t : SpeakerToneRecords())
        n += t.frequency == 640;
    return n;
}
