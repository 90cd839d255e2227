// The camera's place: player 1's start and the eye height over a floor.
#include "view3d/camera.h"

#include "level/level.h"
#include "level/swap.h"

Angle ThingAngle(int16_t degrees) {
    return ang45 * Angle(int32_t(degrees / 45));
}

bool CameraAt(const Scene& scene, Fixed x, Fixed y, Angle angle, Camera3d* camera) {
    KeepInMemory keep({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    return CameraAtInMemory(scene, x, y, angle, camera);
}

bool CameraAtInMemory(const Scene& scene, Fixed x, Fixed y, Angle angle, Camera3d* camera) {
    int16_t sector = SectorAtInMemory(scene, x, y);
    if (sector < 0) return false;
    const Sector& s = level.sectors[sector];
    // As the game's registers: the eye over a floor near the top of the range wraps.
    Fixed z = Wrap((int64_t(s.floorHeight) + eyeHeight) * fracUnit);
    Fixed cap = Wrap((int64_t(s.ceilingHeight) - 4) * fracUnit);
    camera->x = x;
    camera->y = y;
    camera->z = z > cap ? cap : z;
    camera->angle = angle;
    return true;
}

bool PlayerStartCamera(const Scene& scene, Camera3d* camera) {
    KeepInMemory keep({OT_THINGS});
    for (int16_t i = 0; i < level.thingCount; i++) {
        const Thing& t = level.things[i];
        if (t.type != 1) continue;
        return CameraAt(scene, Fixed(t.x) * fracUnit, Fixed(t.y) * fracUnit, ThingAngle(t.angle),
                        camera);
    }
    return false;
}
