// Object information panels for Things, LineDefs with their SideDefs, Vertexes and Sectors.
#include "editobj/panels.h"

#include <cmath>

#include "base/settings.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "names/names.h"
#include "names/things.h"
#include "ui/colours.h"
#include "ui/graphics.h"

namespace {

// The top of a panel of the given height, standing on the info bar when that is shown.
int16_t PanelTop(int16_t height) {
    // With screenMaxY at 479, a panel 60 high starts at 419, or at 406 when the info bar takes its
    // 13 rows.
    return static_cast<int16_t>(graphics.screenMaxY - height - (settings.infobar ? 13 : 0));
}

void ThingPanel(int16_t number) {
    const int16_t y0 = PanelTop(60);
    RaisedBox(0, y0, 260, static_cast<int16_t>(y0 + 60));
    // This has to come before the array is read: -1 stands for no Thing and is not an index.
    if (number < 0) {
        SetDrawColour(BLACK);
        ScreenText(60, static_cast<int16_t>(y0 + 20), "Use the cursor to");
        ScreenText(72, static_cast<int16_t>(y0 + 30), "select a Thing  ");
        return;
    }
    const Thing& thing = level.things[number];
    SetDrawColour(YELLOW);
    ScreenText(5, static_cast<int16_t>(y0 + 5), "Selected Thing (#%d)", number);
    SetDrawColour(BLACK);
    ScreenText(5, static_cast<int16_t>(y0 + 20), "Coordinates:  (%d, %d)", thing.x, thing.y);
    // A position of -1, -1 continues below the text printed before, so the order of these calls
    // sets the layout.
    ScreenText(-1, -1, "Type:         %s", ThingTypeLabel(thing.type));
    ScreenText(-1, -1, "Angle:        %s", AngleLabel(thing.angle));
    ScreenText(-1, -1, "Appears when: %s", SkillFlagsText(thing.whenAppears));
}

// `line` must be readable even when the number is negative, though only the number is tested then.
// The caller passes a copy, so the box does not depend on where the LineDefs lie in memory.
void LineDefBox(int16_t y0, int16_t number, const LineDef& line) {
    RaisedBox(0, y0, 218, static_cast<int16_t>(y0 + 80));
    if (number < 0) {
        SetDrawColour(DARK_GREY);
        ScreenText(25, static_cast<int16_t>(y0 + 35), "(No LineDef selected)");
        return;
    }
    SetDrawColour(YELLOW);
    ScreenText(5, static_cast<int16_t>(y0 + 5), "Selected LineDef (#%d)", number);
    SetDrawColour(BLACK);
    ScreenText(5, static_cast<int16_t>(y0 + 20), "Flags:%3d    %s", line.flags,
               LineDefFlagsAbbrev(line.flags));
    ScreenText(5, static_cast<int16_t>(y0 + 30), "Type: %3d %s", line.type,
               LineDefTypeBrief(line.type));
    // The Vertexes are needed for the length only. The guard lasts to the end of the function, so
    // it still holds when the second one below is added.
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
    const Vertex& start = level.vertexes[line.startVertex];
    const Vertex& end = level.vertexes[line.endVertex];
    // Rounded like LengthOfVector, but from 32-bit differences, which cannot wrap.
    const int32_t dx = end.x - start.x, dy = end.y - start.y;
    // The length is printed before the tag because the lines after the tag have no position of
    // their own: they must continue from the left column, not from this one.
    ScreenText(160, static_cast<int16_t>(y0 + 60), "Length:");
    // Adding 0.5 before the cut to an integer rounds to the nearest: differences of 64 and 64 give
    // 90.51 and are shown as 91.
    ScreenText(170, static_cast<int16_t>(y0 + 70), "%d",
               static_cast<int>(std::hypot(dx, dy) + 0.5));
    const KeepInMemory held2({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    // Finds the lowest-numbered Sector with the LineDef's tag; further ones are not mentioned. Tag
    // 0 means no link and is not searched for, as it would match the first Sector without a tag.
    // `tagged` then stays -1 and the line says "none".
    int16_t tagged = -1;
    for (int16_t n = 0; line.sectorTag > 0 && tagged < 0 && n < level.sectorCount; n++)
        if (level.sectors[n].tag == line.sectorTag) tagged = n;
    if (tagged >= 0)
        ScreenText(5, static_cast<int16_t>(y0 + 40), "Sector tag:  %d (#%d)", line.sectorTag,
                   tagged);
    else
        ScreenText(5, static_cast<int16_t>(y0 + 40), "Sector tag:  %d (none)", line.sectorTag);
    ScreenText(-1, -1, "Vertexes:    (#%d, #%d)", line.startVertex, line.endVertex);
    // References are shown as stored, so an absent side appears as #-1.
    ScreenText(-1, -1, "1st SideDef: #%d", line.firstSideDef);
    ScreenText(-1, -1, "2nd SideDef: #%d", line.secondSideDef);
}

// Colour of an upper or lower texture line: needed textures black, "-" where one is needed
// red, textures nothing shows dark grey.
int16_t TextureColour(bool needed, const char (&field)[8]) {
    if (!needed) return DARK_GREY;
    return IsNoTexture(field) ? RED : BLACK;
}

struct SideBox {
    // The left and right edges on the screen; the height is the same for both boxes.
    int16_t x0, x1;
    // Used as a format, so it must hold one %d for the SideDef's number, while `missing` is
    // printed as plain text.
    const char* heading;
    const char* missing;
};

void SideDefBox(int16_t y0, const SideBox& box, int16_t sidedef, int16_t thisSector,
                int16_t otherSector) {
    RaisedBox(box.x0, y0, box.x1, static_cast<int16_t>(y0 + 80));
    // A reference that fails this test is not used as an index; the box then shows only its
    // `missing` text.
    if (!IsSideDefNumber(sidedef)) {
        SetDrawColour(DARK_GREY);
        ScreenText(static_cast<int16_t>(box.x0 + 25), static_cast<int16_t>(y0 + 35), "%s",
                   box.missing);
        return;
    }
    const SideDef& side = level.sidedefs[sidedef];
    const int16_t x = static_cast<int16_t>(box.x0 + 5);
    SetDrawColour(YELLOW);
    ScreenText(x, static_cast<int16_t>(y0 + 5), box.heading, sidedef);
    SetDrawColour(BLACK);
    ScreenText(x, static_cast<int16_t>(y0 + 20), "Normal texture: %s",
               TextureName(side.normalTexture).text);
    // A texture is needed where this side looks at a step. With a ceiling of 128 here and 96
    // across, the wall from 96 to 128 shows on this side, so the upper texture is needed here and
    // not on the other side. A floor of 0 here and 24 across needs the lower one. Equal heights
    // need neither, and neither does a line without a Sector on both sides.
    bool upperNeeded = false, lowerNeeded = false;
    if (thisSector >= 0 && otherSector >= 0) {
        const Sector& mine = level.sectors[thisSector];
        const Sector& other = level.sectors[otherSector];
        upperNeeded = mine.ceilingHeight > other.ceilingHeight;
        lowerNeeded = mine.floorHeight < other.floorHeight;
    }
    // The colour is set anew for each of these two lines and put back to black after them, since
    // it stays in force for later text.
    SetDrawColour(TextureColour(upperNeeded, side.upperTexture));
    ScreenText(-1, -1, "Upper texture:  %s", TextureName(side.upperTexture).text);
    SetDrawColour(TextureColour(lowerNeeded, side.lowerTexture));
    ScreenText(-1, -1, "Lower texture:  %s", TextureName(side.lowerTexture).text);
    SetDrawColour(BLACK);
    ScreenText(-1, -1, "Tex. X offset:  %d", side.xOffset);
    ScreenText(-1, -1, "Tex. Y offset:  %d", side.yOffset);
    // The stored reference, even one outside the Sectors, so that a bad one can be seen.
    ScreenText(-1, -1, "Sector:         #%d", side.sector);
}

void LineDefPanel(int16_t number) {
    const int16_t y0 = PanelTop(80);
    // With no LineDef the zeroed record would refer to SideDef 0, so both references are set to -1
    // first. All three boxes are then drawn in their empty form by the same calls as for a real
    // LineDef.
    LineDef line{};
    line.firstSideDef = line.secondSideDef = -1;
    if (number >= 0) line = level.linedefs[number];
    LineDefBox(y0, number, line);
    // Needed both for finding the Sectors of the two sides and for SideDefBox, which reads these
    // arrays without a guard of its own.
    const KeepInMemory held({OT_SIDEDEFS, OT_SECTORS});
    const int16_t front = SectorOfSideDef(line.firstSideDef),
                  back = SectorOfSideDef(line.secondSideDef);
    SideDefBox(y0, {220, 438, "First SideDef (#%d)", "(No first SideDef)"}, line.firstSideDef,
               front, back);
    // The Sectors change places here: each box gets the Sector of its own side first, and the test
    // for needed textures depends on that order.
    SideDefBox(y0, {440, 640, "Second SideDef (#%d)", "(No second SideDef)"}, line.secondSideDef,
               back, front);
}

void VertexPanel(int16_t number) {
    const int16_t y0 = PanelTop(30);
    RaisedBox(0, y0, 220, static_cast<int16_t>(y0 + 30));
    // As in the other panels, the test for no object precedes the reading of the array.
    if (number < 0) {
        SetDrawColour(DARK_GREY);
        ScreenText(30, static_cast<int16_t>(y0 + 12), "(No Vertex selected)");
        return;
    }
    SetDrawColour(YELLOW);
    ScreenText(5, static_cast<int16_t>(y0 + 5), "Selected Vertex (#%d)", number);
    SetDrawColour(BLACK);
    ScreenText(5, static_cast<int16_t>(y0 + 20), "Coordinates: (%d, %d)", level.vertexes[number].x,
               level.vertexes[number].y);
}

// The tag line's note when no LineDef carries the Sector's tag.
const char* UnlinkedTagNote(int16_t tag) {
    // A hint from the tag's value alone; nothing is looked up in the level. Tag 0 also arrives
    // here, as SectorPanel does not search for it, and gives "none".
    if (tag == 99 || tag == 999) return "stairs?";
    if (tag == 666) return "lower@end";
    return "none";
}

void SectorPanel(int16_t number) {
    const int16_t y0 = PanelTop(90);
    RaisedBox(0, y0, 255, static_cast<int16_t>(y0 + 90));
    if (number < 0) {
        SetDrawColour(DARK_GREY);
        ScreenText(48, static_cast<int16_t>(y0 + 35), "(No Sector selected)");
        return;
    }
    // A copy, so its values stay usable while the guard below brings in the LineDefs.
    const Sector sector = level.sectors[number];
    SetDrawColour(YELLOW);
    ScreenText(5, static_cast<int16_t>(y0 + 5), "Selected Sector (#%d)", number);
    SetDrawColour(BLACK);
    ScreenText(5, static_cast<int16_t>(y0 + 20), "Floor height:    %d", sector.floorHeight);
    ScreenText(-1, -1, "Ceiling height:  %d", sector.ceilingHeight);
    ScreenText(-1, -1, "Floor texture:   %s", TextureName(sector.floorTexture).text);
    ScreenText(-1, -1, "Ceiling texture: %s", TextureName(sector.ceilingTexture).text);
    ScreenText(-1, -1, "Light level:     %d", sector.lightLevel);
    ScreenText(-1, -1, "Type: %3d        %s", sector.type, SectorTypeBrief(sector.type));
    const KeepInMemory held({OT_SECTORS, OT_LINEDEFS});
    // The counterpart of the search in LineDefBox: the first LineDef with the Sector's tag. Tag 0
    // is left out, because it would match the first LineDef without one; a negative tag is
    // searched for here, unlike there.
    int16_t tagged = -1;
    for (int16_t n = 0; sector.tag != 0 && tagged < 0 && n < level.linedefCount; n++)
        if (level.linedefs[n].sectorTag == sector.tag) tagged = n;
    if (tagged >= 0)
        ScreenText(-1, -1, "LineDef tag:     %d (#%d)", sector.tag, tagged);
    else
        ScreenText(-1, -1, "LineDef tag:     %d (%s)", sector.tag, UnlinkedTagNote(sector.tag));
}

} // namespace

// Each case keeps the same order: hold the array, turn a number past its end into -1, then draw.
// With 10 Things, 9 is the last one shown and 10 gives the empty panel. The panels rely on this,
// since they test only for negative numbers.
void ShowObjectPanel(ObjectType mode, int16_t number) {
    switch (mode) {
    case OT_THINGS: {
        const KeepInMemory held({OT_THINGS});
        if (number >= level.thingCount) number = -1;
        ThingPanel(number);
        break;
    }
    case OT_LINEDEFS: {
        const KeepInMemory held({OT_LINEDEFS});
        if (number >= level.linedefCount) number = -1;
        LineDefPanel(number);
        break;
    }
    case OT_VERTEXES: {
        const KeepInMemory held({OT_VERTEXES});
        if (number >= level.vertexCount) number = -1;
        VertexPanel(number);
        break;
    }
    case OT_SECTORS: {
        const KeepInMemory held({OT_SECTORS});
        if (number >= level.sectorCount) number = -1;
        SectorPanel(number);
        break;
    }
    default:
        break;
    }
}
