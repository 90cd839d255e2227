// The renderer's state during one frame, shared by the BSP walk, the planes and the sprites.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "level/objects.h"
#include "view3d/view3d.h"

constexpr int32_t lightLevels = 16, maxLightScale = 48, maxLightZ = 128;
constexpr int32_t clipNone = -1, clipNegOne = -2, clipScreenHeight = -3; // Drawseg clips
constexpr int32_t silBottom = 1, silTop = 2;
enum { SIDE_UPPER, SIDE_MIDDLE, SIDE_LOWER };

// The tables that depend on the frame size only.
struct Projection {
    int32_t width = 0, height = 0;
    int32_t centerX = 0, centerY = 0;
    Fixed centerXFrac = 0, centerYFrac = 0, projection = 0;
    Angle clipAngle = 0;
    std::vector<int32_t> viewAngleToX;              // 4096
    std::vector<Angle> xToViewAngle;                // width + 1
    std::vector<Fixed> ySlope;                      // height
    std::vector<Fixed> distScale;                   // width
    int32_t scaleLight[lightLevels][maxLightScale]; // colormap numbers
    int32_t zLight[lightLevels][maxLightZ];
    Fixed skyIScale = fracUnit;
};

struct SectorView { // a Sector as the frame reads it
    Fixed floor = 0, ceiling = 0;
    int32_t floorPic = -1, ceilingPic = -1;
    int16_t light = 0;
    int16_t number = -1; // -1: the zeroed stand-in of a missing Sector
};

struct Visplane {
    Fixed height;
    int32_t pic;
    int16_t light;
    int32_t minX, maxX;
    std::vector<uint16_t> top, bottom; // index x + 1, from -1 to width
};
constexpr uint16_t planeEmpty = 0xFFFF;

struct Drawseg {
    int32_t seg;
    int32_t x1, x2;
    Fixed scale1, scale2, scaleStep;
    int32_t silhouette = 0;
    Fixed bottomSilHeight = 0, topSilHeight = 0;
    int32_t topClip = clipNone, bottomClip = clipNone; // offsets into openings, x added
    int32_t maskedColumns = clipNone;                  // offset into maskedColumns, x added
    SectorView front, back;
    int16_t sideDef;
};

struct Vissprite {
    int32_t x1, x2;
    Fixed gx, gy, gz, gzt;
    Fixed startFrac, scale, xIScale, textureMid;
    int32_t picture;
    int32_t colormap; // -1: shadow
    int16_t thing;
};

struct PickTag {
    View3dPickKind kind = PICK_NOTHING;
    int16_t lineDef = -1, sideDef = -1;
    WallPart part = WALL_MIDDLE;
    int16_t sector = -1, backSector = -1, thing = -1;
};

struct ClipRange {
    int32_t first, last;
};

struct RenderState {
    Projection proj;
    const Scene* scene = nullptr;
    Art* art = nullptr;
    Frame3d* frame = nullptr;
    bool drawing = true; // false: only the counts
    // The view.
    Fixed viewX = 0, viewY = 0, viewZ = 0;
    Angle viewAngle = 0;
    Fixed viewSin = 0, viewCos = 0;
    Fixed baseXScale = 0, baseYScale = 0;
    // Clipping.
    std::vector<ClipRange> solidSegs;
    std::vector<int16_t> floorClip, ceilingClip;
    std::vector<int16_t> negOne, screenHeight;
    std::vector<int16_t> openings;
    std::vector<int32_t> maskedColumns;
    int32_t openingCount = 0; // as the game counts them (masked columns included)
    std::vector<Drawseg> drawsegs;
    std::vector<Visplane> planes;
    int32_t planeCount = 0; // planes[0..planeCount) are this frame's
    std::vector<Vissprite> sprites;
    std::vector<SectorView> sectorViews;
    SectorView missingSector;
    std::vector<int16_t> subSectorSectors;
    std::vector<std::array<int32_t, 3>> sideTextures; // each SideDef's, by SIDE_UPPER...
    bool levelRead = false; // the three above and sectorThings, kept while only counting
    const Scene* levelScene = nullptr;
    const Art* levelArt = nullptr;
    std::vector<uint8_t> sectorSeen;
    std::vector<std::vector<int16_t>> sectorThings; // newest first, as the game lists them
    std::vector<int32_t> spanStart;
    std::vector<int16_t> clipTop, clipBottom; // a sprite's
    // The sub-sector being drawn.
    SectorView frontSector;
    int32_t floorPlane = -1, ceilingPlane = -1;
    // The centre pixel.
    int32_t pickX = 0, pickY = 0;
    PickTag tag;
    View3dPick pick;
    int32_t solidSegsMost = 0;
};

// Column drawer: rows yl..yh of column x with texture column `source`.
void DrawColumn(RenderState* rs, int32_t x, int32_t yl, int32_t yh, Fixed textureMid, Fixed iscale,
                const uint8_t* source, const uint8_t* colormap);
void Pick(RenderState* rs, const PickTag& tag);
// The Sector as this frame reads it (the zeroed stand-in for a missing one).
const SectorView& ViewOfSector(const RenderState* rs, int16_t sector);
const uint8_t* Colormap(const RenderState* rs, int32_t number);
int32_t WallLight(const SectorView& s, const Scene& scene, int32_t seg);
inline int16_t ClipAt(const RenderState* rs, int32_t clip, int32_t x) {
    return clip == clipNegOne         ? -1
           : clip == clipScreenHeight ? int16_t(rs->proj.height)
                                      : rs->openings[size_t(clip + x)];
}

// The walk (bsp.cpp), planes (planes.cpp), sprites and masked walls (things.cpp).
void RenderBspTree(RenderState* rs);
int32_t FindPlane(RenderState* rs, Fixed height, int32_t pic, int16_t light);
int32_t CheckPlane(RenderState* rs, int32_t plane, int32_t start, int32_t stop);
void DrawPlanes(RenderState* rs);
void AddSectorSprites(RenderState* rs, int16_t sector);
void DrawMasked(RenderState* rs);
void PrepareThings(RenderState* rs);
