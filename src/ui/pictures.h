// The game's pictures on the screen: patches and sprites, flats, composed wall textures, the
// texture choosers and the sprite viewer.
#pragma once
#include <cstdint>

#include "pictures/sprites.h"      // CompareNames
#include "pictures/wall_texture.h" // TextureDimensions

// Draws the picture entry `name` with its top left corner at (x0, y0), only its pixels inside
// (x0, y0)-(x1, y1). Nothing when a key is waiting; a dark grey cross over the area when the
// entry is missing. A damaged picture is drawn as far as it is sound.
void DrawPatchPicture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name);
// Preview callbacks of the name chooser; (x0, y0)-(x1, y1) is the preview area.
void DrawFlatPreview(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name);
// Also writes the texture's size ("64x128") in the chooser box, below the name field.
void DrawWallTexturePreview(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name);
// The composed wall texture alone, at its own size, only its pixels inside the area.
void DrawWallTexturePicture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char* name);

// The picture browser of the texture and flat choosers (Ctrl+B): the pictures of `names` (sorted)
// as a grid with their names, starting at `name`. U shows only the names the level uses, and
// again all. True after Enter or a click, with the chosen name in `name`; false after Esc.
bool BrowseFlats(int16_t count, const char* const* names, char* name);
bool BrowseWallTextures(int16_t count, const char* const* names, char* name);

// Choosers in the game's colours (the 320x200 picture mode when the screen has 16 colours, and
// then at their own positions). `names` is a sorted texture name list; `name` (9 bytes) holds the
// chosen name, or is empty after Esc or when the WAD files lack what the chooser needs (a notice
// says so). The caller repaints its screen afterwards.
void FlatChooser(int16_t x, int16_t y, const char* title, int16_t count, const char* const* names,
                 char* name);
void WallTextureChooser(int16_t x, int16_t y, const char* title, int16_t count,
                        const char* const* names, char* name);
// Shows the sprites, starting at `start` (its first 8 characters) or, when null, at the first.
void SpriteViewer(int16_t x, int16_t y, const char* title, const char* start);
