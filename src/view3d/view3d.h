// The 3D view: draws the level from a camera as the game's renderer draws it, into a frame of
// palette indexes, and tells what the centre of the view shows and how much of the game's
// renderer limits the view uses.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "view3d/art.h"
#include "view3d/fixed.h"
#include "view3d/scene.h"

struct Camera3d {
    Fixed x = 0, y = 0, z = 0; // z: the eye
    Angle angle = 0;
};

enum View3dPickKind { PICK_NOTHING, PICK_WALL, PICK_FLOOR, PICK_CEILING, PICK_THING };
enum WallPart { WALL_UPPER, WALL_MIDDLE, WALL_LOWER };
// What the centre pixel of the frame shows.
struct View3dPick {
    View3dPickKind kind = PICK_NOTHING;
    int16_t lineDef = -1, sideDef = -1;
    WallPart part = WALL_MIDDLE;
    int16_t sector = -1;     // the floor's or ceiling's; for a wall the Sector it faces
    int16_t backSector = -1; // for a wall of a two-sided LineDef: the Sector behind it
    int16_t thing = -1;
};

// What the game's renderer keeps in its fixed tables for this view.
struct View3dCounts {
    int32_t visplanes = 0;
    int32_t drawsegs = 0;
    int32_t vissprites = 0;
    int32_t openings = 0;
    int32_t solidsegs = 0; // the most entries the clip list had after a sub-sector
};
constexpr int32_t gameVisplanes = 128, gameDrawsegs = 256, gameVissprites = 128,
                  gameOpenings = 320 * 64, gameSolidsegs = 32;

struct Frame3d {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels; // row by row, palette indexes
};

struct RenderState;
// The renderer's working memory, kept from frame to frame.
struct View3dRenderer {
    View3dRenderer();
    ~View3dRenderer();
    std::unique_ptr<RenderState> state;
};

// Draws the scene from the camera into the frame (its size set by the caller, at least 1 x 1).
// Rows that no rule of the game writes are palette index 0. The level's arrays are read, never
// written.
void DrawView3d(View3dRenderer* renderer, const Scene& scene, Art* art, const Camera3d& camera,
                Frame3d* frame, View3dPick* pick = nullptr, View3dCounts* counts = nullptr);
// Only the counts of the game's renderer for the view at that size, nothing drawn. For a caller
// that keeps the Things, LineDefs, SideDefs and Sectors in memory; after LoadArtOfLevel it may
// run on several threads at once, each with a renderer of its own, over one scene and art.
void CountView3d(View3dRenderer* renderer, const Scene& scene, Art* art, const Camera3d& camera,
                 int32_t width, int32_t height, View3dCounts* counts);
// The level changed: the next CountView3d reads it afresh.
void ForgetLevel(View3dRenderer* renderer);
// Loads every texture, flat and sprite frame the level names, so that drawing only reads `art`.
void LoadArtOfLevel(Art* art);
