// Sorted wall texture and flat name lists, read when editing starts; texture name fields.
#pragma once
#include <cstdint>

extern char** wallTextures;
extern int16_t wallTextureCount;
extern char** flatNames;
extern int16_t flatCount;

// Names from "TEXTURE1" plus "-" (no texture), each a 9-byte block, sorted byte-wise. Without
// "TEXTURE1" the list is empty (count 0) and a console line says so; definitions that lie
// outside the entry are skipped with a warning line.
void LoadWallTextureNames();
void FreeWallTextureNames();
// The entries between F1_START and F1_END and between F2_START and F2_END, sorted byte-wise;
// a missing start marker adds nothing and prints a console line.
void LoadFlatNames();
void FreeFlatNames();

// Texture names in the records are 8-character fields, padded with zero bytes and not
// terminated when 8 characters long.
void SetTextureName(char (&field)[8], const char* name); // cut to 8 characters
bool IsNoTexture(const char (&field)[8]);                 // "-"
struct TextureText {
    char text[9];
};
TextureText TextureName(const char (&field)[8]); // the field as a terminated text
