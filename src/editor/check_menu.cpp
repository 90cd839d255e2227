// The check menu and the four consistency checks: each problem reported, logged and, where the
// check offers one, repaired with the user's consent.
#include <vector>

#include "base/log.h"
#include "base/settings.h"
#include "base/tones.h"
#include "editor/checks.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "objects/checks.h"
#include "objects/selection.h"
#include "ui/dialogs.h"

namespace {

// What the check under way has shown the user (findings, repair questions): none, and the menu
// says that it found nothing.
int shownToUser = 0;

const char* SecondLine(const CheckFinding& finding) {
    return finding.line2[0] ? finding.line2 : nullptr;
}

// Reports one finding. True when the check stops there (Esc, or any key after a fault the game
// would crash on): the editor then shows the object.
bool StopsAt(const CheckFinding& finding) {
    shownToUser++;
    const bool escape = ReportFailure(-1, -1, finding.line1, SecondLine(finding), finding.fatal);
    if (!escape && !finding.fatal) return false;
    JumpToObject(finding.kind, finding.number);
    return true;
}

// Reports the findings in turn until the user stops at one.
void ReportAll(const std::vector<CheckFinding>& findings) {
    for (const CheckFinding& finding : findings) {
        if (StopsAt(finding)) return;
        ShowChecking(-1, -1);
    }
}

// Runs one check; when it showed nothing, a box says so (else the user cannot tell a clean level
// from a check that did not run).
void RunCheck(void (*check)()) {
    shownToUser = 0;
    check();
    if (shownToUser == 0) NoticeBox(-1, -1, "No problems found", nullptr);
}

} // namespace

void CheckMenu(int16_t x, int16_t y) {
    switch (NumberedMenu(x, y, x == -1 ? "Check level consistency" : nullptr, "Number of objects",
                         "Check if all Sectors are closed", "Check all cross-references",
                         "Check for missing textures", "Check texture names",
                         "Check type numbers for the game", "Rendering limits",
                         static_cast<const char*>(nullptr))) {
    case 1:
        ShowStatistics(-1, -1);
        break;
    case 2:
        RunCheck(CheckSectorsClosed);
        break;
    case 3:
        RunCheck(CheckReferences);
        break;
    case 4:
        RunCheck(CheckMissingTextures);
        break;
    case 5:
        RunCheck(VerifyTextureNames);
        break;
    case 6:
        RunCheck(CheckGameTypes);
        break;
    case 7:
        CheckRenderLimits();
        break;
    default:
        break;
    }
}

bool CheckMenuCommand(EditorState* state, uint16_t, uint16_t) {
    CheckMenu(-1, -1);
    state->repaint = 1;
    return true;
}

MenuChoice CheckMenuAtItsTitle(EditorState*) {
    CheckMenu(354, 19);
    return {};
}

void CheckSectorsClosed() {
    ShowChecking(-1, -1);
    WriteLog("\nVerifying Sectors...\n");
    for (const CheckFinding& finding : UnclosedSectorFindings())
        if (StopsAt(finding)) return;
}

void CheckReferences() {
    ShowChecking(-1, -1);
    WriteLog("\nVerifying cross-references...\n");
    // References to objects that do not exist are mended first: the faults below read them.
    auto repair = [](ReferenceRepair which) {
        ShowChecking(-1, -1);
        SelectionList list = ReferenceRepairList(which);
        if (list == nullptr) return;
        const char *line1, *line2;
        ReferenceRepairQuestion(which, &line1, &line2);
        shownToUser++;
        if (settings.expert || ConfirmBox(-1, -1, line1, line2))
            MakeReferenceRepair(which, &list);
        else
            ClearSelection(&list);
    };
    repair(REPAIR_MISSING_SIDEDEFS);
    repair(REPAIR_MISSING_SECTORS);
    CheckFinding fault;
    if (FirstReferenceFault(&fault)) {
        StopsAt(fault);
        return;
    }
    for (int which = REPAIR_REDUNDANT_LINEDEFS; which < REFERENCE_REPAIRS; which++)
        repair(ReferenceRepair(which));
}

void CheckMissingTextures() {
    ShowChecking(-1, -1);
    WriteLog("\nVerifying textures...\n");
    CheckFinding fault;
    if (FirstSectorTextureFault(&fault)) {
        StopsAt(fault);
        return;
    }
    for (const MissingTexture& missing : MissingTextureFindings()) {
        if (!TextureStillMissing(missing)) continue;
        if (StopsAt(missing.report)) return;
        FillMissingTexture(missing);
        ShowChecking(-1, -1);
    }
}

void VerifyTextureNames() {
    WriteLog("\nVerifying texture names...\n");
    ReportAll(TextureNameFindings());
}

void CheckGameTypes() {
    WriteLog("\nVerifying type numbers...\n");
    ReportAll(GameTypeFindings());
}

namespace {

constexpr const char* kSaveAnyway = "Save anyway";
constexpr const char* kBackToEditor = "Back to the editor";

} // namespace

bool ConfirmSaveStarts() {
    char line1[96], line2[96];
    const StartsVerdict starts = CheckPlayerStarts(settings.expert != 0, line1, line2);
    // What stops the game is asked about first, even in expert mode; yes saves.
    constexpr const char* kYesSaves = "Press Y to confirm, or any other key to cancel";
    if (starts == STARTS_NO_PLAYER1) {
        WarnTone();
        if (!AskWithButtons(-1, -1, line1, line2, kYesSaves, kSaveAnyway, kBackToEditor))
            return false;
    }
    char types1[96], types2[96];
    if (CheckThingTypes(types1, types2)) {
        WarnTone();
        if (!AskWithButtons(-1, -1, types1, types2, kYesSaves, kSaveAnyway, kBackToEditor))
            return false;
    }
    // A missing multi-player start: yes returns to the editor, as its text says.
    if (starts == STARTS_LACKING)
        return !AskWithButtons(-1, -1, line1, line2,
                               "Press Y to return to the editor, or any other key to save",
                               kBackToEditor, kSaveAnyway);
    return true;
}
