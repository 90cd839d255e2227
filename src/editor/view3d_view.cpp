// The 3D view inside the editor (F4): the level drawn as the game draws it from a camera that
// walks or flies through it, an info line naming what the centre of the view shows, and edits of
// what is looked at, each one step of the level's history.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/settings.h"
#include "base/user.h"
#include "editobj/menu_lines.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "editor/view3d_view.h"
#include "level/history.h"
#include "level/level.h"
#include "level/swap.h"
#include "names/things.h"
#include "objects/selection.h"
#include "objects/view_edits.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "view3d/camera.h"
#include "view3d/limits.h"
#include "view3d/view3d.h"

namespace {

constexpr int32_t stepUp = 24, playerHeight = 56;
constexpr int32_t walkStep = 8, runStep = 16;
constexpr Angle walkTurn = 640u << 16, runTurn = 1280u << 16;
constexpr Angle mouseTurnPerPixel = ang90 / 180;

struct Clipboard {
    bool flat = false;
    char name[9] = "";
};

} // namespace

struct View3dSession {
    EditorState* editor;
    Scene scene;
    Art art;
    View3dRenderer renderer;
    View3dRenderer countRenderer; // the limits' counts at 320x200
    Camera3d camera;
    Frame3d frame;
    View3dPick pick;
    bool flying = false;
    bool redraw = true;
    bool leaving = false;
    bool pictureMode = false;
    int16_t lastPointerX = 0;
};

namespace {

Clipboard& SharedClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

bool Shifted(uint16_t shift) {
    return (shift & (SHIFT_LEFT | SHIFT_RIGHT)) != 0;
}

int32_t MapUnits(Fixed f) {
    return f >> fracBits;
}

// --- The camera -----------------------------------------------------------------------------

// Whether the straight way from (x0, y0) to (x1, y1) crosses a wall the player cannot pass.
bool WayBlocked(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    KeepInMemory keep({OT_LINEDEFS, OT_VERTEXES});
    auto side = [](int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
        int64_t c = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        return c > 0 ? 1 : c < 0 ? -1 : 0;
    };
    for (int16_t i = 0; i < level.linedefCount; i++) {
        const LineDef& l = level.linedefs[i];
        if (l.secondSideDef >= 0 && !(l.flags & LINEDEF_IMPASSABLE)) continue;
        if (l.startVertex < 0 || l.startVertex >= level.vertexCount || l.endVertex < 0 ||
            l.endVertex >= level.vertexCount)
            continue;
        const Vertex& a = level.vertexes[l.startVertex];
        const Vertex& b = level.vertexes[l.endVertex];
        if (side(a.x, a.y, b.x, b.y, x0, y0) * side(a.x, a.y, b.x, b.y, x1, y1) < 0 &&
            side(x0, y0, x1, y1, a.x, a.y) * side(x0, y0, x1, y1, b.x, b.y) <= 0)
            return true;
    }
    return false;
}

// Keeps a walking camera's eye over the floor under it.
void SettleEye(View3dSession* s) {
    if (s->flying) return;
    Camera3d placed;
    if (CameraAt(s->scene, s->camera.x, s->camera.y, s->camera.angle, &placed))
        s->camera.z = placed.z;
}

void Move(View3dSession* s, int32_t forward, int32_t sideways) {
    const uint32_t fine = s->camera.angle >> angleToFineShift;
    const Fixed cos = FineCosine(fine), sin = FineSine(fine);
    // Within the map's 16-bit coordinates, however far a flight goes.
    auto onMap = [](int64_t v) {
        return Fixed(std::clamp<int64_t>(v, -32768 * int64_t(fracUnit), 32767 * int64_t(fracUnit)));
    };
    const Fixed x = onMap(int64_t(s->camera.x) + int64_t(forward) * cos + int64_t(sideways) * sin);
    const Fixed y = onMap(int64_t(s->camera.y) + int64_t(forward) * sin - int64_t(sideways) * cos);
    if (!s->flying) {
        int16_t from = SectorAt(s->scene, s->camera.x, s->camera.y);
        int16_t to = SectorAt(s->scene, x, y);
        if (to < 0) return UserWarningTone();
        const KeepInMemory held({OT_SECTORS});
        const Sector& b = level.sectors[to];
        const bool tooHigh = from >= 0 && b.floorHeight - level.sectors[from].floorHeight > stepUp;
        if (tooHigh || b.ceilingHeight - b.floorHeight < playerHeight) return UserWarningTone();
        if (WayBlocked(MapUnits(s->camera.x), MapUnits(s->camera.y), MapUnits(x), MapUnits(y)))
            return UserWarningTone();
    }
    s->camera.x = x;
    s->camera.y = y;
    SettleEye(s);
}

// --- Edits where the view looks ----------------------------------------------------------------

bool Edited(View3dSession* s, bool changed) {
    if (!changed) return false;
    RecordHistoryStep();
    SettleEye(s);
    return true;
}

bool RaiseLookedAt(View3dSession* s, int16_t delta) {
    const View3dPick& p = s->pick;
    switch (p.kind) {
    case PICK_FLOOR:
        return Edited(s, RaiseSectorHeight(p.sector, false, delta));
    case PICK_CEILING:
        return Edited(s, RaiseSectorHeight(p.sector, true, delta));
    case PICK_WALL:
        if (p.part == WALL_UPPER) return Edited(s, RaiseSectorHeight(p.backSector, true, delta));
        if (p.part == WALL_LOWER) return Edited(s, RaiseSectorHeight(p.backSector, false, delta));
        return Edited(s, RaiseSectorHeight(p.sector, false, delta));
    default:
        return false;
    }
}

SideDefPart PartOf(WallPart part) {
    return part == WALL_UPPER ? SIDEDEF_UPPER : part == WALL_LOWER ? SIDEDEF_LOWER : SIDEDEF_NORMAL;
}

// The texture or flat name of what the view looks at, "" when it has none.
std::string LookedAtName(const View3dPick& p) {
    char name[9] = {};
    if (p.kind == PICK_WALL && p.sideDef >= 0 && p.sideDef < level.sidedefCount) {
        const KeepInMemory held({OT_SIDEDEFS});
        const SideDef& sd = level.sidedefs[p.sideDef];
        strncpy(name,
                p.part == WALL_UPPER   ? sd.upperTexture
                : p.part == WALL_LOWER ? sd.lowerTexture
                                       : sd.normalTexture,
                8);
    } else if ((p.kind == PICK_FLOOR || p.kind == PICK_CEILING) && p.sector >= 0 &&
               p.sector < level.sectorCount) {
        const KeepInMemory held2({OT_SECTORS});
        const Sector& sec = level.sectors[p.sector];
        strncpy(name, p.kind == PICK_FLOOR ? sec.floorTexture : sec.ceilingTexture, 8);
    }
    return name;
}

bool CopyLookedAt(View3dSession* s) {
    std::string name = LookedAtName(s->pick);
    if (name.empty()) return false;
    Clipboard& c = SharedClipboard();
    c.flat = s->pick.kind != PICK_WALL;
    snprintf(c.name, sizeof c.name, "%s", name.c_str());
    return true;
}

bool PasteOnLookedAt(View3dSession* s) {
    const Clipboard& c = SharedClipboard();
    const View3dPick& p = s->pick;
    if (!c.name[0]) return false;
    if (p.kind == PICK_WALL && !c.flat)
        return Edited(s, SetSideDefTexture(p.sideDef, PartOf(p.part), c.name));
    if ((p.kind == PICK_FLOOR || p.kind == PICK_CEILING) && c.flat)
        return Edited(s, SetSectorFlat(p.sector, p.kind == PICK_CEILING, c.name));
    return false;
}

bool ShiftOffsets(View3dSession* s, int16_t dx, int16_t dy) {
    if (s->pick.kind != PICK_WALL) return false;
    return Edited(s, ShiftSideDefOffsets(s->pick.sideDef, dx, dy));
}

// Enter: the property menu of what is looked at, over the view.
bool OpenLookedAtMenu(View3dSession* s) {
    const View3dPick& p = s->pick;
    SelectionList list = nullptr;
    if (p.kind == PICK_WALL && p.sideDef >= 0) {
        SelectObject(&list, p.sideDef);
        SideDefMenu(0, 30, list);
    } else if ((p.kind == PICK_FLOOR || p.kind == PICK_CEILING) && p.sector >= 0) {
        SelectObject(&list, p.sector);
        SectorMenu(0, 30, list);
    } else if (p.kind == PICK_THING && p.thing >= 0) {
        SelectObject(&list, p.thing);
        ThingMenu(0, 30, list);
    } else {
        return false;
    }
    ClearSelection(&list);
    RecordHistoryStep();
    SettleEye(s);
    return true;
}

bool StepHistory(View3dSession* s, bool back) {
    if (!(back ? UndoStep() : RedoStep())) return false;
    // The objects of the other state may be others: the map forgets its own.
    ClearSelection(&s->editor->selection);
    s->editor->currentObject = s->editor->markedObject = -1;
    if (level.geometryChanged) s->scene = BuildScene();
    SettleEye(s);
    return true;
}

// --- Keys ---------------------------------------------------------------------------------------

bool CarryOutViewKey(View3dSession* s, uint16_t key, uint16_t shift) {
    const bool shifted = Shifted(shift), ctrl = (shift & SHIFT_CTRL) != 0;
    const int32_t step = shifted ? runStep : walkStep;
    const Angle turn = shifted ? runTurn : walkTurn;
    const int16_t amount = shifted ? 1 : 8;
    const char c = char(toupper(key & 0xFF));
    if (key == KEY_CTRL_Z) return StepHistory(s, true);
    if (key == KEY_CTRL_Y) return StepHistory(s, false);
    if (ctrl) {
        switch (key) {
        case KEY_LEFT:
            return ShiftOffsets(s, int16_t(-amount), 0);
        case KEY_RIGHT:
            return ShiftOffsets(s, amount, 0);
        case KEY_UP:
            return ShiftOffsets(s, 0, int16_t(-amount));
        case KEY_DOWN:
            return ShiftOffsets(s, 0, amount);
        default:
            break;
        }
    }
    switch (key) {
    case KEY_ESC:
    case KEY_F4:
        s->leaving = true;
        return true;
    case KEY_UP:
        Move(s, step, 0);
        return true;
    case KEY_DOWN:
        Move(s, -step, 0);
        return true;
    case KEY_LEFT:
        s->camera.angle += turn;
        return true;
    case KEY_RIGHT:
        s->camera.angle -= turn;
        return true;
    case KEY_HOME: {
        Camera3d start;
        if (!PlayerStartCamera(s->scene, &start)) return false;
        s->camera = start;
        return true;
    }
    case KEY_PGUP:
        return RaiseLookedAt(s, amount);
    case KEY_PGDN:
        return RaiseLookedAt(s, int16_t(-amount));
    case KEY_ENTER:
        return OpenLookedAtMenu(s);
    default:
        break;
    }
    switch (c) {
    case ',':
    case '<':
        Move(s, 0, -step);
        return true;
    case '.':
    case '>':
        Move(s, 0, step);
        return true;
    case 'F':
        s->flying = !s->flying;
        SettleEye(s);
        return true;
    case 'A':
    case 'Z':
        if (!s->flying) return false;
        s->camera.z = Add(s->camera.z, (c == 'A' ? 1 : -1) * (shifted ? 1 : 8) * fracUnit);
        return true;
    case 'I':
        settings.infobar = settings.infobar ? 0 : 1;
        return true;
    case 'C':
        return CopyLookedAt(s);
    case 'V':
        return PasteOnLookedAt(s);
    default:
        return false;
    }
}

// --- Drawing ------------------------------------------------------------------------------------

std::string PickText(const View3dPick& p) {
    char text[96] = "";
    static const char* const parts[] = {"upper", "middle", "lower"};
    switch (p.kind) {
    case PICK_WALL:
        snprintf(text, sizeof text, "LineDef #%d SideDef #%d %s %s", p.lineDef, p.sideDef,
                 parts[p.part], LookedAtName(p).c_str());
        break;
    case PICK_FLOOR:
    case PICK_CEILING: {
        const KeepInMemory held({OT_SECTORS});
        const bool floor = p.kind == PICK_FLOOR;
        int16_t h = p.sector >= 0 && p.sector < level.sectorCount
                        ? (floor ? level.sectors[p.sector].floorHeight
                                 : level.sectors[p.sector].ceilingHeight)
                        : 0;
        snprintf(text, sizeof text, "Sector #%d %s %s at %d", p.sector, floor ? "floor" : "ceiling",
                 LookedAtName(p).c_str(), h);
        break;
    }
    case PICK_THING: {
        const KeepInMemory held2({OT_THINGS});
        snprintf(text, sizeof text, "Thing #%d %s", p.thing,
                 p.thing >= 0 && p.thing < level.thingCount
                     ? ThingTypeLabel(level.things[p.thing].type)
                     : "");
        break;
    }
    default:
        snprintf(text, sizeof text, "Nothing");
        break;
    }
    return text;
}

std::string CameraText(const View3dSession& s) {
    char text[96];
    const int degrees = int((uint64_t(s.camera.angle) * 360 + (1ull << 31)) >> 32) % 360;
    snprintf(text, sizeof text, "%s (%d, %d) z %d angle %d", s.flying ? "Flying" : "Walking",
             MapUnits(s.camera.x), MapUnits(s.camera.y), MapUnits(s.camera.z), degrees);
    return text;
}

// The counts of the game's renderer at this spot in its 320x200 view, each red once it passes
// the game's limit.
void DrawLimitCounts(View3dSession* s, int16_t y, int32_t width) {
    View3dCounts counts;
    {
        KeepInMemory keep({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
        ForgetLevel(&s->countRenderer);
        CountView3d(&s->countRenderer, s->scene, &s->art, s->camera, 320, 200, &counts);
    }
    static const char* const brief[] = {"VP", "DS", "VS", "OP", "SS"};
    int16_t x = 2;
    for (int k = 0; k < LIMIT_COUNT; k++) {
        const RenderLimit limit = RenderLimit(k);
        const int32_t count = CountOf(counts, limit);
        // As much as the width holds: the names, the short names with the limits, or the counts.
        char text[48];
        if (width >= 8 * 100)
            snprintf(text, sizeof text, "%s %ld/%ld  ", LimitName(limit), long(count),
                     long(LimitValue(limit)));
        else if (width >= 8 * 56)
            snprintf(text, sizeof text, "%s %ld/%ld ", brief[k], long(count),
                     long(LimitValue(limit)));
        else
            snprintf(text, sizeof text, "%s %ld ", brief[k], long(count));
        SetDrawColour(count > LimitValue(limit) ? 12 : 7);
        ScreenText(x, y, "%s", text);
        x = int16_t(x + 8 * int16_t(strlen(text)));
    }
}

void DrawViewScreen(View3dSession* s) {
    const int32_t width = graphics.screenMaxX + 1, height = graphics.screenMaxY + 1;
    // With the info line the picture is the game's view above its status bar: 168 of 200 rows.
    const int32_t viewHeight = settings.infobar ? std::max(8, (height * 168 / 200) & ~7) : height;
    s->frame.width = width;
    s->frame.height = viewHeight;
    DrawView3d(&s->renderer, s->scene, &s->art, s->camera, &s->frame, &s->pick);
    std::vector<uint8_t> image(4 + s->frame.pixels.size());
    const int32_t w = PictureDriverActive() ? width : width - 1;
    const int32_t h = PictureDriverActive() ? viewHeight : viewHeight - 1;
    image[0] = uint8_t(w);
    image[1] = uint8_t(w >> 8);
    image[2] = uint8_t(h);
    image[3] = uint8_t(h >> 8);
    std::copy(s->frame.pixels.begin(), s->frame.pixels.end(), image.begin() + 4);
    GrPutImage(0, 0, image.data(), GR_COPY);
    if (!settings.infobar) return;
    SetDrawColour(0);
    ScreenBar(0, int16_t(viewHeight), int16_t(width - 1), int16_t(height - 1));
    SetDrawColour(15);
    ScreenText(2, int16_t(viewHeight + 2), "%s", PickText(s->pick).c_str());
    ScreenText(2, int16_t(viewHeight + 12), "%s", CameraText(*s).c_str());
    DrawLimitCounts(s, int16_t(viewHeight + 22), width);
}

// --- Leaving ------------------------------------------------------------------------------------

void ReturnToMap(View3dSession* s) {
    EditorState* state = s->editor;
    const View3dPick& p = s->pick;
    ObjectType mode = state->editMode;
    int16_t object = state->currentObject;
    if (p.kind == PICK_WALL) {
        mode = OT_LINEDEFS;
        object = p.lineDef;
    } else if (p.kind == PICK_FLOOR || p.kind == PICK_CEILING) {
        mode = OT_SECTORS;
        object = p.sector;
    } else if (p.kind == PICK_THING) {
        mode = OT_THINGS;
        object = p.thing;
    }
    if (mode != state->editMode) ChangeEditMode(state, mode, false);
    state->currentObject = state->markedObject = object;
    CentreViewOn(int16_t(MapUnits(s->camera.x)), int16_t(MapUnits(s->camera.y)));
    if (mouseAvailable) PlaceMouse(view.pointerX, view.pointerY);
    EndPointerModes(state);
}

} // namespace

View3dSession* OpenView3d(EditorState* state) {
    View3dSession* s = new View3dSession;
    s->editor = state;
    s->scene = BuildScene();
    PrepareArt(&s->art, state->levelNumber);
    const int16_t x = ToMapX(view.pointerX), y = ToMapY(view.pointerY);
    // The map's own idea of the Sector at the point: the game's walk finds a sub-sector for
    // any point, inside the level or not.
    const bool inside = FindObjectInBox(OT_SECTORS, x, y, x, y) >= 0;
    if (s->scene.subSectors.empty() ||
        !((inside &&
           CameraAt(s->scene, Fixed(x) * fracUnit, Fixed(y) * fracUnit, ang90, &s->camera)) ||
          PlayerStartCamera(s->scene, &s->camera))) {
        delete s;
        return nullptr;
    }
    HidePointer();
    s->pictureMode = graphics.graphicsMode == 2 && EnterPictureMode();
    int16_t pointerY = 0, buttons = 0;
    LastMouseState(&s->lastPointerX, &pointerY, &buttons);
    return s;
}

bool View3dPass(View3dSession* s) {
    if (s->redraw) DrawViewScreen(s);
    s->redraw = false;
    InputEvent e;
    if (!LookForEvent(&e)) return true;
    e = TakeEvent();
    if (IsKeyEvent(e)) {
        uint16_t key = e.type == EVENT_WINDOW_CLOSE ? KEY_ESC : e.key;
        if (!CarryOutViewKey(s, key, e.shift)) UserWarningTone();
        s->redraw = true;
    } else if (e.type == EVENT_POINTER_MOTION) {
        s->camera.angle -= Angle(int32_t(e.x - s->lastPointerX)) * mouseTurnPerPixel;
        s->redraw = s->redraw || e.x != s->lastPointerX;
        s->lastPointerX = e.x;
        // Near an edge the pointer goes back to the middle, so that the mouse turns on and on.
        const int16_t width = int16_t(graphics.screenMaxX + 1);
        if (mouseAvailable && (e.x < width / 4 || e.x > width * 3 / 4)) {
            PlaceMouse(int16_t(width / 2), e.y);
            s->lastPointerX = int16_t(width / 2);
        }
    } else if (e.type == EVENT_WINDOW_RESIZE) {
        s->redraw = true;
    }
    return !s->leaving;
}

void CloseView3d(View3dSession* s) {
    if (s->pictureMode) LeavePictureMode();
    ShowPointer();
    ReturnToMap(s);
    delete s;
}

bool View3dCommand(EditorState* state, uint16_t, uint16_t) {
    View3dSession* s = OpenView3d(state);
    if (!s) return false;
    while (View3dPass(s)) {
    }
    CloseView3d(s);
    return true;
}
