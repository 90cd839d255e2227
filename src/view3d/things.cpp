// Things as sprites and the masked middle textures of two-sided walls: projected while the walk
// meets their Sectors, sorted far to near, clipped by the walls in front of them.
#include <algorithm>

#include "level/level.h"
#include "view3d/render_state.h"
#include "view3d/thing_sprites.h"

namespace {

// Fills the frame's lists of Things and sprites, then paints from them. PrepareThings files Thing
// numbers by Sector, AddSectorSprites turns those of a Sector into Vissprites, and DrawMasked,
// which needs the complete sprites and drawsegs, draws over the walls and floors already in the
// frame. For each sprite DrawSprite goes back through the drawsegs, collecting clips from those in
// front and painting the masked textures of those behind. Both paths to DrawMaskedRange share
// maskedColumns, where a painted column is marked maskedDone so that it is not painted twice.
constexpr Fixed minZ = 4 * fracUnit;
// Cannot be -1, because that is a real top clip: it hides no row and lets drawing start at row 0.
constexpr int32_t unclipped = -2;
constexpr int32_t maskedDone = INT32_MAX;
constexpr int colormapShadow = 6;

// Whether the Thing shows in a game of one player on any skill.
bool ThingAppears(const Thing& t) {
    return (t.whenAppears & 7) != 0 && !(t.whenAppears & 16);
}

void ProjectSprite(RenderState* rs, int16_t number, const SectorView& sector) {
    const Thing& t = level.things[number];
    const ThingSprite* kind = ThingSpriteOf(t.type);
    if (!kind || (kind->flags & THING_UNSEEN) || !ThingAppears(t)) return;
    const ArtSpriteFrame* frame = SpriteFrame(rs->art, kind->sprite, kind->frame);
    if (!frame) return;
    const Fixed x = Fixed(t.x) * fracUnit, y = Fixed(t.y) * fracUnit;
    const Fixed trX = Sub(x, rs->viewX), trY = Sub(y, rs->viewY);
    // tz is the depth along the view direction and tx below the distance to the right. Looking
    // east (cosine 1, sine 0), a Thing 100 ahead and 10 to the south has tz 100 and tx 10.
    const Fixed tz = Add(FixedMul(trX, rs->viewCos), FixedMul(trY, rs->viewSin));
    // Must come before the division by tz, which for a Thing behind or at the eye would give a
    // useless scale.
    if (tz < minZ) return;
    const Fixed xScale = FixedDiv(rs->proj.projection, tz);
    Fixed tx = Fixed(0u - uint32_t(Sub(FixedMul(trY, rs->viewCos), FixedMul(trX, rs->viewSin))));
    // Drops what lies more than four times as far sideways as ahead. 64 bits keep tz * 4 from
    // overflowing.
    if ((tx < 0 ? -int64_t(tx) : int64_t(tx)) > int64_t(tz) * 4) return;
    int rotation = 0;
    if (frame->rotates) {
        Angle thingAngle = ang45 * Angle(int32_t(t.angle / 45));
        Angle seen = PointToAngle(rs->viewX, rs->viewY, x, y);
        // Adds 202.5 degrees and keeps the top three bits, one of eight views. A Thing that faces
        // the viewer has seen - thingAngle = 180, which makes 382.5, or 22.5 after the wrap:
        // rotation 0, in the middle of its range.
        rotation = int((seen - thingAngle + (ang45 / 2) * 9) >> 29);
    }
    const int32_t pictureNumber = frame->picture[rotation];
    if (pictureNumber < 0) return;
    const ArtPicture& picture = rs->art->pictures[size_t(pictureNumber)];
    const bool flip = frame->flip[rotation];
    tx = Sub(tx, Fixed(picture.leftOffset) * fracUnit);
    const Projection& p = rs->proj;
    int32_t x1 = Add(p.centerXFrac, FixedMul(tx, xScale)) >> fracBits;
    if (x1 > p.width) return;
    tx = Add(tx, Fixed(picture.width) * fracUnit);
    int32_t x2 = (Add(p.centerXFrac, FixedMul(tx, xScale)) >> fracBits) - 1;
    if (x2 < 0) return;
    Vissprite v;
    v.thing = number;
    v.scale = xScale;
    v.gx = x;
    v.gy = y;
    v.gz = (kind->flags & THING_HANGS) ? Sub(sector.ceiling, Fixed(kind->height) * fracUnit)
                                       : sector.floor;
    v.gzt = Add(v.gz, Fixed(picture.topOffset) * fracUnit);
    v.textureMid = Sub(v.gzt, rs->viewZ);
    v.x1 = std::max(x1, 0);
    v.x2 = std::min(x2, p.width - 1);
    Fixed iscale = FixedDiv(fracUnit, xScale);
    if (flip) {
        // One fraction below the full width, so that a mirrored picture 40 wide starts in column
        // 39 and not in 40, which it does not have.
        v.startFrac = Sub(Fixed(picture.width) * fracUnit, 1);
        v.xIScale = Fixed(0u - uint32_t(iscale));
    } else {
        v.startFrac = 0;
        v.xIScale = iscale;
    }
    // Skips the picture columns cut off by the left edge: with x1 at -5 the first drawn column is
    // five steps into the picture.
    if (v.x1 > x1) v.startFrac = Add(v.startFrac, Fixed(uint32_t(v.xIScale) * uint32_t(v.x1 - x1)));
    v.picture = pictureNumber;
    if (kind->flags & THING_SHADOW) {
        // Stands for no colormap: DrawSprite passes null on, and DrawMaskedColumn then darkens the
        // pixels already in the frame.
        v.colormap = -1;
    } else {
        int32_t light = std::clamp(sector.light >> 4, 0, lightLevels - 1);
        v.colormap = p.scaleLight[light][std::min(xScale >> 12, maxLightScale - 1)];
    }
    rs->sprites.push_back(v);
}

// The posts of one column between the clips `top` (the last hidden row above) and `bottom`.
void DrawMaskedColumn(RenderState* rs, int32_t x, const uint8_t* post, const uint8_t* end,
                      Fixed topScreen, Fixed scale, Fixed textureMid, Fixed iscale,
                      const uint8_t* colormap, int32_t top, int32_t bottom, const PickTag& tag) {
    // A post is its row offset, its length, a padding byte, the pixels and another padding byte,
    // hence post + 3 for the pixels and length + 4 for the next post. An offset of 0xFF ends the
    // column, and a null post draws nothing.
    while (post && post + 3 <= end && post[0] != 0xFF) {
        int32_t delta = post[0], length = post[1];
        Fixed postTop = Add(topScreen, Fixed(uint32_t(scale) * uint32_t(delta)));
        Fixed postBottom = Add(postTop, Fixed(uint32_t(scale) * uint32_t(length)));
        // Rounds the top up and takes the last row before the bottom, so that posts that touch
        // share no row: 10.5 to 20.5 covers rows 11 to 20, and a bottom of exactly 20 ends at row
        // 19.
        int32_t yl = Add(postTop, fracUnit - 1) >> fracBits;
        int32_t yh = Sub(postBottom, 1) >> fracBits;
        if (yh >= bottom) yh = bottom - 1;
        if (yl <= top) yl = top + 1;
        if (yl <= yh) {
            if (x == rs->pickX && rs->pickY >= yl && rs->pickY <= yh) Pick(rs, tag);
            if (colormap) {
                // The pixels begin at the post's own first row, so the texture's origin moves down
                // by delta to match.
                DrawColumn(rs, x, yl, yh, Sub(textureMid, delta * fracUnit), iscale, post + 3,
                           colormap);
            } else {
                const uint8_t* shade = Colormap(rs, colormapShadow);
                int32_t w = rs->proj.width;
                for (int32_t y = std::max(yl, 0); y <= std::min(yh, rs->proj.height - 1); y++) {
                    uint8_t& pixel = rs->frame->pixels[size_t(y) * size_t(w) + size_t(x)];
                    pixel = shade[pixel];
                }
            }
        }
        post += length + 4;
    }
}

// The range x1 to x2 must lie within the drawseg, as DrawSprite's overlap and DrawMasked's full
// range do.
void DrawMaskedRange(RenderState* rs, Drawseg& ds, int32_t x1, int32_t x2) {
    const SceneSeg& seg = rs->scene->segs[size_t(ds.seg)];
    const SideDef& side = level.sidedefs[ds.sideDef];
    const LineDef& line = level.linedefs[seg.lineDef];
    const int32_t texture = rs->sideTextures[size_t(ds.sideDef)][SIDE_MIDDLE];
    if (texture == 0) return;
    const ArtTexture& t = rs->art->textures[size_t(texture)];
    const int32_t lights = WallLight(ds.front, *rs->scene, ds.seg);
    Fixed textureMid;
    // An unpegged texture stands on the higher floor, others hang from the lower ceiling. With
    // floors at 0 and 24, a texture 72 high has its top at 96.
    if (line.flags & LINEDEF_LOWER_UNPEGGED)
        textureMid =
            Sub(Add(std::max(ds.front.floor, ds.back.floor), t.height * fracUnit), rs->viewZ);
    else
        textureMid = Sub(std::min(ds.front.ceiling, ds.back.ceiling), rs->viewZ);
    textureMid = Add(textureMid, Fixed(side.yOffset) * fracUnit);
    Fixed scale = Add(ds.scale1, Fixed(uint32_t(x1 - ds.x1) * uint32_t(ds.scaleStep)));
    PickTag tag;
    tag.kind = PICK_WALL;
    tag.lineDef = seg.lineDef;
    tag.sideDef = ds.sideDef;
    tag.part = WALL_MIDDLE;
    tag.sector = ds.front.number;
    tag.backSector = ds.back.number;
    for (int32_t x = x1; x <= x2; x++) {
        int32_t& column = rs->maskedColumns[size_t(ds.maskedColumns + x)];
        if (column != maskedDone) {
            const uint8_t* colormap =
                Colormap(rs, rs->proj.scaleLight[lights][std::min(scale >> 12, maxLightScale - 1)]);
            Fixed topScreen = Sub(rs->proj.centerYFrac, FixedMul(textureMid, scale));
            // The reciprocal of the scale in fixed point: a scale of 2.0 (131072) gives 32767,
            // about half a texture row for each screen row.
            Fixed iscale = Fixed(0xFFFFFFFFu / uint32_t(scale));
            int32_t c = column & t.widthMask;
            // A column of several patches has no posts to draw (the game draws rubbish there).
            DrawMaskedColumn(rs, x, t.posts[size_t(c)], t.postsEnd[size_t(c)], topScreen, scale,
                             textureMid, iscale, colormap, ClipAt(rs, ds.topClip, x),
                             ClipAt(rs, ds.bottomClip, x), tag);
            column = maskedDone;
        }
        // Stays outside the test, since columns already painted must move the scale on as well.
        scale = Add(scale, ds.scaleStep);
    }
}

void DrawSprite(RenderState* rs, const Vissprite& spr) {
    std::vector<int16_t>& clipTop = rs->clipTop;
    std::vector<int16_t>& clipBottom = rs->clipBottom;
    for (int32_t x = spr.x1; x <= spr.x2; x++)
        clipTop[size_t(x)] = clipBottom[size_t(x)] = unclipped;
    // The first clip found for a column is kept, so the drawseg added last decides; turning the
    // order round would change what hides the sprite.
    for (size_t i = rs->drawsegs.size(); i-- > 0;) {
        Drawseg& ds = rs->drawsegs[i];
        if (ds.x1 > spr.x2 || ds.x2 < spr.x1 || (!ds.silhouette && ds.maskedColumns == clipNone))
            continue;
        int32_t r1 = std::max(ds.x1, spr.x1), r2 = std::min(ds.x2, spr.x2);
        Fixed low = std::min(ds.scale1, ds.scale2), high = std::max(ds.scale1, ds.scale2);
        const SceneSeg& seg = rs->scene->segs[size_t(ds.seg)];
        const SceneVertex& v1 = rs->scene->vertexes[size_t(seg.v1)];
        const SceneVertex& v2 = rs->scene->vertexes[size_t(seg.v2)];
        // The wall is behind the sprite if both its ends are smaller in scale, or if one is and
        // the sprite is on the seg's front side. Such a wall clips nothing, but its masked texture
        // must be painted now, before the sprite covers it.
        if (high < spr.scale ||
            (low < spr.scale &&
             !PointOnSide(spr.gx, spr.gy, v1.x, v1.y, Sub(v2.x, v1.x), Sub(v2.y, v1.y)))) {
            if (ds.maskedColumns != clipNone) DrawMaskedRange(rs, ds, r1, r2);
            continue;
        }
        int32_t silhouette = ds.silhouette;
        // A wall whose lower part ends at or below the sprite's foot cannot hide it: a step up to
        // 24 does not clip a Thing at 32.
        if (spr.gz >= ds.bottomSilHeight) silhouette &= ~silBottom;
        if (spr.gzt <= ds.topSilHeight) silhouette &= ~silTop;
        for (int32_t x = r1; x <= r2; x++) {
            if ((silhouette & silBottom) && clipBottom[size_t(x)] == unclipped &&
                ds.bottomClip != clipNone)
                clipBottom[size_t(x)] = ClipAt(rs, ds.bottomClip, x);
            if ((silhouette & silTop) && clipTop[size_t(x)] == unclipped && ds.topClip != clipNone)
                clipTop[size_t(x)] = ClipAt(rs, ds.topClip, x);
        }
    }
    const ArtPicture& picture = rs->art->pictures[size_t(spr.picture)];
    const uint8_t* colormap = spr.colormap < 0 ? nullptr : Colormap(rs, spr.colormap);
    // A mirrored sprite steps backwards through its columns, but its rows still run downwards, so
    // the sign is removed.
    Fixed iscale = spr.xIScale < 0 ? Fixed(0u - uint32_t(spr.xIScale)) : spr.xIScale;
    Fixed topScreen = Sub(rs->proj.centerYFrac, FixedMul(spr.textureMid, spr.scale));
    PickTag tag;
    tag.kind = PICK_THING;
    tag.thing = spr.thing;
    Fixed frac = spr.startFrac;
    const uint8_t* end = picture.bytes.data() + picture.size;
    for (int32_t x = spr.x1; x <= spr.x2; x++, frac = Add(frac, spr.xIScale)) {
        int32_t bottom =
            clipBottom[size_t(x)] == unclipped ? rs->proj.height : clipBottom[size_t(x)];
        int32_t top = clipTop[size_t(x)] == unclipped ? -1 : clipTop[size_t(x)];
        DrawMaskedColumn(rs, x, picture.Column(frac >> fracBits), end, topScreen, spr.scale,
                         spr.textureMid, iscale, colormap, top, bottom, tag);
    }
}

} // namespace

void PrepareThings(RenderState* rs) {
    rs->sectorThings.resize(size_t(std::max<int16_t>(level.sectorCount, 0)));
    for (std::vector<int16_t>& list : rs->sectorThings)
        list.clear();
    // Counting down puts higher Thing numbers first in each Sector's list, and the stable sort in
    // DrawMasked keeps that order between sprites of equal scale.
    for (int16_t i = level.thingCount; i-- > 0;) {
        const Thing& t = level.things[i];
        int16_t sector = SectorAtInMemory(*rs->scene, Fixed(t.x) * fracUnit, Fixed(t.y) * fracUnit);
        if (sector >= 0) rs->sectorThings[size_t(sector)].push_back(i);
    }
}

void AddSectorSprites(RenderState* rs, int16_t sector) {
    // A Sector may be met through several sub-sectors; without the mark its Things would be
    // projected again each time.
    if (rs->sectorSeen[size_t(sector)]) return;
    rs->sectorSeen[size_t(sector)] = 1;
    if (rs->sectorThings[size_t(sector)].empty()) return;
    const SectorView& view = ViewOfSector(rs, sector);
    for (int16_t thing : rs->sectorThings[size_t(sector)])
        ProjectSprite(rs, thing, view);
}

void DrawMasked(RenderState* rs) {
    std::stable_sort(rs->sprites.begin(), rs->sprites.end(),
                     [](const Vissprite& a, const Vissprite& b) { return a.scale < b.scale; });
    rs->clipTop.resize(size_t(rs->proj.width));
    rs->clipBottom.resize(size_t(rs->proj.width));
    for (const Vissprite& spr : rs->sprites)
        DrawSprite(rs, spr);
    // Paints the masked columns that no sprite had in front of it, again from the last drawseg to
    // the first.
    for (size_t i = rs->drawsegs.size(); i-- > 0;) {
        Drawseg& ds = rs->drawsegs[i];
        if (ds.maskedColumns != clipNone) DrawMaskedRange(rs, ds, ds.x1, ds.x2);
    }
}
