// Scripted input: reads MAV2_INPUT line by line as the program asks for input.
#include "platform/script.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"

namespace {

// Plays a text script as keyboard and mouse input, a line at a time as the program asks for more.
// Unless UseInputScript came first, the file named by MAV2_INPUT is loaded on first use.
// FeedScript runs lines until one queues input; RunLine finds the handler in a table, and the
// handler parses the rest of the line and pushes the events. Position, buttons and held shift
// flags last from line to line in the one Script object. An idle line stops the feed until
// ScriptIdlePoll has counted it down.
struct Script {
    bool loaded = false; // MAV2_INPUT has been looked at
    bool active = false;
    std::string fileName;
    std::vector<std::string> lines;
    // Index of the line to run next. FeedScript advances it before running a line, so during the
    // run it is that line's number counted from 1.
    size_t next = 0;
    // Idle polls still owed; no line runs while this is above zero.
    int idleLeft = 0;
    bool shotDeferred = false; // the screenshot line ahead waited for one look at the keyboard
    uint16_t held = 0;         // shift flags that come with plain keys and mouse events
    // Last scripted pointer state, reused by lines that change only part of it.
    int16_t x = 0, y = 0, buttons = 0;
};

Script script;

[[noreturn]] void BadLine(const std::string& why) {
    char text[700];
    snprintf(text, sizeof text, "input script \"%s\" line %zu: %s", script.fileName.c_str(),
             script.next, why.c_str());
    InputExhausted(text);
}

void Load(const char* fileName) {
    // A fresh object drops everything of an earlier script: held flags, buttons, pending idles.
    // Setting loaded even without a file name keeps EnsureLoaded from turning to the environment
    // later.
    script = Script{};
    script.loaded = true;
    if (!fileName || !*fileName) return;
    script.active = true;
    script.fileName = fileName;
    std::ifstream in(fileName);
    if (!in) BadLine("cannot be read");
    for (std::string line; std::getline(in, line);) {
        // Lines ending in CR LF would otherwise keep the CR as part of their last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        script.lines.push_back(line);
    }
}

void EnsureLoaded() {
    if (!script.loaded) Load(getenv("MAV2_INPUT"));
}

struct NamedKey {
    const char* name;
    uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"esc", KEY_ESC},      {"escape", KEY_ESC},  {"enter", KEY_ENTER},
    {"return", KEY_ENTER}, {"tab", KEY_TAB},     {"backspace", KEY_BACKSPACE},
    {"space", KEY_SPACE},  {"up", KEY_UP},       {"down", KEY_DOWN},
    {"left", KEY_LEFT},    {"right", KEY_RIGHT}, {"home", KEY_HOME},
    {"end", KEY_END},      {"pgup", KEY_PGUP},   {"pgdn", KEY_PGDN},
    {"ins", KEY_INS},      {"insert", KEY_INS},  {"del", KEY_DEL},
    {"delete", KEY_DEL},
};

struct NamedBits {
    const char* name;
    uint16_t bits;
};

constexpr NamedBits kModifiers[] = {{"shift", SHIFT_LEFT},   {"lshift", SHIFT_LEFT},
                                    {"rshift", SHIFT_RIGHT}, {"alt", SHIFT_ALT},
                                    {"ctrl", SHIFT_CTRL},    {"none", 0}};
constexpr NamedBits kButtons[] = {
    {"left", MOUSE_LEFT}, {"right", MOUSE_RIGHT}, {"middle", MOUSE_MIDDLE}, {"none", 0}};

// Ignores case. Zero is a valid result ("none"), so success is told by the return value; on
// failure *bits is left alone.
bool BitsOfName(std::span<const NamedBits> table, const std::string& name, uint16_t* bits) {
    for (const NamedBits& n : table)
        if (strcasecmp(n.name, name.c_str()) == 0) return *bits = n.bits, true;
    return false;
}

// One key token: a name, a single character or a raw code, with shift+, alt+ or ctrl+ before it.
bool ParseKey(std::string token, uint16_t* code, uint16_t* flags) {
    uint16_t mods = 0;
    // Peels modifiers off the front one by one. A plus at the start or end is not a separator, so
    // "ctrl++" becomes Ctrl with the key "+".
    for (;;) {
        size_t plus = token.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 == token.size()) break;
        uint16_t bits = 0;
        if (!BitsOfName(kModifiers, token.substr(0, plus), &bits) || !bits) break;
        mods |= bits;
        token = token.substr(plus + 1);
    }
    // Only prefixes on the token itself change the key code. Flags from a hold line are passed
    // along with the key, but "a" under a held shift keeps the code of a small "a".
    bool shifted = mods & (SHIFT_LEFT | SHIFT_RIGHT);
    *flags = mods ? mods : script.held;
    // A raw code such as 0x3B00, at most 16 bits and with nothing after the digits.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        char* end = nullptr;
        unsigned long value = strtoul(token.c_str(), &end, 16);
        if (*end || value > 0xFFFF) return false;
        *code = uint16_t(value);
        return true;
    }
    if (token.size() == 1) {
        char c = token[0];
        // Alt is tested first and so wins over Ctrl; a zero code means that the character has no
        // Alt key.
        if (mods & SHIFT_ALT) return (*code = AltKeyCode(c)) != 0;
        if (mods & SHIFT_CTRL) {
            // Ctrl with a letter gives its control character: "c" becomes "C" (67), less "@" (64),
            // which is 3.
            if (!isalpha(static_cast<unsigned char>(c))) return false;
            *code = CharKeyCode(char(toupper(static_cast<unsigned char>(c)) - '@'));
            return true;
        }
        // Shift changes letters only: shift+a gives "A", while shift+1 stays "1".
        if (shifted) c = char(toupper(static_cast<unsigned char>(c)));
        return (*code = CharKeyCode(c)) != 0;
    }
    // One-character tokens were dealt with above, so a plain "f" does not come here.
    if ((token[0] == 'f' || token[0] == 'F') && isdigit(static_cast<unsigned char>(token[1]))) {
        int n = atoi(token.c_str() + 1);
        if (n < 1 || n > 10 || token.size() > 3) return false;
        // Shift, Ctrl and Alt with a function key have codes of their own.
        int base = (mods & SHIFT_ALT) ? 0x68 : (mods & SHIFT_CTRL) ? 0x5E : shifted ? 0x54 : 0x3B;
        *code = uint16_t((base + n - 1) << 8);
        return true;
    }
    // Among the named keys only Tab has a separate code for Shift; for the others the modifiers
    // show in the flags alone.
    for (const NamedKey& k : kNamedKeys)
        if (strcasecmp(k.name, token.c_str()) == 0) {
            *code = k.code == KEY_TAB && shifted ? KEY_SHIFT_TAB : k.code;
            return true;
        }
    return false;
}

// Names joined by '+', such as "left+right" or "shift+alt".
bool ParseBitWords(std::span<const NamedBits> table, const std::string& word, uint16_t* bits) {
    uint16_t all = 0;
    std::stringstream parts(word);
    for (std::string part; std::getline(parts, part, '+');) {
        uint16_t one = 0;
        // One unknown or empty part, as in "shift++alt", fails the whole word and leaves the
        // caller's bits unchanged.
        if (!BitsOfName(table, part, &one)) return false;
        all |= one;
    }
    *bits = all;
    return true;
}

// Takes a number, of which the low three bits count, or names joined by a plus.
bool ParseButtons(const std::string& word, int16_t* buttons) {
    uint16_t bits = 0;
    if (!word.empty() && isdigit(static_cast<unsigned char>(word[0])))
        bits = uint16_t(atoi(word.c_str()) & 7);
    else if (!ParseBitWords(kButtons, word, &bits))
        return false;
    *buttons = int16_t(bits);
    return true;
}

bool ParseNumber(std::istream& in, int16_t* value) {
    // Read as a long so that a value such as 40000 is refused rather than wrapped when narrowed.
    long v;
    if (!(in >> v) || v < -32768 || v > 32767) return false;
    *value = int16_t(v);
    return true;
}

// Looks at the command word without running the line, so that FeedScript can put a screenshot off.
bool IsScreenshot(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    return strcasecmp(command.c_str(), "screenshot") == 0;
}

// The script's commands. Each carries out the rest of its line and returns true when it queued
// input (the script then waits for the program to ask for more).
using LineCommand = bool (*)(const std::string& command, std::istream& in);

bool KeyLine(const std::string&, std::istream& in) {
    int count = 0;
    for (std::string token; in >> token; count++) {
        uint16_t code = 0, flags = 0;
        // Keys before the bad one on the same line have already been queued.
        if (!ParseKey(token, &code, &flags)) BadLine("unknown key \"" + token + "\"");
        PushKey(code, flags);
    }
    if (count == 0) BadLine("key without a key");
    return true;
}

bool TextLine(const std::string&, std::istream& in) {
    std::string rest;
    std::getline(in, rest);
    // Only the one blank after the command is dropped; further blanks are typed as text.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    PushText(rest.c_str(), script.held);
    // Empty text queued nothing, so the script must go straight on to its next line.
    return !rest.empty();
}

// "mouse X Y [BUTTONS]" moves with these buttons held; "click X Y [BUTTONS]" presses and releases
// them (the left one by default) there.
bool MouseLine(const std::string& command, std::istream& in) {
    if (!ParseNumber(in, &script.x) || !ParseNumber(in, &script.y))
        BadLine(command + " needs x and y");
    std::string word;
    const bool click = command == "click";
    // Used when the line names no buttons: a click takes the left one, a move keeps those already
    // held.
    int16_t buttons = click ? MOUSE_LEFT : script.buttons;
    if (in >> word && !ParseButtons(word, &buttons)) BadLine("unknown buttons \"" + word + "\"");
    if (click) {
        // Move, press, release. Buttons held by earlier lines stay down throughout: with right
        // held, a left click sends right, right and left, right.
        PushMouse(script.x, script.y, script.buttons, script.held);
        PushMouse(script.x, script.y, int16_t(script.buttons | buttons), script.held);
        PushMouse(script.x, script.y, script.buttons, script.held);
    } else {
        // Unlike a click, a move keeps its buttons for the lines that follow.
        script.buttons = buttons;
        PushMouse(script.x, script.y, script.buttons, script.held);
    }
    return true;
}

// "doubleclick X Y": two clicks of the left button there that make a double click.
bool DoubleClickLine(const std::string& command, std::istream& in) {
    if (!ParseNumber(in, &script.x) || !ParseNumber(in, &script.y))
        BadLine(command + " needs x and y");
    PushDoubleClick(script.x, script.y, script.held);
    return true;
}

bool ButtonsLine(const std::string&, std::istream& in) {
    std::string word;
    if (!(in >> word) || !ParseButtons(word, &script.buttons)) BadLine("buttons needs a state");
    PushMouse(script.x, script.y, script.buttons, script.held);
    return true;
}

bool WheelLine(const std::string&, std::istream& in) {
    std::string word;
    in >> word;
    // Stays 1 when no count follows the direction; the test below then stops before parsing a
    // number.
    int16_t steps = 1;
    if (in >> std::ws && !in.eof() && (!ParseNumber(in, &steps) || steps < 1 || steps > 100))
        BadLine("wheel needs a count from 1 to 100");
    if (strcasecmp(word.c_str(), "up") == 0)
        PushMouseWheel(steps);
    else if (strcasecmp(word.c_str(), "down") == 0)
        PushMouseWheel(int16_t(-steps));
    else
        BadLine("wheel needs up or down");
    return true;
}

bool InsideLine(const std::string& command, std::istream&) {
    // The comparison can be exact because RunLine has put the command in lower case.
    PushPointerInside(command == "inside");
    return true;
}

bool HoldLine(const std::string&, std::istream& in) {
    std::string word;
    // Replaces the held flags as a whole, so "hold alt" after "hold shift" leaves Alt alone and
    // "hold none" clears them.
    if (!(in >> word) || !ParseBitWords(kModifiers, word, &script.held))
        BadLine("hold needs shift, alt, ctrl or none");
    return false;
}

bool ScrollLockLine(const std::string&, std::istream& in) {
    std::string word;
    in >> word;
    if (strcasecmp(word.c_str(), "on") != 0 && strcasecmp(word.c_str(), "off") != 0)
        BadLine("scrolllock needs on or off");
    SetScrollLock(strcasecmp(word.c_str(), "on") == 0);
    return false;
}

bool IdleLine(const std::string&, std::istream& in) {
    int16_t n = 0;
    if (!ParseNumber(in, &n) || n < 1) BadLine("idle needs a count");
    script.idleLeft = n;
    // Nothing is queued, but true makes FeedScript stop here, so that the idle polls come before
    // the next line.
    return true;
}

bool ScreenshotLine(const std::string&, std::istream& in) {
    std::string name;
    // Takes the rest of the line, so a file name may contain blanks.
    std::getline(in, name);
    size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos) BadLine("screenshot needs a file name");
    name = name.substr(start);
    if (!SaveScreenshot(name.c_str())) BadLine("cannot write \"" + name + "\"");
    return false;
}

struct ScriptCommand {
    const char* name;
    LineCommand run;
};

constexpr ScriptCommand kScriptCommands[] = {
    {"key", KeyLine},
    {"text", TextLine},
    {"mouse", MouseLine},
    {"click", MouseLine},
    {"doubleclick", DoubleClickLine},
    {"buttons", ButtonsLine},
    {"wheel", WheelLine},
    {"outside", InsideLine},
    {"inside", InsideLine},
    {"hold", HoldLine},
    {"scrolllock", ScrollLockLine},
    {"idle", IdleLine},
    {"screenshot", ScreenshotLine},
};

// Carries out one line; true when it queued input.
bool RunLine(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    // Blank lines and # comments queue nothing, so the feed passes over them.
    if (!(in >> command) || command[0] == '#') return false;
    for (char& c : command)
        c = char(tolower(static_cast<unsigned char>(c)));
    for (const ScriptCommand& row : kScriptCommands)
        if (command == row.name) return row.run(command, in);
    // BadLine does not return, so no result is needed here.
    BadLine("unknown command \"" + command + "\"");
}

} // namespace

bool ScriptActive() {
    EnsureLoaded();
    return script.active;
}

void UseInputScript(const char* fileName) {
    Load(fileName);
}

// Runs lines until one queues input or the script ends. With `waiting` false, a screenshot line is
// first put off for one call; with it true, the line runs at once.
void FeedScript(bool waiting) {
    EnsureLoaded();
    if (!script.active || script.idleLeft > 0) return;
    while (script.next < script.lines.size()) {
        const std::string& line = script.lines[script.next];
        if (!waiting && !script.shotDeferred && IsScreenshot(line)) {
            // The line is not consumed: the next call finds the flag set and takes the picture.
            script.shotDeferred = true;
            return;
        }
        // Cleared for each line that runs, so that a later screenshot is put off afresh.
        script.shotDeferred = false;
        script.next++;
        if (RunLine(line)) return;
    }
}

// Idle polls still owed count as script left to play, so a closing "idle 5" must run down first.
// Without a script this is false.
bool ScriptUsedUp() {
    EnsureLoaded();
    return script.active && script.next >= script.lines.size() && script.idleLeft == 0;
}

// The pointer goes into the script's state, so it holds only until another script is loaded. Empty
// without a script.
const char* ScriptFileName() {
    return script.fileName.c_str();
}

// Uses up one idle poll per call: after "idle 3" three calls return true, and the fourth returns
// false so that feeding can resume.
bool ScriptIdlePoll() {
    EnsureLoaded();
    if (script.idleLeft <= 0) return false;
    script.idleLeft--;
    return true;
}
