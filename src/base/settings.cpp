// The option table and the two readers it drives: the command line and the configuration file.
#include "base/settings.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "base/fatal.h"
#include "base/memory.h"
#include "platform/files.h"

// Turns option text from the configuration file and the command line into values in the shared
// settings object. Both readers find a row of the table by name, let its kind choose a setter, and
// the setter writes through the row's target pointer and prints the result. A later switch, number
// or text replaces the earlier one while names pile up in a list, so the order in which the two
// readers run decides which source wins. Text settings may keep the pointer they are given:
// command line arguments are stored in place, file values are copied first. Malformed input goes
// to FatalError, but an absent configuration file only prints a warning.
Settings settings;

// The target is an untyped pointer, so kind and field must agree: switches and numbers need an
// int16_t, the two adding kinds a char**, and text either a const char* with room 0 or a
// TextureSetting with its size. A mismatch compiles and then overwrites neighbouring fields. The
// file and pwad rows share one list, which keeps the names in the order they were given. The
// ARG_LAST row must stay at the end, since the searches stop there and nowhere else.
const OptionRow optionTable[] = {
    {"d", "debug", ARG_SWITCH, "Debug mode ON", "Debug mode OFF", &settings.debug, 0},
    {"q", "quiet", ARG_SWITCH, "Quiet mode ON", "Quiet mode OFF", &settings.quiet, 0},
    {"qq", "quieter", ARG_SWITCH, "Quieter mode ON", "Quieter mode OFF", &settings.quieter, 0},
    {"e", "expert", ARG_SWITCH, "Expert mode ON", "Expert mode OFF", &settings.expert, 0},
    {"sb", "swapbuttons", ARG_SWITCH, "Mouse buttons swapped", "Mouse buttons restored",
     &settings.swapbuttons, 0},
    {"w", "main", ARG_TEXT, "Main WAD file", nullptr, &settings.main, 0},
    {nullptr, "file", ARG_ADD_MANY, "Patch WAD file", nullptr, &settings.patchwads, 0},
    {"pw", "pwad", ARG_ADD_ONE, "Patch WAD file", nullptr, &settings.patchwads, 0},
    {nullptr, "config", ARG_TEXT, "Config file", nullptr, &settings.config, 0},
    {"z", "zoom", ARG_NUMBER, "Initial zoom factor", nullptr, &settings.zoom, 0},
    {"v", "video", ARG_NUMBER, "Default video mode", nullptr, &settings.video, 0},
    {nullptr, "pixelscale", ARG_NUMBER, "Window pixels per screen pixel (1-4, 0: what fits)",
     nullptr, &settings.pixelscale, 0},
    {nullptr, "bgi", ARG_TEXT, "Default video driver", nullptr, &settings.bgi, 0},
    {"fc", "fakecursor", ARG_SWITCH, "Fake cursor ON", "Fake cursor OFF", &settings.fakecursor, 0},
    {"cc", "cirruscursor", ARG_SWITCH, "Cirrus hardware cursor ON", "Cirrus hardware cursor OFF",
     &settings.cirruscursor, 0},
    {"c", "color2", ARG_SWITCH, "Alternate Things color set", "Normal Things color set",
     &settings.color2, 0},
    {"i", "infobar", ARG_SWITCH, "Info bar shown", "Info bar hidden", &settings.infobar, 0},
    {"a", "addselbox", ARG_SWITCH, "Additive selection box", "Select objects in box only",
     &settings.addselbox, 0},
    {"sf", "splitfactor", ARG_NUMBER, "Split factor", nullptr, &settings.splitfactor, 0},
    {nullptr, "walltexture", ARG_TEXT, "Default wall texture", nullptr, &settings.walltexture,
     sizeof(TextureSetting)},
    {nullptr, "lowertexture", ARG_TEXT, "Default lower wall texture", nullptr,
     &settings.lowertexture, sizeof(TextureSetting)},
    {nullptr, "uppertexture", ARG_TEXT, "Default upper wall texture", nullptr,
     &settings.uppertexture, sizeof(TextureSetting)},
    {nullptr, "floortexture", ARG_TEXT, "Default floor texture", nullptr, &settings.floortexture,
     sizeof(TextureSetting)},
    {nullptr, "ceiltexture", ARG_TEXT, "Default ceiling texture", nullptr, &settings.ceiltexture,
     sizeof(TextureSetting)},
    {nullptr, "floorheight", ARG_NUMBER, "Default floor height", nullptr, &settings.floorheight, 0},
    {nullptr, "ceilheight", ARG_NUMBER, "Default ceiling height", nullptr, &settings.ceilheight, 0},
    {"s0", "select0", ARG_SWITCH, "Select 0 by default", "No default selection", &settings.select0,
     0},
    {nullptr, "game", ARG_TEXT, "Game (doom2, boom, mbf21)", nullptr, &settings.game, 0},
    {nullptr, "gameprogram", ARG_TEXT, "Game engine", nullptr, &settings.gameprogram, 0},
    {nullptr, "gameargs", ARG_TEXT, "Game engine options", nullptr, &settings.gameargs, 0},
    {nullptr, "autosave", ARG_NUMBER, "Autosave every (minutes)", nullptr, &settings.autosave, 0},
    {nullptr, "autosavedir", ARG_TEXT, "Autosave folder", nullptr, &settings.autosavedir, 0},
    {nullptr, "autosaveseconds", ARG_NUMBER, "Autosave every (seconds, for tests)", nullptr,
     &settings.autosaveseconds, 0},
    {nullptr, nullptr, ARG_LAST, nullptr, nullptr, nullptr, 0},
};

namespace {

// A decimal number as the C library's atoi reads it (blanks, optional sign, leading digits; no
// digits gives 0), kept to 16 bits by truncation.
int16_t ReadNumber(const char* text) {
    while (isspace(static_cast<unsigned char>(*text)))
        text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    // Unsigned arithmetic wraps without undefined behaviour, however many digits come. The low 16
    // bits are then read as signed: "70000" gives 4464, "40000" gives -25536, and "-5" becomes
    // 0xFFFB, which is -5.
    uint32_t value = 0;
    while (isdigit(static_cast<unsigned char>(*text)))
        value = value * 10 + uint32_t(*text++ - '0');
    if (negative) value = 0u - value;
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// Makes a terminated copy that outlives the reader's line buffer. The callers pass pieces of a
// line of at most 1023 characters, so length + 1 fits the 16-bit size.
char* CopyText(const char* text, size_t length) {
    char* copy = static_cast<char*>(MemAlloc(static_cast<uint16_t>(length + 1)));
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Sets a text option. Texture settings are cut to the 8 characters a texture name can have.
void SetText(const OptionRow& row, char* value) {
    // Without a buffer of its own the setting just keeps the pointer, so the text must stay valid
    // and unchanged for as long as the setting is used.
    if (row.textRoom == 0) {
        *static_cast<const char**>(row.target) = value;
    } else {
        char* buffer = static_cast<char*>(row.target);
        // strncpy writes no terminator when the value fills the space, hence the zero set
        // afterwards. With a room of 9, "STARTAN2X" is stored as "STARTAN2".
        strncpy(buffer, value, size_t(row.textRoom - 1));
        buffer[row.textRoom - 1] = '\0';
    }
}

// Reads the stored setting back, so that the report shows a texture name as it was cut and not as
// it was typed.
const char* TextValue(const OptionRow& row) {
    return row.textRoom == 0 ? *static_cast<const char**>(row.target)
                             : static_cast<const char*>(row.target);
}

void SetSwitch(const OptionRow& row, bool on) {
    *static_cast<int16_t*>(row.target) = on ? 1 : 0;
    const char* text = on ? row.onText : row.offText;
    if (text) printf("%s.\n", text);
}

void SetNumber(const OptionRow& row, const char* value) {
    int16_t number = ReadNumber(value);
    *static_cast<int16_t*>(row.target) = number;
    printf("%s: %d.\n", row.onText, number);
}

void SetTextReported(const OptionRow& row, char* value) {
    SetText(row, value);
    printf("%s: %s.\n", row.onText, TextValue(row));
}

void AddNameReported(const OptionRow& row, char* value) {
    AddToNameList(static_cast<char***>(row.target), value);
    printf("%s: %s.\n", row.onText, value);
}

// Accepts either name in any letter case, and the first matching row wins. Rows without a short
// name hold null there, which strcasecmp must not be given; the long name needs no such test
// because only the end row lacks it.
const OptionRow* FindCommandLineOption(const char* name) {
    for (const OptionRow* row = optionTable; row->kind != ARG_LAST; row++) {
        if (row->shortName && strcasecmp(name, row->shortName) == 0) return row;
        if (strcasecmp(name, row->longName) == 0) return row;
    }
    return nullptr;
}

// The file knows long names only: "zoom = 4" is found, "z = 4" is not.
const OptionRow* FindConfigOption(const char* key) {
    for (const OptionRow* row = optionTable; row->kind != ARG_LAST; row++) {
        if (strcasecmp(key, row->longName) == 0) return row;
    }
    return nullptr;
}

// Also marks where a list of names ends on the command line. Numbers and single texts are taken
// without this test, so "-floorheight -16" works.
bool IsOption(const char* argument) {
    return argument[0] == '-' || argument[0] == '+';
}

bool IsBlank(char c) {
    // isspace is undefined for negative values, which a plain char above 127 can have. The
    // terminating zero is not a blank, so loops that skip blanks stop at the end of the text.
    return isspace(static_cast<unsigned char>(c)) != 0;
}

// Applies one "key = value" line of the configuration file (line end already removed).
void ApplyConfigLine(const char* fileName, char* line) {
    char* key = line;
    while (IsBlank(*key))
        key++;
    char* end = key;
    while (*end && *end != '=' && !IsBlank(*end))
        end++;
    if (!*end) FatalError("invalid line in %s (ends prematurely)", fileName);
    // The end of the key is remembered but not cut until the '=' has been found. In "zoom=4" both
    // pointers stand on the '=', and writing the zero first would wipe out the character being
    // looked for.
    char* value = end;
    if (*value != '=') {
        while (IsBlank(*value))
            value++;
        if (*value != '=') FatalError("invalid line in %s (no '=')", fileName);
    }
    *end = '\0';
    value++;
    // The value may be empty. A text option then becomes empty, a number becomes 0 and a name list
    // given by "file" gains nothing, while a switch is refused.
    while (IsBlank(*value))
        value++;
    const OptionRow* row = FindConfigOption(key);
    // The switch below uses row at once, so this relies on FatalError not returning.
    if (!row) FatalError("Invalid option in %s: \"%s\"", fileName, key);
    switch (row->kind) {
    case ARG_SWITCH:
        if (strcasecmp(value, "yes") == 0 || strcasecmp(value, "true") == 0 ||
            strcasecmp(value, "on") == 0 || strcmp(value, "1") == 0) {
            SetSwitch(*row, true);
        } else if (strcasecmp(value, "no") == 0 || strcasecmp(value, "false") == 0 ||
                   strcasecmp(value, "off") == 0 || strcmp(value, "0") == 0) {
            SetSwitch(*row, false);
        } else {
            FatalError("invalid value for option %s: \"%s\"", key, value);
        }
        break;
    case ARG_NUMBER:
        SetNumber(*row, value);
        break;
    case ARG_TEXT:
        // The copy is needed because the line buffer is overwritten by the next line while the
        // setting keeps its pointer.
        SetTextReported(*row, CopyText(value, strlen(value)));
        break;
    case ARG_ADD_ONE:
        // The whole value is one name, blanks included, unlike the list below, which is split at
        // blanks.
        AddNameReported(*row, CopyText(value, strlen(value)));
        break;
    case ARG_ADD_MANY:
        // "file = a.wad b.wad" adds two names. Each word is copied by its length, as no terminator
        // follows it inside the line.
        for (char* word = value; *word;) {
            char* wordEnd = word;
            while (*wordEnd && !IsBlank(*wordEnd))
                wordEnd++;
            AddNameReported(*row, CopyText(word, size_t(wordEnd - word)));
            word = wordEnd;
            while (IsBlank(*word))
                word++;
        }
        break;
    default:
        FatalError("unknown option type (BUG!)");
    }
}

// Reads one line into `line` as fgets would (its line feed kept), a line end of CR LF counting
// as a line feed alone (files written on DOS or Windows). A line longer than the buffer is an
// error (cut, its end would be read as another line or lost), unless it is a comment, which is
// skipped whatever its length. False at the end of the file.
bool ReadConfigLine(FILE* file, const char* fileName, int lineNumber, char* line, size_t room,
                    size_t* length) {
    // n counts the characters stored and total those read. They part once the buffer is full, and
    // the rest of the line is still consumed so that the next call starts on a new line.
    size_t n = 0, total = 0;
    int c, last = 0;
    while ((c = getc(file)) != EOF && c != '\n') {
        // A zero byte is no text: a file of them (or a device like /dev/zero) has no line end.
        if (c == '\0') FatalError("invalid line in %s (not a text file)", fileName);
        if (n < room - 1) line[n++] = char(c);
        total++;
        last = c;
    }
    // The carriage return is taken off n only if it was stored. With a room of 1024, a line of
    // 1023 characters and CR LF has total 1024 and n 1023; total drops to 1023, n stays, and the
    // line is accepted.
    if (last == '\r') {
        total--;
        if (n == total + 1) n--;
    }
    if (total > room - 1 && line[0] != '#')
        FatalError("invalid line in %s (line %d is longer than %zu characters)", fileName,
                   lineNumber, room - 1);
    // A line that fills the buffer exactly comes back without its line feed, so the caller must
    // check for one before removing it.
    if (c == '\n' && n < room - 1) line[n++] = '\n';
    line[n] = '\0';
    *length = n;
    // A last line without a line feed still counts, because n is above 0; the call after it reads
    // nothing and ends the loop.
    return n > 0 || c != EOF;
}

} // namespace

void AddToNameList(char*** list, char* text) {
    size_t count = 0;
    // 32-bit sizes: a list of thousands of names outgrows what a 16-bit size can count.
    if (*list) {
        // The length is not stored, so each call walks to the null. With 3 names the block grows
        // to 5 pointers: the old three, the new one at index 3 and the null at index 4.
        while ((*list)[count])
            count++;
        *list = static_cast<char**>(BigRealloc(*list, uint32_t((count + 2) * sizeof(char*))));
    } else {
        *list = static_cast<char**>(BigAlloc(2 * sizeof(char*)));
    }
    (*list)[count] = text;
    (*list)[count + 1] = nullptr;
}

void ReadConfigFile(const char* fileName) {
    FILE* file = OpenFile(fileName, "r");
    // The settings keep the values they had when there is no file to read.
    if (!file) {
        printf("Warning: Configuration file not found (%s)\n", fileName);
        return;
    }
    char line[1024];
    size_t length = 0;
    int lineNumber = 0;
    // The number goes up before each read, so the first line is 1, and comments and empty lines
    // are counted too.
    while (ReadConfigLine(file, fileName, ++lineNumber, line, sizeof line, &length)) {
        // An empty line has length 1, its line feed. The '#' marks a comment only in the first
        // column.
        if (line[0] == '#' || length < 2) continue;
        if (line[length - 1] == '\n') line[--length] = '\0';
        ApplyConfigLine(fileName, line);
    }
    fclose(file);
}

void ReadCommandLine(int argc, char** argv) {
    for (int i = 0; i < argc; i++) {
        char* argument = argv[i];
        if (!IsOption(argument)) FatalError("options must start with '-' or '+'");
        // Help is tested before the table lookup, which has no row for these names and would
        // refuse them. It ends the program, leaving later arguments unread.
        if (strcmp(argument, "-?") == 0 || strcasecmp(argument, "-h") == 0 ||
            strcasecmp(argument, "-help") == 0) {
            PrintUsage(stdout);
            exit(0);
        }
        const OptionRow* row = FindCommandLineOption(argument + 1);
        if (!row) FatalError("invalid argument: \"%s\"", argument);
        // Checking the kind here lets the default case of the switch below stand for ARG_ADD_MANY
        // alone.
        if (row->kind != ARG_SWITCH && row->kind != ARG_NUMBER && row->kind != ARG_TEXT &&
            row->kind != ARG_ADD_ONE && row->kind != ARG_ADD_MANY)
            FatalError("unknown option type (BUG!)");
        if (row->kind == ARG_SWITCH) {
            // Only switches look at the sign: "+i" hides the info bar, which is shown by default,
            // whereas "+zoom 4" and "-zoom 4" do the same.
            SetSwitch(*row, argument[0] == '-');
            continue;
        }
        if (i + 1 >= argc) FatalError("missing argument after \"%s\"", argument);
        switch (row->kind) {
        case ARG_NUMBER:
            SetNumber(*row, argv[++i]);
            break;
        case ARG_TEXT:
            SetTextReported(*row, argv[++i]);
            break;
        case ARG_ADD_ONE:
            AddNameReported(*row, argv[++i]);
            break;
        default: // ARG_ADD_MANY
            // Stops before the next option, which the outer loop then reads: "-file a.wad b.wad
            // -d" adds two names and turns debug on. A name that begins with '-' or '+' has to be
            // given with -pw.
            while (i + 1 < argc && !IsOption(argv[i + 1]))
                AddNameReported(*row, argv[++i]);
            break;
        }
    }
}

// This text is kept by hand and not built from the option table, so a new row there does not show
// up here by itself.
void PrintUsage(FILE* out) {
    static const char* const lines[] = {
        "Usage:",
        "MAV2 [-w <main_wad_file>] [-d] [-sb] [-c] [-q] [-qq] [-e] [-a] [-i] [-z <zoom>] [-bgi "
        "<driver>] [-v <mode>] [-fc] [-config <ini_file>] [-pw <pwad_file>] [-file "
        "<pwad_files>...]",
        "   -w    Gives the name of the main wad file (also -main).  Default is DOOM.WAD",
        "   -d    Enter debug mode (also -debug).",
        "   -c    Use the alternate Things color set (also -color2).",
        "   -q    Suppresses some sounds (also -quiet).",
        "   -qq   Suppresses all sounds (also -quieter).",
        "   -e    Stops prompts for confirmation (also -expert).",
        "   -a    To have an additive selection box (also -addselbox).",
        "   -i    Show the info bar in the editors (also -infobar).",
        "   -z    Set the initial zoom factor for the editors (also -zoom).",
        "   -v    Set the default video mode number (also -video).",
        "   -bgi  Set the default video driver (*.BGI file).",
        "   -pixelscale Window pixels per screen pixel of a resized window (1-4, 0: as opened).",
        "   -fc   Use a \"fake\" mouse cursor (also -fakecursor).",
        "   -sb   Swaps the mouse buttons (also -swapbuttons).",
        "   -pw   To add one patch wad file to be loaded; may be repeated (also -pwad).",
        "   -file To add a list of patch wad files to be loaded.",
        "   -config Gives the name of the config file.",
        "   -autosave Writes the level every N minutes while it has unsaved changes (0: never).",
        "   -game The game the levels are made for: doom2 (default), boom or mbf21.",
        "   -gameprogram The game engine of the test play (default: the one of the game).",
        "   -gameargs More options for the game engine, in one argument.",
        "Put a '+' instead of a '-' before boolean options to reverse their effect.",
    };
    for (const char* line : lines)
        fprintf(out, "%s\n", line);
}

void PrintBanner(FILE* out) {
    fprintf(out, "\nMAV II: %s for DooM II, ver %s.\n\n", kProgramTitle, "1.00");
}
