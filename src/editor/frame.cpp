// The editing frame: one visit to the editor, the level chooser and the save-file question.
#include "editor/frame.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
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
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"
#include "ui/user_dialogs.h"
#include "wad/wad.h"

namespace {

constexpr int16_t kNameRoom = 80; // a file name of at most 79 characters
constexpr int16_t kNewLevelBound = 4000;

// Moves the open WAD that is about to be overwritten aside to its backup name, so that the
// master entries pointing into it stay readable while the new file is written. Its stream stays
// open: it reads the same file under the new name. False, after telling the user, when the file
// cannot be moved (a read-only folder, say): the WAD and the level stay as they were.
bool MoveToBackup(WadFile* wad, const char* target) {
    char* backup = BackupFileName(wad->fileName);
    errno = 0;
    bool moved = RenameFile(target, backup);
    const int error = errno;
    // An older backup that cannot be replaced is deleted first; when the file itself is gone
    // there is nothing to move, and the older backup is kept.
    if (!moved && error != ENOENT) moved = RemoveFile(backup) && RenameFile(target, backup);
    if (!moved) {
        char message[256];
        snprintf(message, sizeof message, "Error: could not move \"%s\" to its backup \"%s\".",
                 target, backup);
        WriteLog(": %s %s\n", message, strerror(error));
        WarnTone();
        NoticeBox(-1, -1, message, strerror(error));
        MemFree(backup);
        return false;
    }
    RenameWadFile(wad, backup);
    MemFree(backup);
    return true;
}

// The main WAD must never be the target, under whatever spelling it is given.
bool NamesMainWad(const char* name) {
    return strcmp(name, settings.main) == 0 || (wadList && FindOpenWad(name) == wadList);
}

} // namespace

char* BackupFileName(const char* fileName) {
    const size_t length = strlen(fileName);
    // Only a dot in the file's own name starts an extension, not one in a directory name.
    size_t base = 0;
    for (size_t i = 0; i < length; i++)
        if (fileName[i] == '/' || fileName[i] == '\\') base = i + 1;
    size_t end = length;
    for (size_t i = base; i < length; i++)
        if (fileName[i] == '.') end = i;
    // The backup of a backup must not be the file itself: it gets a second extension.
    if (strcasecmp(fileName + end, ".BAK") == 0) end = length;
    char* backup = static_cast<char*>(MemAlloc(uint16_t(end + 5)));
    memcpy(backup, fileName, end);
    strcpy(backup + end, ".BAK");
    return backup;
}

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

char* AskSaveFileName(int16_t levelNumber, bool backUp) {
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
    if (backUp && !BackUpOpenWad(name)) {
        MemFree(name);
        return nullptr;
    }
    return name;
}

bool BackUpOpenWad(const char* name) {
    WadFile* open = wadList ? FindOpenWad(name) : nullptr;
    return !open || MoveToBackup(open, name);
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
