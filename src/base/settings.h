// The program's settings: one field per option, filled from defaults, MAV2.INI and the command
// line.
#pragma once
#include <cstdint>
#include <cstdio>

// Texture settings are edited in place by the preferences dialog, so they own room for 8 chars.
using TextureSetting = char[9];

// The main WAD when none is named; start-up looks for the game's data elsewhere only then.
inline constexpr char kDefaultMainWad[] = "DOOM2.WAD";

struct Settings {
    int16_t debug = 0;
    int16_t swapbuttons = 0;
    int16_t quiet = 0;
    int16_t quieter = 0;
    int16_t expert = 0;
    const char* config = "MAV2.INI";
    int16_t zoom = 8;
    int16_t video = 2;
    int16_t pixelscale = 0; // window pixels per screen pixel, 1-4; 0: what fits the desktop
    const char* bgi = "VESA";
    int16_t fakecursor = 0;
    int16_t cirruscursor = 0;
    int16_t color2 = 0;
    int16_t infobar = 1;
    int16_t addselbox = 0;
    int16_t splitfactor = 8;
    TextureSetting walltexture = "GRAY4";
    TextureSetting uppertexture = "ICKWALL2";
    TextureSetting lowertexture = "GRAY1";
    TextureSetting floortexture = "FLOOR0_3";
    TextureSetting ceiltexture = "FLAT18";
    int16_t floorheight = 0;
    int16_t ceilheight = 128;
    int16_t select0 = 1;
    const char* main = kDefaultMainWad;
    char** patchwads = nullptr; // null-terminated list, absent until the first name
    // Trying the level in the game: the engine (a path, or a name searched on PATH) and more
    // options for it, split into words at blanks ("..." keeps blanks in one word).
    // The game the levels are made for: "doom2", "boom" or "mbf21".
    const char* game = "doom2";
    // Empty: the engine that plays the game (chocolate-doom for doom2, dsda-doom otherwise).
    const char* gameprogram = "";
    const char* gameargs = "";
    // Autosave: every `autosave` minutes while the level has unsaved changes (0: never), into
    // `autosavedir` (empty: the state folder's "autosave"). `autosaveseconds`, for tests, counts
    // the interval in seconds instead when it is above 0.
    int16_t autosave = 5;
    const char* autosavedir = "";
    int16_t autosaveseconds = 0;
};

extern Settings settings;

// The program's title, shown by the banner and the editor's help screen.
inline constexpr char kProgramTitle[] = "Map And WAD Editor";

// One table of options drives both the command line and the configuration file.
using ArgKind = int16_t;
enum : ArgKind {
    ARG_SWITCH = 0,   // no argument: flag set to 1 ('-') or 0 ('+')
    ARG_NUMBER = 1,   // one argument: 16-bit number
    ARG_TEXT = 2,     // one argument: text replaced
    ARG_ADD_ONE = 3,  // one argument: appended to a name list
    ARG_ADD_MANY = 4, // one or more arguments: each appended to a name list
    ARG_LAST = 5,     // end of the table
};

struct OptionRow {
    const char* shortName; // may be null
    const char* longName;
    ArgKind kind;
    const char* onText;  // may be null
    const char* offText; // may be null
    void* target;        // the Settings field: int16_t, const char*, TextureSetting or char**
    int16_t textRoom;    // for ARG_TEXT: 0 when the target is a text pointer, else its buffer size
};

extern const OptionRow optionTable[];

void ReadConfigFile(const char* fileName);
// The arguments without the program name.
void ReadCommandLine(int argc, char** argv);
// Appends the text itself (not a copy) to a null-terminated list, creating the list if absent.
void AddToNameList(char*** list, char* text);
void PrintUsage(FILE* out);
void PrintBanner(FILE* out);
