// Start-up and shut-down: banner, settings, log, WAD files, the command shell, and back.
#include "shell/startup.h"

#include <cctype>
#include <cstring>

#include "base/cleanup.h"
#include "base/fatal.h"
#include "base/log.h"
#include "base/settings.h"
#include "editor/recovery.h"
#include "level/swap.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "wad/wad.h"

namespace {

// Only the exact spelling is seen here; the command-line pass accepts the other forms later.
void FindConfigName(int argc, char** argv) {
    // The bound leaves room for a value, so a closing "-config" with nothing after it is ignored;
    // the first match wins.
    for (int i = 1; i + 1 < argc; i++) {
        if (strcmp(argv[i], "-config") == 0) {
            settings.config = argv[i + 1];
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
    // The configuration name must be known before the file is read, and debug and quieter are
    // tested only after both the file and the command line.
    FindConfigName(argc, argv);
    ReadConfigFile(settings.config);
    if (argc > 1) ReadCommandLine(argc - 1, argv + 1);
    if (settings.debug == 1) OpenLog();
    if (settings.quieter == 1) settings.quiet = 1;
    LoadMainWad(settings.main);
    if (!FindEntry(masterDirectory, "MAP01")) {
        printf("Error: The Main WAD File is not the DooM II WAD File!\n");
    } else {
        // The list ends at a null pointer, and a null list means no patches.
        for (char** name = settings.patchwads; name && *name; name++) {
            UpperCase(*name);
            LoadPatchWad(*name);
        }
        DropUnusedWads();
        CommandShell();
    }
    // Clean-ups run while the log is still open; logFile is cleared after closing so that no later
    // code finds a dead handle.
    RunCleanUps(Ending::Quit);
    WriteLog(": The end!\n\n\n");
    if (logFile) {
        fclose(logFile);
        logFile = nullptr;
    }
    return 0;
}
