// Leaving the editor (Esc, or Q with saving), Save and Save As: the file-name question and the
// saver; and trying the level in the game.
#include <cstdio>
#include <cstring>

#include "base/memory.h"
#include "base/settings.h"
#include "base/tones.h"
#include "editor/checks.h"
#include "editor/commands.h"
#include "editor/display.h"
#include "editor/frame.h"
#include "level/history.h"
#include "level/level.h"
#include "platform/clock.h"
#include "save/autosave.h"
#include "save/play_in_game.h"
#include "save/save.h"
#include "ui/dialogs.h"
#include "wad/wad.h"

namespace {

constexpr double kSavedNoticeSeconds = 4;

// Writes the level into the file; after a save the info bar says where it went for a while.
bool WriteLevelTo(int16_t levelNumber, const char* fileName) {
    if (!WriteLevel(fileName)) return false;
    MarkHistorySaved();
    const char* slash = strrchr(fileName, '/');
    char text[64];
    snprintf(text, sizeof text, "Saved MAP%02d to %s", levelNumber, slash ? slash + 1 : fileName);
    ShowInfoBarNotice(text, kSavedNoticeSeconds);
    return true;
}

// Asks for the file and writes the level into it; false when cancelled or the save failed.
bool SaveLevelAs(int16_t levelNumber) {
    char* name = AskSaveFileName(levelNumber);
    if (!name) return false;
    const bool saved = WriteLevelTo(levelNumber, name);
    MemFree(name);
    return saved;
}

// The level takes another number: the master entries of that number are pointed at the data
// of the current level, so that the saver finds it under the new marker. A number without a
// marker (a malformed marker name in a patch WAD) is refused; the level keeps its number.
void RenumberLevel(EditorState* state, int16_t number) {
    char markerName[16];
    snprintf(markerName, sizeof markerName, "MAP%02d", number);
    MasterEntry* marker = FindEntry(masterDirectory, markerName);
    if (!marker) {
        WarnTone();
        NoticeBox(-1, -1, "There is no level marker of that number:", markerName);
        return;
    }
    state->levelNumber = number;
    // Entry by entry of the same name: either level may lack some (a level written by another
    // tool), and what follows a level's entries belongs to the next level or to nobody.
    MasterEntry* from = level.levelEntry;
    marker->wad = from->wad;
    for (const char* name : levelEntryNames) {
        MasterEntry* to = FindLevelEntry(marker, name);
        if (!to) continue;
        if (const MasterEntry* source = FindLevelEntry(from, name)) {
            to->wad = source->wad;
            to->entry = source->entry;
        } else {
            to->entry.start = to->entry.size = 0; // nothing of the other level's own data
        }
    }
    level.levelEntry = marker;
}

} // namespace

bool QuitCommand(EditorState* state, uint16_t, uint16_t) {
    ClearSelection(&state->selection);
    // The starts are checked even with nothing to save: the level may be a damaged one.
    if (!ConfirmSaveStarts()) {
        state->repaint = 1;
        return true;
    }
    if (level.levelChanged == 0 || SaveLevelAs(state->levelNumber))
        state->leaving = 1;
    else
        state->repaint = 1; // cancelled, or the save failed: the work stays in the editor
    return true;
}

// Esc: ends a drag or drops a box first; otherwise leaves, asking when there are unsaved
// changes.
bool LeaveCommand(EditorState* state, uint16_t, uint16_t) {
    if (state->dragging) {
        state->dragging = 0;
    } else if (state->boxActive) {
        state->boxActive = 0;
    } else {
        ClearSelection(&state->selection);
        if (level.levelChanged == 0 ||
            ConfirmBox(-1, -1, "You have unsaved changes.  Do you really want to quit?", nullptr))
            state->leaving = 1;
        else
            state->repaint = 1;
    }
    return true;
}

bool SaveCommand(EditorState* state, uint16_t, uint16_t) {
    if (ConfirmSaveStarts()) SaveLevelAs(state->levelNumber);
    state->repaint = 1;
    return true;
}

bool SaveAsCommand(EditorState* state, uint16_t, uint16_t) {
    state->repaint = 1;
    if (!ConfirmSaveStarts()) return true;
    char* name = AskSaveFileName(state->levelNumber);
    if (!name) return true;
    int16_t number = state->levelNumber;
    ChooseLevelNumber(&number);
    // Esc there cancels the save.
    if (number <= 0) {
        MemFree(name);
        return true;
    }
    if (number != state->levelNumber) RenumberLevel(state, number);
    WriteLevelTo(state->levelNumber, name);
    MemFree(name);
    return true;
}

namespace {
AutosaveClock autosaveClock;
constexpr double kAutosavedNoticeSeconds = 2;
} // namespace

void StartAutosaves() {
    StartAutosaveClock(&autosaveClock, HistoryGeneration());
}

void AutosaveStep(EditorState* state) {
    if (AutosaveWritten()) {
        ShowInfoBarNotice("Autosaved", kAutosavedNoticeSeconds);
        state->repaint = 1;
    }
    // Never while objects follow the pointer: the state is not a step yet.
    if (state->dragging) return;
    const double interval =
        settings.autosaveseconds > 0 ? settings.autosaveseconds : settings.autosave * 60.0;
    if (AutosaveDue(&autosaveClock, SteadySeconds(), interval, level.levelChanged != 0,
                    HistoryGeneration()))
        StartAutosave(LevelName().c_str());
}

void FinishAutosaves() {
    WaitForAutosave();
    AutosaveWritten();
}

bool PlayInGameCommand(EditorState* state, uint16_t, uint16_t) {
    PlayLevelInGame();
    state->repaint = 1;
    return true;
}
