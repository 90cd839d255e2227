// The game's renderer limits in the editor: the Check menu's scan with one report box a limit,
// and the heat map of the last scan on the map (K).
#include <cstdio>
#include <string>

#include "editor/checks.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/map_view.h"
#include "level/level.h"
#include "objects/selection.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "view3d/limits.h"

namespace {

// Result of the latest scan, kept between repaints. ScanLevel fills it for both the Check menu and
// the heat map command, while only the command changes `shown`; a check made while the map is
// shown therefore renews its squares.
struct HeatMap {
    bool shown = false;
    const MasterEntry* levelEntry = nullptr; // the level it was scanned on
    std::vector<HeatPoint> points;
};
HeatMap heat;

LimitScan ScanLevel() {
    ShowChecking(-1, -1);
    Scene scene = BuildScene();
    Art art;
    PrepareArt(&art, LevelNumberOf());
    // The callback tells the scan whether a point lies in a Sector, by searching a box shrunk to
    // that single point.
    LimitScan scan = ScanRenderLimits(scene, &art, [](int16_t x, int16_t y) {
        return FindObjectInBox(OT_SECTORS, x, y, x, y) >= 0;
    });
    // Copied, not moved: the caller still gets the whole scan and reads its worst spots.
    heat.points = scan.heat;
    heat.levelEntry = level.levelEntry;
    return scan;
}

// The limits of the file formats, as the save warns about them.
std::vector<std::string> StaticLimitFindings(const Scene& scene) {
    std::vector<std::string> found;
    auto check = [&](const char* what, long count) {
        // The limit itself still passes: 32767 is silent, 32768 is reported as "32768 of 32767".
        if (count <= 32767) return;
        char text[96];
        snprintf(text, sizeof text, "%s: %ld of 32767", what, count);
        found.push_back(text);
    };
    check("Vertexes", long(scene.vertexes.size()));
    check("Segs", long(scene.segs.size()));
    check("SideDefs", long(level.sidedefCount));
    check("LineDefs", long(level.linedefCount));
    return found;
}

} // namespace

// Reads the number from names such as MAP12: 1 * 10 + 2 = 12. Names that do not start with M, such
// as E1M3, give 1.
int16_t LevelNumberOf() {
    const char* name = level.levelEntry ? level.levelEntry->entry.name : "";
    return int16_t(name[0] == 'M' && name[3] >= '0' && name[3] <= '9'
                       ? (name[3] - '0') * 10 + (name[4] - '0')
                       : 1);
}

// Reports the file format limits first, then the renderer's, one box at a time; a true result from
// ReportFailure ends the whole check.
void CheckRenderLimits() {
    LimitScan scan = ScanLevel();
    bool any = false;
    for (const std::string& text : StaticLimitFindings(BuildScene())) {
        any = true;
        if (ReportFailure(-1, -1, text.c_str(), nullptr, false)) return;
    }
    for (int k = 0; k < LIMIT_COUNT; k++) {
        const RenderLimit limit = RenderLimit(k);
        const LimitSpot& worst = scan.worst[k];
        // A count equal to the limit is still within it.
        if (worst.count <= LimitValue(limit)) continue;
        any = true;
        if (ReportFailure(-1, -1, LimitReport(limit, worst).c_str(), nullptr, false)) {
            // Only these findings have a place on the map, so only they move the view, and the
            // mouse is placed after that.
            CentreViewOn(worst.x, worst.y);
            if (mouseAvailable) PlaceMouse(view.pointerX, view.pointerY);
            return;
        }
    }
    if (!any) NoticeBox(-1, -1, "No rendering limit is passed", nullptr);
}

bool HeatMapCommand(EditorState* state, uint16_t, uint16_t) {
    heat.shown = !heat.shown;
    if (heat.shown) ScanLevel();
    state->repaint = 1;
    return true;
}

void PaintLimitHeat() {
    // The points belong to the level they were scanned on; after a change of level they stay
    // unpainted until a new scan.
    if (!heat.shown || heat.levelEntry != level.levelEntry) return;
    const int16_t half = int16_t(scanGrid / 2);
    for (const HeatPoint& p : heat.points) {
        // Shares up to 0.8 are left out, those above it up to exactly 1.0 are yellow, and anything
        // beyond is red.
        if (p.share <= 0.8f) continue;
        SetDrawColour(p.share > 1.0f ? RED : YELLOW);
        // The far edges stop one unit short so that neighbours do not overlap: with a grid of 64,
        // a point at x = 0 covers -32 to 31 and the next, at 64, starts at 32.
        ScreenBar(ToScreenX(int16_t(p.x - half)), ToScreenY(int16_t(p.y + half)),
                  ToScreenX(int16_t(p.x + half - 1)), ToScreenY(int16_t(p.y - half + 1)));
    }
}
