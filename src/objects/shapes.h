// Ready-made shapes at a map point: rectangles and regular polygons, as a Sector or a pillar.
#pragma once
#include <cstdint>

// Adds `count` Vertexes on the circle around (x, y), counter-clockwise from angle 0.
void PolygonVertices(int16_t x, int16_t y, int16_t count, int16_t radius);
// A shape centred on the map point (px, py): outside every Sector (sector -1) it becomes a new
// Sector with the default heights and textures; inside `sector` it is a pillar facing it. Sizes
// below 8 become 8 and fewer than 3 sides become 3. Refused with a notice when the level has no
// room for all of it.
void InsertRectangle(int16_t px, int16_t py, int16_t width, int16_t height, int16_t sector);
void InsertPolygon(int16_t px, int16_t py, int16_t sides, int16_t radius, int16_t sector);
