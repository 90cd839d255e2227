// The editing frame: one visit to the editor, the level chooser and the save-file question.
#include "editor/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/fatal.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"
#include "base/tones.h"
#include "editor/editor.h"
#include "level/level.h"
#include "level/textures.h"
#include "platform/files.h"
#include "save/autosave.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

constexpr int16_t kNameRoom = 80; // a file name of at most 79 characters
constexpr int16_t kNewLevelBound = 4000;

// The main WAD must never be the target, under whatever spelling it is given.
bool NamesMainWad(const char* name) {
    return strcmp(name, settings.main) == 0 || (wadList && FindOpenWad(name) == wadList);
}

} // namespace

void ChooseLevelNumber(int16_t* level) {
    std::vector<const char*> names;
    for (MasterEntry* entry = masterDirectory; entry; entry = entry->next)
        if (IsEmptyLevelMarker(*entry)) names.push_back(entry->entry.name);
    // The chooser searches its list in order, so it must be sorted whatever order the patch
    // WADs brought the markers in; a name listed twice would be chosen alike.
    auto less = [](const char* a, const char* b) { return strcmp(a, b) < 0; };
    auto same = [](const char* a, const char* b) { return strcmp(a, b) == 0; };
    std::sort(names.begin(), names.end(), less);
    names.erase(std::unique(names.begin(), names.end(), same), names.end());
    // The chooser counts in 16 bits; five-character names starting with MAP rarely come near.
    const int16_t count = int16_t(std::min<size_t>(names.size(), INT16_MAX));
    if (*level < 1) *level = 1;
    char name[16];
    snprintf(name, sizeof name, "MAP%02d", *level);
    ChooseFromNames(-1, -1, "Select a level number:", count, names.data(), name);
    if (name[0] == 0) {
        *level = 0;
        return;
    }
    int number = 0;
    if (sscanf(name, "MAP%02d", &number) == 1) *level = int16_t(number);
}

char* AskSaveFileName(int16_t levelNumber) {
    char* name = static_cast<char*>(MemAlloc(kNameRoom));
    const WadFile* source = level.levelEntry ? level.levelEntry->wad : nullptr;
    if (source && strcmp(source->fileName, settings.main) != 0)
        snprintf(name, kNameRoom, "%s", source->fileName);
    else
        snprintf(name, kNameRoom, "MAP%02d.WAD", levelNumber);
    do
        AskFileName(-1, -1, "Name of the new WAD file:", kNameRoom - 1, name);
    while (name[0] != 0 && NamesMainWad(name));
    if (name[0] == 0) {
        MemFree(name);
        return nullptr;
    }
    return name;
}

void OpenLevelEditor(int16_t levelNumber, bool create) {
    const UserAnswerer* outside = SetUserAnswerer(&dialogAnswerer);
    LoadWallTextureNames();
    LoadFlatNames();
    EnterGraphics();
    DetectMouse();
    if (levelNumber < 1) ChooseLevelNumber(&levelNumber);
    char marker[16];
    snprintf(marker, sizeof marker, "MAP%02d", levelNumber);
    if (levelNumber > 0 && !FindEntry(masterDirectory, marker)) {
        // Without its marker the level has no place in the master directory to be saved to.
        char message[64];
        snprintf(message, sizeof message, "Error: there is no level %s in the WAD files", marker);
        WarnTone();
        NoticeBox(-1, -1, message, nullptr);
        levelNumber = 0;
    }
    if (levelNumber > 0) {
        ReportNewerAutosaves(stdout, marker);
        ClearGraphicsScreen();
        if (LoadLevel(levelNumber) || create) { // an empty level needs nothing stored
            if (create) {
                UnloadLevel();
                level.minX = level.minY = -kNewLevelBound;
                level.maxX = level.maxY = kNewLevelBound;
                // Nothing of the stored level's play data belongs to the new one.
                level.playDataUnfit = 1;
            }
            WriteLog(": Editing Level%d...\n", levelNumber);
            RunEditor(levelNumber);
            WriteLog(": Finished editing Level%d...\n", levelNumber);
        } else {
            // A level the editor cannot hold (a LineDef naming a Vertex that does not exist).
            WarnTone();
            NoticeBox(-1, -1, "Error: this level cannot be edited", levelRefusal);
        }
        LeaveGraphics();
        UnloadLevel();
        level.levelEntry = nullptr;
    } else {
        LeaveGraphics();
    }
    FreeWallTextureNames();
    FreeFlatNames();
    SetUserAnswerer(outside);
}
