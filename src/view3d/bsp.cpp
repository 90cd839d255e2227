// The BSP walk, the clip lists of solid walls and the walls with their columns, by the game's
// rules: segs seen front to back, each column of the screen given to the nearest wall, the
// floor and ceiling rows between walls marked for the planes.
#include <algorithm>

#include "level/level.h"
#include "view3d/render_state.h"

namespace {

// Rows of wall edges are kept with 12 fraction bits. A top edge is rounded up and a bottom edge
// down: an edge at row 100.25 is 410624, which gives row 101 for what starts there and row 100 for
// what ends there, so neighbours neither overlap nor leave a gap.
constexpr int32_t heightBits = 12, heightUnit = 1 << heightBits;

// AddLine fills one of these for a seg, and the two clip functions hand it on unchanged for each
// visible piece. `back` is filled from a sector only when `twoSided` is set.
struct Wall {
    const SceneSeg* seg;
    int32_t segNumber;
    const LineDef* line;
    const SideDef* side;
    int16_t sideDef;
    SectorView back;
    bool twoSided;
    // Kept as the absolute angle, before the view's angle is taken off, because StoreWallRange
    // compares it with the seg's own absolute angle.
    Angle angle1; // of the seg's first Vertex
};

// The sines of angles shifted by 90 degrees act as cosines: distance / cos(angle off the normal)
// is the length of the ray to the wall, and times cos(angle off the view's centre) it is the
// depth. The result is projection / depth; with a projection of 160 and a wall 320 away, straight
// ahead, it is about 0.5.
Fixed ScaleFromGlobalAngle(const RenderState* rs, Angle visAngle, Angle normal, Fixed distance) {
    Angle a = ang90 + (visAngle - rs->viewAngle);
    Angle b = ang90 + (visAngle - normal);
    Fixed num = FixedMul(rs->proj.projection, FineSine(b >> angleToFineShift));
    Fixed den = FixedMul(distance, FineSine(a >> angleToFineShift));
    // A depth that is zero or tiny beside `num` skips the division and takes the largest scale,
    // 64.
    if (den > num >> 16) {
        Fixed scale = FixedDiv(num, den);
        // The lower limit of 256 (1/256) also keeps the later division by the scale in
        // StoreWallRange away from zero.
        return std::clamp(scale, Fixed(256), Fixed(64 * fracUnit));
    }
    return 64 * fracUnit;
}

int32_t TextureHeight(const RenderState* rs, int32_t texture) {
    return rs->art->textures[size_t(texture)].height;
}

const uint8_t* TextureColumn(const RenderState* rs, int32_t texture, int32_t column) {
    const ArtTexture& t = rs->art->textures[size_t(texture)];
    // The mask wraps columns past either edge, negative ones too: with a mask of 63, column 70
    // reads 6 and column -1 reads 63.
    return t.texels[size_t(column & t.widthMask)];
}

// A clip row: the rows the game's walls reach may lie far off the screen, where only "above the
// top" or "below the bottom" matters.
int16_t ClipRow(int32_t row, int32_t height) {
    // Clamping comes before the narrowing, since a row of 70000 cast straight to 16 bits would
    // turn into 4464, which could pass for a real row.
    return int16_t(std::clamp(row, -1, height));
}

// Rows top..bottom of column x belong to the plane (when there are any).
void MarkPlaneRows(RenderState* rs, Visplane* plane, int32_t x, int32_t top, int32_t bottom,
                   View3dPickKind kind, int16_t sector) {
    // An empty span leaves the plane's entries for this column as they were.
    if (top > bottom) return;
    // The arrays are shifted by one, so column 0 sits at index 1 and there is an entry before it.
    // The rows are stored unsigned; callers start at the row below the ceiling clip, which is -1
    // at the least, so `top` is not negative.
    plane->top[size_t(x + 1)] = uint16_t(top);
    plane->bottom[size_t(x + 1)] = uint16_t(bottom);
    if (x == rs->pickX && rs->pickY >= top && rs->pickY <= bottom) {
        PickTag t;
        t.kind = kind;
        t.sector = sector;
        Pick(rs, t);
    }
}

// Handles columns start..stop, both included, of one seg, which the clip functions have found free
// of solid walls. It records a Drawseg, works out scales, heights and texture origins, then goes
// column by column to mark plane rows, draw wall parts and narrow the clips, and at the end saves
// the clips for later drawing.
void StoreWallRange(RenderState* rs, const Wall& w, int32_t start, int32_t stop) {
    const SectorView& front = rs->frontSector;
    const SectorView& back = w.back;
    const SceneVertex& v1 = rs->scene->vertexes[size_t(w.seg->v1)];
    const Angle normal = w.seg->angle + ang90;
    // Reading the unsigned difference as signed gives the shorter turn: a normal at 10 degrees and
    // a vertex at 350 give 20, not -340. The limit of 90 degrees below keeps the subtraction in
    // the sine's index from wrapping.
    int32_t diff = int32_t(normal - w.angle1);
    Angle offsetAngle = diff < 0 ? 0u - Angle(diff) : Angle(diff);
    if (offsetAngle > ang90) offsetAngle = ang90;
    const Fixed hyp = PointToDist(rs->viewX, rs->viewY, v1.x, v1.y);
    // The perpendicular distance from the viewer to the seg's line: a vertex 100 away and 60
    // degrees off the normal gives 50.
    const Fixed distance = FixedMul(hyp, FineSine((ang90 - offsetAngle) >> angleToFineShift));

    rs->drawsegs.emplace_back();
    Drawseg& ds = rs->drawsegs.back();
    ds.seg = w.segNumber;
    ds.x1 = start;
    ds.x2 = stop;
    ds.front = front;
    ds.back = back;
    ds.sideDef = w.sideDef;
    const int32_t stopX = stop + 1;
    Fixed scale = ds.scale1 = ScaleFromGlobalAngle(
        rs, rs->viewAngle + rs->proj.xToViewAngle[size_t(start)], normal, distance);
    Fixed scaleStep = 0;
    // Scale is linear across the screen for a flat wall, so the two ends and a step are enough. A
    // range of one column has no step, and the test avoids dividing by zero.
    if (stop > start) {
        ds.scale2 = ScaleFromGlobalAngle(rs, rs->viewAngle + rs->proj.xToViewAngle[size_t(stop)],
                                         normal, distance);
        scaleStep = Sub(ds.scale2, scale) / (stop - start);
    } else {
        ds.scale2 = ds.scale1;
    }
    ds.scaleStep = scaleStep;

    // From here heights are relative to the eye: positive is above it, negative below.
    Fixed worldTop = Sub(front.ceiling, rs->viewZ), worldBottom = Sub(front.floor, rs->viewZ);
    Fixed worldHigh = 0, worldLow = 0;
    int32_t midTexture = 0, topTexture = 0, bottomTexture = 0;
    bool masked = false;
    Fixed midTextureMid = 0, topTextureMid = 0, bottomTextureMid = 0;
    bool markFloor, markCeiling;
    const Fixed rowOffset = Fixed(w.side->yOffset) * fracUnit;
    const int16_t flags = w.line->flags;
    const int32_t skyFlat = rs->art->skyFlat;
    if (!w.twoSided) {
        midTexture = rs->sideTextures[size_t(w.sideDef)][SIDE_MIDDLE];
        markFloor = markCeiling = true;
        // With this flag the texture's bottom stands on the floor: floor 0, a texture 128 high and
        // the eye at 41 put its top at 87. Otherwise its top hangs from the ceiling.
        if (flags & LINEDEF_LOWER_UNPEGGED)
            midTextureMid =
                Sub(Add(front.floor, TextureHeight(rs, midTexture) * fracUnit), rs->viewZ);
        else
            midTextureMid = worldTop;
        midTextureMid = Add(midTextureMid, rowOffset);
        // A one-sided wall covers its whole range, so it takes the two constant clips; as neither
        // is clipNone, no rows are saved for it at the end.
        ds.silhouette = silBottom | silTop;
        ds.topClip = clipScreenHeight;
        ds.bottomClip = clipNegOne;
        ds.bottomSilHeight = INT32_MAX;
        ds.topSilHeight = INT32_MIN;
    } else {
        // The lower silhouette comes from a floor that drops behind the line, or from a back floor
        // above the eye. The ceiling below is treated as the mirror image.
        if (front.floor > back.floor) {
            ds.silhouette = silBottom;
            ds.bottomSilHeight = front.floor;
        } else if (back.floor > rs->viewZ) {
            ds.silhouette = silBottom;
            ds.bottomSilHeight = INT32_MAX;
        }
        if (front.ceiling < back.ceiling) {
            ds.silhouette |= silTop;
            ds.topSilHeight = front.ceiling;
        } else if (back.ceiling < rs->viewZ) {
            ds.silhouette |= silTop;
            ds.topSilHeight = INT32_MIN;
        }
        // The opening is shut here, as with a closed door, so the constant clips of a solid wall
        // replace saved rows.
        if (back.ceiling <= front.floor) {
            ds.bottomClip = clipNegOne;
            ds.bottomSilHeight = INT32_MAX;
            ds.silhouette |= silBottom;
        }
        if (back.floor >= front.ceiling) {
            ds.topClip = clipScreenHeight;
            ds.topSilHeight = INT32_MIN;
            ds.silhouette |= silTop;
        }
        worldHigh = Sub(back.ceiling, rs->viewZ);
        worldLow = Sub(back.floor, rs->viewZ);
        // Between two sky ceilings the step is dropped: with worldTop equal to worldHigh the test
        // for an upper texture fails, and the sky runs on without a wall in it.
        if (front.ceilingPic == skyFlat && back.ceilingPic == skyFlat) worldTop = worldHigh;
        // A floor or ceiling that looks the same on both sides is left unmarked. Its clip then
        // stays put, and the sector behind can fill the rows.
        markFloor =
            worldLow != worldBottom || back.floorPic != front.floorPic || back.light != front.light;
        markCeiling = worldHigh != worldTop || back.ceilingPic != front.ceilingPic ||
                      back.light != front.light;
        // A shut opening enters the solid list, so nothing behind it will mark these rows later;
        // both planes have to be marked now.
        if (back.ceiling <= front.floor || back.floor >= front.ceiling)
            markCeiling = markFloor = true;
        if (worldHigh < worldTop) {
            topTexture = rs->sideTextures[size_t(w.sideDef)][SIDE_UPPER];
            // With this flag the upper texture starts at the front ceiling. Otherwise its bottom
            // rests on the back ceiling: a back ceiling of 72, a height of 128 and the eye at 41
            // give a top of 159.
            if (flags & 8)
                topTextureMid = worldTop;
            else
                topTextureMid =
                    Sub(Add(back.ceiling, TextureHeight(rs, topTexture) * fracUnit), rs->viewZ);
        }
        if (worldLow > worldBottom) {
            bottomTexture = rs->sideTextures[size_t(w.sideDef)][SIDE_LOWER];
            // With the flag the lower texture is measured from worldTop, which is already the back
            // ceiling's height if both ceilings are sky.
            bottomTextureMid = flags & LINEDEF_LOWER_UNPEGGED ? worldTop : worldLow;
        }
        topTextureMid = Add(topTextureMid, rowOffset);
        bottomTextureMid = Add(bottomTextureMid, rowOffset);
        if (rs->sideTextures[size_t(w.sideDef)][SIDE_MIDDLE]) {
            masked = true;
            // The start column is taken off so that the list can be indexed by the screen column
            // itself: with 500 entries and start 100 the base is 400, and column 100 lands on
            // entry 500. The base may be negative.
            ds.maskedColumns = int32_t(rs->maskedColumns.size()) - start;
            rs->maskedColumns.resize(rs->maskedColumns.size() + size_t(stopX - start));
            rs->openingCount += stopX - start;
        }
    }

    // Counting only, no column of a texture is needed.
    const bool textured = rs->drawing && (midTexture || topTexture || bottomTexture || masked);
    Fixed offset = 0;
    Angle centerAngle = 0;
    int32_t lights = 0;
    if (textured) {
        // Finds where the first vertex lies along the wall from the foot of the perpendicular. A
        // vertex 100 away with a difference of 30 degrees gives 50, negated because the difference
        // is below 180. The side's and the seg's own offsets are then added.
        Angle u = normal - w.angle1;
        if (u > ang180) u = 0u - u;
        if (u > ang90) u = ang90;
        offset = FixedMul(hyp, FineSine(u >> angleToFineShift));
        if (normal - w.angle1 < ang180) offset = Fixed(0u - uint32_t(offset));
        offset = Add(Add(offset, Fixed(w.side->xOffset) * fracUnit), w.seg->offset);
        centerAngle = ang90 + rs->viewAngle - normal;
        lights = WallLight(front, *rs->scene, w.segNumber);
    }
    // A floor at or above the eye, or a ceiling at or below it, cannot be seen. Sky is the
    // exception, matching the way RenderSubSector picks its planes.
    if (front.floor >= rs->viewZ) markFloor = false;
    if (front.ceiling <= rs->viewZ && front.ceilingPic != skyFlat) markCeiling = false;
    // An index of -1 means the subsector has no such plane; it must not reach CheckPlane or the
    // lookups below.
    if (rs->floorPlane < 0) markFloor = false;
    if (rs->ceilingPlane < 0) markCeiling = false;

    // Dropping 4 of the 16 fraction bits makes room for near walls: a height of 1000 at scale 64
    // is 64000 rows, too many for 16.16 but well within 20.12.
    worldTop >>= 4;
    worldBottom >>= 4;
    const Fixed centerY4 = rs->proj.centerYFrac >> 4;
    const Fixed topStep = Fixed(0u - uint32_t(FixedMul(scaleStep, worldTop)));
    // Rows grow downward, so a height above the eye is subtracted: centre row 100, height 40 and
    // scale 0.5 give row 80. The steps are negated for the same reason.
    Fixed topFrac = Sub(centerY4, FixedMul(worldTop, scale));
    const Fixed bottomStep = Fixed(0u - uint32_t(FixedMul(scaleStep, worldBottom)));
    Fixed bottomFrac = Sub(centerY4, FixedMul(worldBottom, scale));
    Fixed pixHigh = 0, pixHighStep = 0, pixLow = 0, pixLowStep = 0;
    if (w.twoSided) {
        worldHigh >>= 4;
        worldLow >>= 4;
        if (worldHigh < worldTop) {
            pixHigh = Sub(centerY4, FixedMul(worldHigh, scale));
            pixHighStep = Fixed(0u - uint32_t(FixedMul(scaleStep, worldHigh)));
        }
        if (worldLow > worldBottom) {
            pixLow = Sub(centerY4, FixedMul(worldLow, scale));
            pixLowStep = Fixed(0u - uint32_t(FixedMul(scaleStep, worldLow)));
        }
    }
    // The returned index replaces the current one, so the subsector's later segs go on with that
    // plane. The pointers below are therefore taken after both calls.
    if (markCeiling) rs->ceilingPlane = CheckPlane(rs, rs->ceilingPlane, start, stop);
    if (markFloor) rs->floorPlane = CheckPlane(rs, rs->floorPlane, start, stop);

    // The columns.
    const int32_t height = rs->proj.height;
    Visplane* ceilingPlane = markCeiling ? &rs->planes[size_t(rs->ceilingPlane)] : nullptr;
    Visplane* floorPlane = markFloor ? &rs->planes[size_t(rs->floorPlane)] : nullptr;
    PickTag wallTag;
    wallTag.kind = PICK_WALL;
    wallTag.lineDef = w.seg->lineDef;
    wallTag.sideDef = w.sideDef;
    wallTag.sector = front.number;
    wallTag.backSector = w.twoSided ? back.number : -1;
    // The open rows of a column are cc + 1 to fc - 1; with clips of -1 and 200 they are 0 to 199.
    // The steps below keep this order: planes are marked against the old clips, then the wall
    // parts move them.
    for (int32_t x = start; x < stopX; x++) {
        int16_t& cc = rs->ceilingClip[size_t(x)];
        int16_t& fc = rs->floorClip[size_t(x)];
        int32_t yl = (topFrac + heightUnit - 1) >> heightBits;
        if (yl < cc + 1) yl = cc + 1;
        if (markCeiling) {
            int32_t top = cc + 1, bottom = yl - 1;
            if (bottom >= fc) bottom = fc - 1;
            MarkPlaneRows(rs, ceilingPlane, x, top, bottom, PICK_CEILING, front.number);
        }
        int32_t yh = bottomFrac >> heightBits;
        if (yh >= fc) yh = fc - 1;
        if (markFloor) {
            int32_t top = yh + 1, bottom = fc - 1;
            if (top <= cc) top = cc + 1;
            MarkPlaneRows(rs, floorPlane, x, top, bottom, PICK_FLOOR, front.number);
        }
        int32_t column = 0;
        const uint8_t* colormap = nullptr;
        Fixed iscale = 0;
        if (textured) {
            // centerAngle carries an extra 90 degrees, so the ray along the normal falls in the
            // middle of the tangent table; the mask keeps the index inside it.
            uint32_t angle =
                ((centerAngle + rs->proj.xToViewAngle[size_t(x)]) >> angleToFineShift) &
                (fineAngles / 2 - 1);
            column = Sub(offset, FixedMul(Trig().fineTangent[angle], distance)) >> fracBits;
            // Nearer walls have larger scales and so larger light indexes: scale 1 gives 16. Scale
            // 64 would give 1024, hence the cap at the table's last entry.
            int32_t index = std::min(scale >> 12, maxLightScale - 1);
            colormap = Colormap(rs, rs->proj.scaleLight[lights][index]);
            // Texture step per screen row, the inverse of the scale: scale 2 is 131072 and gives
            // 32767, about half a texel.
            iscale = Fixed(0xFFFFFFFFu / uint32_t(scale));
        }
        // The pick is tested on the same rows that are drawn. When only counting, the calls still
        // run, with a null colormap and a zero step, so the clips move as they do when drawing.
        auto draw = [&](int32_t texture, int32_t from, int32_t to, Fixed mid, WallPart part) {
            if (x == rs->pickX && rs->pickY >= from && rs->pickY <= to) {
                wallTag.part = part;
                Pick(rs, wallTag);
            }
            DrawColumn(rs, x, from, to, mid, iscale, TextureColumn(rs, texture, column), colormap);
        };
        if (midTexture) {
            draw(midTexture, yl, yh, midTextureMid, WALL_MIDDLE);
            // These values leave no open row, closing the column on both sides.
            cc = int16_t(height);
            fc = -1;
        } else {
            // A one-sided wall without a texture leaves its rows unwritten, but it is still
            // what the view looks at there.
            if (!w.twoSided && x == rs->pickX && rs->pickY >= yl && rs->pickY <= yh) {
                wallTag.part = WALL_MIDDLE;
                Pick(rs, wallTag);
            }
            if (topTexture) {
                // The last row of the upper part. If it ends above the first open row nothing is
                // drawn, but the clip still moves down to yl - 1 to cover the ceiling's rows.
                int32_t mid = pixHigh >> heightBits;
                pixHigh = Add(pixHigh, pixHighStep);
                if (mid >= fc) mid = fc - 1;
                if (mid >= yl) {
                    draw(topTexture, yl, mid, topTextureMid, WALL_UPPER);
                    cc = int16_t(mid);
                } else {
                    cc = ClipRow(yl - 1, height);
                }
            } else if (markCeiling) {
                cc = ClipRow(yl - 1, height);
            }
            if (bottomTexture) {
                int32_t mid = (pixLow + heightUnit - 1) >> heightBits;
                pixLow = Add(pixLow, pixLowStep);
                // `cc` already includes the upper part just drawn, so the lower part cannot
                // overwrite it; the upper part has to come first.
                if (mid <= cc) mid = cc + 1;
                if (mid <= yh) {
                    draw(bottomTexture, mid, yh, bottomTextureMid, WALL_LOWER);
                    fc = int16_t(mid);
                } else {
                    fc = ClipRow(yh + 1, height);
                }
            } else if (markFloor) {
                fc = ClipRow(yh + 1, height);
            }
            // The masked middle is not drawn here; its texture column is kept for each screen
            // column.
            if (masked) rs->maskedColumns[size_t(ds.maskedColumns + x)] = column;
        }
        scale = Add(scale, scaleStep);
        topFrac = Add(topFrac, topStep);
        bottomFrac = Add(bottomFrac, bottomStep);
    }

    // The clips that sprites and the masked middle need later.
    auto saveClip = [&](const std::vector<int16_t>& clip) {
        // Copies the clip as this wall has left it, so it must run after the column loop. The
        // returned base has the start column taken off, as with the masked columns.
        int32_t at = int32_t(rs->openings.size()) - start;
        rs->openings.insert(rs->openings.end(), clip.begin() + start, clip.begin() + stopX);
        rs->openingCount += stopX - start;
        return at;
    };
    if (((ds.silhouette & silTop) || masked) && ds.topClip == clipNone)
        ds.topClip = saveClip(rs->ceilingClip);
    if (((ds.silhouette & silBottom) || masked) && ds.bottomClip == clipNone)
        ds.bottomClip = saveClip(rs->floorClip);
    // A masked middle needs clips even where no floor or ceiling step gave a silhouette, and takes
    // the same extreme heights as a one-sided wall.
    if (masked && !(ds.silhouette & silTop)) {
        ds.silhouette |= silTop;
        ds.topSilHeight = INT32_MIN;
    }
    if (masked && !(ds.silhouette & silBottom)) {
        ds.silhouette |= silBottom;
        ds.bottomSilHeight = INT32_MAX;
    }
}

// A solid wall: draws the columns not yet covered and adds its range to the list.
void ClipSolidWall(RenderState* rs, const Wall& w, int32_t first, int32_t last) {
    // The list is sorted, and ranges that touch are merged. The scans have no bounds check: they
    // rely on a closing range that lies beyond the last column of the screen. With 100..199
    // covered, a wall over 50..250 draws 50..99 and 200..250 and leaves the single range 50..250.
    std::vector<ClipRange>& list = rs->solidSegs;
    size_t i = 0;
    // Comparing with first - 1 also stops at a range that ends right before the wall, so the two
    // are joined instead of being stored side by side.
    while (list[i].last < first - 1)
        i++;
    if (first < list[i].first) {
        if (last < list[i].first - 1) {
            StoreWallRange(rs, w, first, last);
            list.insert(list.begin() + long(i), {first, last});
            return;
        }
        // The gap is drawn before the range is widened, since its old start marks the gap's end.
        StoreWallRange(rs, w, first, list[i].first - 1);
        list[i].first = first;
    }
    if (last <= list[i].last) return;
    size_t j = i;
    // Each pass fills the gap before the next range that the wall reaches or touches. If the wall
    // ends inside that range, entry i takes over its end and the ranges in between are erased.
    while (last >= list[j + 1].first - 1) {
        StoreWallRange(rs, w, list[j].last + 1, list[j + 1].first - 1);
        j++;
        if (last <= list[j].last) {
            list[i].last = list[j].last;
            list.erase(list.begin() + long(i) + 1, list.begin() + long(j) + 1);
            return;
        }
    }
    StoreWallRange(rs, w, list[j].last + 1, last);
    list[i].last = last;
    list.erase(list.begin() + long(i) + 1, list.begin() + long(j) + 1);
}

// A window: draws the columns not yet covered; the list stays.
void ClipPassWall(RenderState* rs, const Wall& w, int32_t first, int32_t last) {
    // The scan is that of ClipSolidWall and needs the same closing range, but as nothing is added,
    // farther walls can still draw in these columns.
    const std::vector<ClipRange>& list = rs->solidSegs;
    size_t i = 0;
    while (list[i].last < first - 1)
        i++;
    if (first < list[i].first) {
        if (last < list[i].first - 1) {
            StoreWallRange(rs, w, first, last);
            return;
        }
        StoreWallRange(rs, w, first, list[i].first - 1);
    }
    if (last <= list[i].last) return;
    while (last >= list[i + 1].first - 1) {
        StoreWallRange(rs, w, list[i].last + 1, list[i + 1].first - 1);
        i++;
        if (last <= list[i].last) return;
    }
    StoreWallRange(rs, w, list[i].last + 1, last);
}

// Clips the angles of a seg or box to the view; false when nothing is left.
bool ClipToView(const RenderState* rs, Angle* a1, Angle* a2, Angle span) {
    const Angle clip = rs->proj.clipAngle;
    // Unsigned wrapping makes one comparison cover both sides of the view. With a clip angle of 45
    // degrees, a seg from 60 to 30 has t = 105, which is 15 past the edge; that is less than its
    // span of 30, so its start becomes 45. A seg from 80 to 60 is 35 past with a span of 20 and is
    // dropped.
    Angle t = *a1 + clip;
    if (t > 2 * clip) {
        t -= 2 * clip;
        if (t >= span) return false;
        *a1 = clip;
    }
    // The same test mirrored for the right edge.
    t = clip - *a2;
    if (t > 2 * clip) {
        t -= 2 * clip;
        if (t >= span) return false;
        *a2 = 0u - clip;
    }
    return true;
}

int32_t ColumnOfAngle(const RenderState* rs, Angle a) {
    // The angle must be relative to the view and already clipped. Adding 90 degrees moves the
    // negative angles to the right of the centre up to indexes from 0.
    return rs->proj.viewAngleToX[(a + ang90) >> angleToFineShift];
}

// Drops segs that cannot show, gathers the rest into a Wall and chooses the clip function. It
// relies on frontSector and the planes that RenderSubSector has set for the current subsector.
void AddLine(RenderState* rs, int32_t segNumber) {
    const SceneSeg& seg = rs->scene->segs[size_t(segNumber)];
    if (seg.lineDef < 0) return;
    const SceneVertex& v1 = rs->scene->vertexes[size_t(seg.v1)];
    const SceneVertex& v2 = rs->scene->vertexes[size_t(seg.v2)];
    Angle a1 = PointToAngle(rs->viewX, rs->viewY, v1.x, v1.y);
    Angle a2 = PointToAngle(rs->viewX, rs->viewY, v2.x, v2.y);
    const Angle span = a1 - a2;
    // Seen from its front, a seg has its first vertex on the left: 120 to 60 degrees spans 60.
    // From behind, 60 to 120 wraps to 300 and is dropped.
    if (span >= ang180) return;
    Wall w;
    w.angle1 = a1;
    a1 -= rs->viewAngle;
    a2 -= rs->viewAngle;
    if (!ClipToView(rs, &a1, &a2, span)) return;
    int32_t x1 = ColumnOfAngle(rs, a1), x2 = ColumnOfAngle(rs, a2);
    // The seg covers x1 to x2 - 1, so equal columns mean it covers none, and a seg that begins at
    // x2 does not share a column with it.
    if (x1 == x2) return;
    const LineDef& line = level.linedefs[seg.lineDef];
    int16_t sideDef = seg.side ? line.secondSideDef : line.firstSideDef;
    if (sideDef < 0 || sideDef >= level.sidedefCount) return;
    w.seg = &seg;
    w.segNumber = segNumber;
    w.line = &line;
    w.side = &level.sidedefs[sideDef];
    w.sideDef = sideDef;
    w.twoSided = (line.flags & LINEDEF_TWO_SIDED) != 0;
    const SectorView& front = rs->frontSector;
    if (w.twoSided) {
        // The back is the side opposite to the seg's own. A side number out of range gives sector
        // -1.
        int16_t backSide = seg.side ? line.firstSideDef : line.secondSideDef;
        int16_t backSector = backSide >= 0 && backSide < level.sidedefCount
                                 ? level.sidedefs[backSide].sector
                                 : int16_t(-1);
        w.back = ViewOfSector(rs, backSector);
    }
    const SectorView& back = w.back;
    // A two-sided line whose opening is shut hides what is behind it just as a one-sided wall
    // does.
    if (!w.twoSided || back.ceiling <= front.floor || back.floor >= front.ceiling) {
        ClipSolidWall(rs, w, x1, x2 - 1);
        return;
    }
    // Both sides look the same and there is no middle texture, so there is nothing to draw or
    // mark.
    if (back.ceiling == front.ceiling && back.floor == front.floor &&
        back.ceilingPic == front.ceilingPic && back.floorPic == front.floorPic &&
        back.light == front.light && rs->sideTextures[size_t(w.sideDef)][SIDE_MIDDLE] == 0)
        return;
    ClipPassWall(rs, w, x1, x2 - 1);
}

// Box corners seen from each of the nine places around a box (top, bottom, left, right).
constexpr int boxCorners[11][4] = {{3, 0, 2, 1}, {3, 0, 2, 0}, {3, 1, 2, 0}, {0, 0, 0, 0},
                                   {2, 0, 2, 1}, {0, 0, 0, 0}, {3, 1, 3, 0}, {0, 0, 0, 0},
                                   {2, 0, 3, 1}, {2, 1, 3, 1}, {2, 1, 3, 0}};

// Tells whether a box may still show in a column not covered by solid walls. RenderBspTree skips
// the whole far subtree on false, so unclear cases return true.
bool CheckBox(const RenderState* rs, const Fixed* box) {
    enum { TOP, BOTTOM, LEFT, RIGHT };
    int bx = rs->viewX <= box[LEFT] ? 0 : rs->viewX < box[RIGHT] ? 1 : 2;
    int by = rs->viewY >= box[TOP] ? 0 : rs->viewY > box[BOTTOM] ? 1 : 2;
    // Rows of four make the index: 0 is left of and above the box, 5 is inside it and 10 is right
    // of and below it. `bx` stops at 2, so table rows 3 and 7 are fillers.
    int place = (by << 2) + bx;
    if (place == 5) return true;
    const int* c = boxCorners[place];
    Fixed x1 = box[c[0]], y1 = box[c[1]], x2 = box[c[2]], y2 = box[c[3]];
    Angle a1 = PointToAngle(rs->viewX, rs->viewY, x1, y1) - rs->viewAngle;
    Angle a2 = PointToAngle(rs->viewX, rs->viewY, x2, y2) - rs->viewAngle;
    Angle span = a1 - a2;
    if (span >= ang180) return true;
    if (!ClipToView(rs, &a1, &a2, span)) return false;
    int32_t sx1 = ColumnOfAngle(rs, a1), sx2 = ColumnOfAngle(rs, a2);
    if (sx1 == sx2) return false;
    sx2--;
    for (const ClipRange& r : rs->solidSegs) {
        // As ranges are sorted and merged, the first one that reaches sx2 is the one that could
        // cover the whole span; the box is hidden if it also starts at or before sx1.
        if (r.last >= sx2) return !(sx1 >= r.first && sx2 <= r.last);
    }
    return true;
}

void RenderSubSector(RenderState* rs, int32_t number) {
    const SceneSubSector& ss = rs->scene->subSectors[size_t(number)];
    int16_t sector = rs->subSectorSectors[size_t(number)];
    if (sector < 0) return;
    rs->frontSector = ViewOfSector(rs, sector);
    const SectorView& f = rs->frontSector;
    // Planes are chosen before the segs are added, because the segs mark their rows in them. -1
    // stands for a floor or ceiling the eye cannot see.
    rs->floorPlane = f.floor < rs->viewZ ? FindPlane(rs, f.floor, f.floorPic, f.light) : -1;
    rs->ceilingPlane = f.ceiling > rs->viewZ || f.ceilingPic == rs->art->skyFlat
                           ? FindPlane(rs, f.ceiling, f.ceilingPic, f.light)
                           : -1;
    AddSectorSprites(rs, sector);
    for (int32_t i = 0; i < ss.segCount; i++)
        AddLine(rs, ss.firstSeg + i);
    rs->solidSegsMost = std::max(rs->solidSegsMost, int32_t(rs->solidSegs.size()));
}

} // namespace

void RenderBspTree(RenderState* rs) {
    const Scene& scene = *rs->scene;
    if (scene.subSectors.empty()) return;
    if (scene.nodes.empty()) {
        RenderSubSector(rs, 0);
        return;
    }
    // Each entry is a child to visit, or (with `node` set) the far side of a node to check
    // once its near side is drawn.
    struct Step {
        uint32_t child;
        int32_t node;
        int side;
    };
    // The root is the last node. An explicit stack takes the place of recursion.
    std::vector<Step> stack{{uint32_t(scene.nodes.size() - 1), -1, 0}};
    while (!stack.empty()) {
        Step s = stack.back();
        stack.pop_back();
        if (s.node >= 0) {
            const SceneNode& n = scene.nodes[size_t(s.node)];
            // This runs once the near side is done, so the box is tested against the solid walls
            // drawn there.
            if (CheckBox(rs, n.box[s.side ^ 1])) stack.push_back({n.children[s.side ^ 1], -1, 0});
            continue;
        }
        // Tested before the subsector bit, which this value also has set; otherwise it would be
        // taken for subsector 32767.
        if (s.child == 0xFFFF) continue;
        if (s.child & 0x8000) {
            RenderSubSector(rs, int32_t(s.child & 0x7FFF));
            continue;
        }
        const SceneNode& n = scene.nodes[s.child];
        int side = PointOnSide(rs->viewX, rs->viewY, n.x, n.y, n.dx, n.dy);
        // Last in, first out: the far side's check goes in first, so the near child and all that
        // it pushes are finished before it comes up.
        stack.push_back({0, int32_t(s.child), side});
        stack.push_back({n.children[side], -1, 0});
    }
}
