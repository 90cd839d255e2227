// The program's settings: one field per option, filled from defaults, MAV2.INI and the command line.
#pragma once
#include <cstdint>

// Texture settings are edited in place by the preferences dialog, so they own room for 8 chars.
using TextureSetting = char[9];

struct Settings {
    int16_t debug = 0;
    int16_t swapbuttons = 0;
    int16_t quiet = 0;
    int16_t quieter = 0;
    int16_t expert = 0;
    const char* config = "MAV2.INI";
    int16_t zoom = 8;
    int16_t video = 2;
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
    const char* main = "DOOM2.WAD";
    char** patchwads = nullptr;  // null-terminated list, absent until the first name
};

extern Settings settings;
