// Pieces shared by the menus and dialogs: key tests, typed text.
#pragma once
#include <cstdint>

// The character of a BIOS key code (0 for keys without one).
inline uint8_t KeyChar(uint16_t key) {
    return uint8_t(key & 0xFF);
}

// Centring on an axis: the free room halved, as a signed or as an unsigned 16-bit number.
inline int16_t CentreIn(int32_t room) {
    return int16_t(room / 2);
}
inline int16_t CentreInUnsigned(int32_t room) {
    return int16_t(uint16_t(room) / 2);
}

// Applies a key to a typed text. The first key of the field (`first`, then cleared), when its
// character is above 32, clears the old text. A character above 32 is added (lower-case letters
// in upper case) while the text is shorter than `limit`; Backspace removes the last character.
// False when the key was not taken: another key, a full text or Backspace on an empty one.
bool EditTypedText(char* text, int16_t limit, uint16_t key, bool* first);
// Zero-fills a name buffer after its text up to position `limit`.
void ZeroFillAfterText(char* text, int16_t limit);
