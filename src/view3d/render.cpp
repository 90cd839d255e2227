// One frame of the 3D view: the tables of the frame's size, the view's set-up, then the walk,
// the planes and the masked parts in the game's order.
#include <algorithm>
#include <cstring>

#include "level/level.h"
#include "level/swap.h"
#include "view3d/render_state.h"
#include "view3d/thing_sprites.h"

namespace {

// Each map is 256 bytes, so Colormap's clamp keeps its offset at 33 * 256 or below.
constexpr int32_t colormapCount = 34;

// Builds the tables that depend on width and height alone. The order matters: viewAngleToX comes
// first with its off-screen marks, xToViewAngle is its inverse, and distScale reads xToViewAngle.
void BuildProjection(Projection* p, int32_t width, int32_t height) {
    const TrigTables& trig = Trig();
    p->width = width;
    p->height = height;
    p->centerX = width / 2;
    p->centerY = height / 2;
    p->centerXFrac = p->centerX * fracUnit;
    p->centerYFrac = p->centerY * fracUnit;
    p->projection = p->centerXFrac;
    // Entry 3072 is the tangent of 45 degrees, about 1, so the focal length is about half the
    // width and the view spans 90 degrees.
    const Fixed focal = FixedDiv(p->centerXFrac, trig.fineTangent[fineAngles / 4 + 1024]);
    p->viewAngleToX.assign(fineAngles / 2, 0);
    for (int32_t i = 0; i < fineAngles / 2; i++) {
        int32_t t;
        // A tangent beyond 2 lies far outside the 90 degree view, so it gets a mark directly: -1
        // for left of the screen, width + 1 for right of it.
        if (trig.fineTangent[i] > fracUnit * 2) {
            t = -1;
        } else if (trig.fineTangent[i] < -fracUnit * 2) {
            t = width + 1;
        } else {
            t = (Sub(p->centerXFrac, FixedMul(trig.fineTangent[i], focal)) + fracUnit - 1) >> 16;
            t = std::clamp(t, -1, width + 1);
        }
        p->viewAngleToX[size_t(i)] = t;
    }
    p->xToViewAngle.assign(size_t(width + 1), 0);
    // The table falls from the right edge to the left one: the smallest angle for each column
    // grows as the columns go left.
    int32_t i = 0;
    // The index i is not reset between columns, so the table is passed over only once.
    for (int32_t x = width; x >= 0; x--) {
        while (i < fineAngles / 2 - 1 && p->viewAngleToX[size_t(i)] > x)
            i++;
        // Index 0 stands for 90 degrees right of the view's centre; taking off ang90 makes the
        // centre zero, and angles to the right wrap to large values.
        p->xToViewAngle[size_t(x)] = (Angle(i) << angleToFineShift) - ang90;
    }
    // Only now may the marks become real columns. Done before the inverse, index 0 would already
    // satisfy column width, whose angle would then be 90 degrees right instead of 45.
    for (int32_t& t : p->viewAngleToX)
        t = t == -1 ? 0 : t == width + 1 ? width : t;
    p->clipAngle = p->xToViewAngle[0];
    p->ySlope.assign(size_t(height), 0);
    for (int32_t y = 0; y < height; y++) {
        // Measures to the middle of the row, so dy is never zero. At 320x200, row 100 has dy = 0.5
        // and a slope of 320.
        Fixed dy = Fixed((y - height / 2) * fracUnit + fracUnit / 2);
        dy = dy < 0 ? -dy : dy;
        p->ySlope[size_t(y)] = FixedDiv((width / 2) * fracUnit, dy);
    }
    p->distScale.assign(size_t(width), 0);
    for (int32_t x = 0; x < width; x++) {
        // One over the cosine turns the distance straight ahead into the length along the column's
        // slanted ray.
        Fixed c = FineCosine(p->xToViewAngle[size_t(x)] >> angleToFineShift);
        p->distScale[size_t(x)] = FixedDiv(fracUnit, c < 0 ? -c : c);
    }
    for (int32_t l = 0; l < lightLevels; l++) {
        // The colormap before distance counts: 60 for the darkest level, 0 for the brightest.
        // Level 8 starts at 28; at j = 9 the scale is 16, half of it is taken off, and map 20
        // results.
        int32_t startMap = ((lightLevels - 1 - l) * 2) * 32 / lightLevels;
        for (int32_t j = 0; j < maxLightZ; j++) {
            int32_t scale = FixedDiv(160 * fracUnit, (j + 1) << 20) >> 12;
            p->zLight[l][j] = std::clamp(startMap - scale / 2, 0, 31);
        }
        // Scales j back to a 320 wide view, so that a larger frame is lit alike: j = 20 takes off
        // 10 at width 320 and 5 at 640.
        for (int32_t j = 0; j < maxLightScale; j++)
            p->scaleLight[l][j] = std::clamp(startMap - j * 320 / width / 2, 0, 31);
    }
    p->skyIScale = Fixed(int64_t(fracUnit) * 320 / width);
}

// Sets the view and empties all that the walk collects. It needs proj for this frame's size; the
// level data kept for counting stays untouched.
void StartFrame(RenderState* rs, const Camera3d& camera) {
    const int32_t width = rs->proj.width, height = rs->proj.height;
    rs->viewX = camera.x;
    rs->viewY = camera.y;
    rs->viewZ = camera.z;
    rs->viewAngle = camera.angle;
    rs->viewSin = FineSine(camera.angle >> angleToFineShift);
    rs->viewCos = FineCosine(camera.angle >> angleToFineShift);
    // A quarter turn clockwise from the view is the direction in which a screen row runs over the
    // floor; divided by half the width, it gives the flat's step per pixel for each unit of
    // distance.
    const uint32_t b = (camera.angle - ang90) >> angleToFineShift;
    rs->baseXScale = FixedDiv(FineCosine(b), rs->proj.centerXFrac);
    rs->baseYScale = Fixed(0u - uint32_t(FixedDiv(FineSine(b), rs->proj.centerXFrac)));
    // The two ranges cover everything left of column 0 and right of the last column, so the
    // screen's edges count as solid.
    rs->solidSegs = {{-0x7FFFFFFF, -1}, {width, 0x7FFFFFFF}};
    // Floor clip at height and ceiling clip at -1 lie just outside the screen: each column starts
    // fully open.
    rs->floorClip.assign(size_t(width), int16_t(height));
    rs->ceilingClip.assign(size_t(width), -1);
    rs->openings.clear();
    rs->maskedColumns.clear();
    rs->openingCount = 0;
    rs->drawsegs.clear();
    rs->planeCount = 0;
    rs->sprites.clear();
    rs->sectorSeen.assign(size_t(std::max<int16_t>(level.sectorCount, 0)), 0);
    rs->pickX = width / 2;
    rs->pickY = height / 2;
    rs->pick = View3dPick();
    rs->solidSegsMost = 0;
}

} // namespace

View3dRenderer::View3dRenderer() : state(new RenderState) {}
View3dRenderer::~View3dRenderer() = default;

const uint8_t* Colormap(const RenderState* rs, int32_t number) {
    return &rs->art->colormaps[size_t(std::clamp(number, 0, colormapCount - 1)) * 256];
}

// Does nothing while only counting. The rows are cut to the screen before frac is computed, so the
// first visible row still gets its proper texel; the mask repeats the source every 128 texels.
void DrawColumn(RenderState* rs, int32_t x, int32_t yl, int32_t yh, Fixed textureMid, Fixed iscale,
                const uint8_t* source, const uint8_t* colormap) {
    if (!rs->drawing) return;
    const int32_t width = rs->proj.width;
    if (x < 0 || x >= width) return;
    if (yl < 0) yl = 0;
    if (yh >= rs->proj.height) yh = rs->proj.height - 1;
    if (yh < yl) return;
    // Unsigned, so that rows above the centre wrap to the right value. For the sky at 320x200, row
    // 0 gives 100 - 100 = 0, the texture's top.
    uint32_t frac = uint32_t(textureMid) + uint32_t(yl - rs->proj.centerY) * uint32_t(iscale);
    uint8_t* dest = &rs->frame->pixels[size_t(yl) * size_t(width) + size_t(x)];
    for (int32_t y = yl; y <= yh; y++) {
        *dest = colormap[source[(int32_t(frac) >> 16) & 127]];
        dest += width;
        frac += uint32_t(iscale);
    }
}

// Replaces the earlier pick, so the last surface reported in a frame is the one returned.
void Pick(RenderState* rs, const PickTag& tag) {
    View3dPick& p = rs->pick;
    p.kind = tag.kind;
    p.lineDef = tag.lineDef;
    p.sideDef = tag.sideDef;
    p.part = tag.part;
    p.sector = tag.sector;
    p.backSector = tag.backSector;
    p.thing = tag.thing;
}

const SectorView& ViewOfSector(const RenderState* rs, int16_t sector) {
    return sector >= 0 && size_t(sector) < rs->sectorViews.size() ? rs->sectorViews[size_t(sector)]
                                                                  : rs->missingSector;
}

namespace {

// A number outside the level yields heights and light of 0 and number -1, so callers can use the
// result without a test.
SectorView ReadSectorView(RenderState* rs, int16_t sector) {
    SectorView v;
    if (sector < 0 || sector >= level.sectorCount) {
        static const char none[8] = {};
        v.floorPic = FlatNumber(rs->art, none);
        v.ceilingPic = v.floorPic;
        return v;
    }
    const Sector& s = level.sectors[sector];
    v.floor = Fixed(s.floorHeight) * fracUnit;
    v.ceiling = Fixed(s.ceilingHeight) * fracUnit;
    v.floorPic = FlatNumber(rs->art, s.floorTexture);
    v.ceilingPic = FlatNumber(rs->art, s.ceilingTexture);
    v.light = s.lightLevel;
    v.number = sector;
    return v;
}

// What the frame reads of the level again and again: each Sector with its flats' numbers, each
// sub-sector's Sector, each Sector's Things.
void ReadLevel(RenderState* rs) {
    rs->missingSector = ReadSectorView(rs, -1);
    rs->sectorViews.resize(size_t(std::max<int16_t>(level.sectorCount, 0)));
    for (int16_t i = 0; i < level.sectorCount; i++)
        rs->sectorViews[size_t(i)] = ReadSectorView(rs, i);
    rs->sideTextures.resize(size_t(std::max<int16_t>(level.sidedefCount, 0)));
    for (int16_t i = 0; i < level.sidedefCount; i++) {
        const SideDef& side = level.sidedefs[i];
        rs->sideTextures[size_t(i)] = {TextureNumber(rs->art, side.upperTexture),
                                       TextureNumber(rs->art, side.normalTexture),
                                       TextureNumber(rs->art, side.lowerTexture)};
    }
    const Scene& scene = *rs->scene;
    rs->subSectorSectors.resize(scene.subSectors.size());
    for (size_t i = 0; i < scene.subSectors.size(); i++)
        rs->subSectorSectors[i] = SubSectorSector(scene, int32_t(i));
    PrepareThings(rs);
}

} // namespace

// Walls along the x axis are one level darker and walls along the y axis one brighter, which sets
// corners apart: light 160 gives 10, or 9 and 11 for these. The clamp keeps the ends of the range
// inside the tables.
int32_t WallLight(const SectorView& s, const Scene& scene, int32_t seg) {
    const SceneSeg& g = scene.segs[size_t(seg)];
    const SceneVertex& v1 = scene.vertexes[size_t(g.v1)];
    const SceneVertex& v2 = scene.vertexes[size_t(g.v2)];
    int32_t light = s.light >> 4;
    if (v1.y == v2.y)
        light--;
    else if (v1.x == v2.x)
        light++;
    return std::clamp(light, 0, lightLevels - 1);
}

namespace {

// Draws or only counts one frame. The walk fills planes, drawsegs and sprites, which is all the
// counts need, so counting skips DrawPlanes and DrawMasked.
void RenderFrame(View3dRenderer* renderer, const Scene& scene, Art* art, const Camera3d& camera,
                 Frame3d* frame, View3dPick* pick, View3dCounts* counts, bool drawing) {
    RenderState* rs = renderer->state.get();
    if (rs->proj.width != frame->width || rs->proj.height != frame->height)
        BuildProjection(&rs->proj, frame->width, frame->height);
    if (drawing) frame->pixels.assign(size_t(frame->width) * size_t(frame->height), 0);
    rs->drawing = drawing;
    // Puts a blank entry at number 0 before ReadLevel asks for texture numbers.
    if (art->textures.empty()) art->textures.emplace_back();
    rs->scene = &scene;
    rs->art = art;
    rs->frame = frame;
    StartFrame(rs, camera);
    // Counting, the level stays as it is from view to view; a drawn frame reads it afresh.
    if (drawing || !rs->levelRead || rs->levelScene != &scene || rs->levelArt != art) ReadLevel(rs);
    // A drawn frame clears the flag, so the first count after it reads the level again.
    rs->levelRead = !drawing;
    rs->levelScene = &scene;
    rs->levelArt = art;
    RenderBspTree(rs);
    if (drawing) {
        DrawPlanes(rs);
        DrawMasked(rs);
    }
    if (pick) *pick = rs->pick;
    if (counts) {
        // The vector's size would be wrong here, as it includes spare planes from earlier frames.
        counts->visplanes = rs->planeCount;
        counts->drawsegs = int32_t(rs->drawsegs.size());
        counts->vissprites = int32_t(rs->sprites.size());
        counts->openings = rs->openingCount;
        counts->solidsegs = rs->solidSegsMost;
    }
}

} // namespace

void DrawView3d(View3dRenderer* renderer, const Scene& scene, Art* art, const Camera3d& camera,
                Frame3d* frame, View3dPick* pick, View3dCounts* counts) {
    KeepInMemory keep({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    RenderFrame(renderer, scene, art, camera, frame, pick, counts, true);
}

// The frame lends only its size; its pixels stay empty. Unlike DrawView3d this takes no hold on
// the level, so the caller must keep Things, LineDefs, SideDefs and Sectors in memory.
void CountView3d(View3dRenderer* renderer, const Scene& scene, Art* art, const Camera3d& camera,
                 int32_t width, int32_t height, View3dCounts* counts) {
    Frame3d frame;
    frame.width = width;
    frame.height = height;
    RenderFrame(renderer, scene, art, camera, &frame, nullptr, counts, false);
}

// Needed when the level changes between counts: RenderFrame compares only the addresses of scene
// and art, which do not show changed contents.
void ForgetLevel(View3dRenderer* renderer) {
    renderer->state->levelRead = false;
}

// Asks for every picture the level names and drops the results; the calls matter for what they
// leave in art.
void LoadArtOfLevel(Art* art) {
    KeepInMemory keep({OT_THINGS, OT_SIDEDEFS, OT_SECTORS});
    if (art->textures.empty()) art->textures.emplace_back();
    for (int16_t i = 0; i < level.sidedefCount; i++) {
        const SideDef& s = level.sidedefs[i];
        for (const char* name : {s.upperTexture, s.lowerTexture, s.normalTexture})
            TextureNumber(art, name);
    }
    static const char blank[8] = {};
    // ReadSectorView asks for this same name for a missing Sector.
    FlatNumber(art, blank);
    for (int16_t i = 0; i < level.sectorCount; i++) {
        FlatNumber(art, level.sectors[i].floorTexture);
        FlatNumber(art, level.sectors[i].ceilingTexture);
    }
    // Things whose type has no ThingSprite are passed over.
    for (int16_t i = 0; i < level.thingCount; i++)
        if (const ThingSprite* kind = ThingSpriteOf(level.things[i].type))
            SpriteFrame(art, kind->sprite, kind->frame);
}
