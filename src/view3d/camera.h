// Where the 3D view's camera stands: player 1's start, or a map point, with the eye where the
// game puts it.
#pragma once
#include <cstdint>

#include "view3d/view3d.h"

constexpr int32_t eyeHeight = 41;

// The eye over the floor at (x, y), as the game sets it for a player standing still there: 41
// above the floor, at most 4 below the ceiling. False when the point is in no Sector.
bool CameraAt(const Scene& scene, Fixed x, Fixed y, Angle angle, Camera3d* camera);
// The same for a caller that keeps the LineDefs, SideDefs and Sectors in memory (any thread).
bool CameraAtInMemory(const Scene& scene, Fixed x, Fixed y, Angle angle, Camera3d* camera);
// The camera at player 1's start, facing its angle; false when the level has none (or it stands
// in no Sector).
bool PlayerStartCamera(const Scene& scene, Camera3d* camera);
// A Thing's angle in degrees as the game turns it into a view angle.
Angle ThingAngle(int16_t degrees);
