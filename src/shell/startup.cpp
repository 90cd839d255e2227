// Start-up and shut-down: banner, settings, log, WAD files, the command shell, and back.
#include "shell/startup.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/cleanup.h"
#include "base/fatal.h"
#include "base/log.h"
#include "base/settings.h"
#include "level/swap.h"
#include "names/game.h"
#include "platform/files.h"
#include "save/autosave.h"
#include "save/recovery.h"
#include "shell/shell.h"
#include "wad/wad.h"

namespace {

// Only the exact spelling is seen here; the command-line pass accepts the other forms later.
// Without -config, MAV2.INI here holds, else the user's own one when there is one (installed
// programs are started from any folder). When neither exists, the warning names MAV2.INI.
void FindConfigName(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i++) {
        if (strcmp(argv[i], "-config") == 0) {
            settings.config = argv[i + 1];
            return;
        }
    }
    if (FileExists(settings.config)) return;
    std::string folder = UserFolder("XDG_CONFIG_HOME", ".config");
    if (folder.empty()) return;
    static std::string userConfig;
    userConfig = folder + "/MAV2.INI";
    if (!FileExists(userConfig.c_str())) return;
    settings.config = userConfig.c_str();
    printf("Configuration file: %s.\n", userConfig.c_str());
}

// When no main WAD is named and there is no DOOM2.WAD here, the folders where the game's data is
// installed are searched, the game itself before Freedoom's stand-in for it, and the file found
// is named. When there is none, DOOM2.WAD stays (and its opening fails as it would have).
void FindMainWad() {
    if (settings.main != kDefaultMainWad || FileExists(settings.main)) return;
    std::vector<std::string> folders;
    const char* wadFolder = getenv("DOOMWADDIR");
    if (wadFolder && *wadFolder) folders.push_back(wadFolder);
    folders.push_back("/usr/share/games/doom");
    folders.push_back("/usr/local/share/games/doom");
    static std::string found;
    for (const char* name : {"doom2.wad", "freedoom2.wad"}) {
        for (const std::string& folder : folders) {
            std::string path = folder + "/" + name;
            if (!FileExists(path.c_str())) continue;
            found = ResolveFileName(path.c_str());
            settings.main = found.c_str();
            printf("Main WAD file found: %s.\n", settings.main);
            return;
        }
    }
}

void OpenLog() {
    const char* name = "MAV2.LOG";
    // Append mode keeps the logs of earlier runs. On failure only the warning below is printed,
    // and logFile stays null.
    logFile = OpenFile(name, "a");
    if (!logFile) printf("Warning: Could not open log file \"%s\"", name);
    WriteLog(": Welcome to MAV II!\n");
}

void UpperCase(char* text) {
    // The text is changed in place. The cast matters because toupper is undefined for negative
    // char values.
    for (; *text; text++)
        *text = char(toupper(static_cast<unsigned char>(*text)));
}

} // namespace

int StartUp(int argc, char** argv) {
    RunCleanUpsOnEveryExit();
    PrintBanner(stdout);
    RescueOnEndingSignals();
    ReportRecoveryFiles(stdout);
    SwapSetup();
    FindConfigName(argc, argv);
    ReadConfigFile(settings.config);
    if (argc > 1) ReadCommandLine(argc - 1, argv + 1);
    if (settings.debug == 1) OpenLog();
    if (settings.quieter == 1) settings.quiet = 1;
    GameFormat game;
    if (!GameOfName(settings.game, &game))
        FatalError("invalid value for option game: \"%s\" (doom2, boom or mbf21)", settings.game);
    FindMainWad();
    LoadMainWad(settings.main);
    if (!FindEntry(masterDirectory, "MAP01")) {
        printf("Error: The Main WAD File is not the DooM II WAD File!\n");
    } else {
        for (char** name = settings.patchwads; name && *name; name++) {
            UpperCase(*name);
            LoadPatchWad(*name);
        }
        DropUnusedWads();
        // Once the WADs are open: an autosave is told of when it is newer than its level's file.
        ReportNewerAutosaves(stdout);
        CommandShell();
    }
    RunCleanUps(Ending::Quit);
    WriteLog(": The end!\n\n\n");
    if (logFile) {
        fclose(logFile);
        logFile = nullptr;
    }
    return 0;
}
