// Trying the level in the game: written to a temporary patch WAD, played, the file removed.
#include "save/play_in_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/settings.h"
#include "base/user.h"
#include "level/level.h"
#include "names/game.h"
#include "platform/files.h"
#include "platform/process.h"
#include "save/save.h"
#include "wad/wad.h"

namespace {

// The number of a marker MAPnn (what the engine's -warp takes for DOOM II), 0 for another name.
int MarkerNumber(const std::string& name) {
    int number = 0;
    char rest = 0;
    if (sscanf(name.c_str(), "MAP%2d%c", &number, &rest) != 1) return 0;
    return number;
}

// Writes the level to `path` as a save does, but leaves the level, its flags and the master
// directory alone: the play data is rebuilt when the stored one does not fit, as the game needs
// it. False with the reason in `why` when it could not be written.
bool WritePlayWad(const std::string& path, std::string* why) {
    LevelsWad wad;
    // In the program's own new folder: exactly that name, nothing there to replace, and for the
    // user's eyes only.
    if (!BeginWadOutputExactly(&wad.writer, path.c_str(), true, true)) {
        *why = strerror(WadWriteError(&wad.writer));
        return false;
    }
    StartWad(&wad.writer, "PWAD");
    // The save widens the bounds over the Vertexes; the editor's scrolling limits stay as they
    // were.
    const int16_t minX = level.minX, maxX = level.maxX, minY = level.minY, maxY = level.maxY;
    LevelSaveReport report;
    const bool written = AddLevelToWad(&wad, level.geometryChanged || level.playDataUnfit, &report);
    level.minX = minX, level.maxX = maxX, level.minY = minY, level.maxY = maxY;
    if (!written) {
        AbandonWadOutput(&wad.writer);
        *why = report.refusal;
        return false;
    }
    if (!FinishLevelsWad(&wad)) {
        *why = strerror(WadWriteError(&wad.writer));
        return false;
    }
    return true;
}

void TellEngineResult(const ProgramResult& result) {
    char line1[160], line2[160];
    if (!result.started) {
        snprintf(line1, sizeof line1,
                 "The game engine \"%s\" could not be started:", EngineProgram());
        snprintf(line2, sizeof line2, "%s. Name it with the setting gameprogram.",
                 result.why.c_str());
    } else if (result.exitStatus < 0) {
        snprintf(line1, sizeof line1, "The game engine \"%s\" was stopped abnormally.",
                 EngineProgram());
        snprintf(line2, sizeof line2, "%s", result.why.c_str());
    } else {
        snprintf(line1, sizeof line1, "The game engine \"%s\" ended with status %d.",
                 EngineProgram(), result.exitStatus);
        line2[0] = 0;
    }
    WriteLog(": %s %s\n", line1, line2);
    UserRefuse(line1, line2[0] ? line2 : nullptr);
}

} // namespace

const char* EngineProgram() {
    if (settings.gameprogram[0] != '\0') return settings.gameprogram;
    return CurrentGame() == GAME_DOOM2 ? "chocolate-doom" : "dsda-doom";
}

std::vector<std::string> GameArguments(const std::string& patchWad, int levelNumber) {
    std::vector<std::string> arguments;
    if (wadList) arguments = {"-iwad", ResolveFileName(wadList->fileName)};
    // The level may use what the other open patch WADs hold (textures, say): the game gets them
    // too, before the level's own file so that the level comes from that.
    arguments.push_back("-file");
    for (const WadFile* wad = wadList ? wadList->next : nullptr; wad; wad = wad->next)
        arguments.push_back(ResolveFileName(wad->fileName));
    arguments.insert(arguments.end(), {patchWad, "-warp", std::to_string(levelNumber)});
    // The engine that follows the game plays it by the rules of its format.
    if (settings.gameprogram[0] == '\0' && CurrentGame() != GAME_DOOM2)
        arguments.insert(arguments.end(), {"-complevel", CurrentGame() == GAME_MBF21 ? "21" : "9"});
    for (std::string& word : SplitArguments(settings.gameargs))
        arguments.push_back(std::move(word));
    return arguments;
}

bool PlayLevelInGame() {
    const std::string marker = LevelName();
    const int number = MarkerNumber(marker);
    if (number < 1) {
        UserRefuse("The game starts only on a level named MAPnn.", nullptr);
        return false;
    }
    errno = 0;
    const std::string folder = MakePrivateFolder("mav2-play-");
    const std::string patchWad = folder + "/" + marker + ".WAD";
    std::string why;
    if (folder.empty()) why = strerror(errno);
    if (folder.empty() || !WritePlayWad(patchWad, &why)) {
        if (!folder.empty()) RemovePrivateFolder(folder);
        WriteLog(": Could not write %s for the game: %s\n", marker.c_str(), why.c_str());
        UserRefuse(("Could not write " + marker + " for the game:").c_str(), why.c_str());
        return false;
    }
    UserStatus("Playing %s in \"%s\"...", marker.c_str(), EngineProgram());
    WriteLog(": Playing %s in \"%s\"...\n", marker.c_str(), EngineProgram());
    const ProgramResult result =
        RunProgramAndWait(EngineProgram(), GameArguments(patchWad, number));
    // With whatever the engine put beside the level (saved games, say).
    RemovePrivateFolder(folder);
    if (!result.started || result.exitStatus != 0) {
        TellEngineResult(result);
        return false;
    }
    WriteLog(": The game ended.\n");
    return true;
}
