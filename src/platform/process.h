// Starting another program (the game engine) and waiting for it to end.
#pragma once
#include <string>
#include <vector>

struct ProgramResult {
    bool started;    // false when the program could not be found or started
    int exitStatus;  // its exit status, or -1 when it ended by a signal
    std::string why; // the system's reason when it was not started
};

// Runs `program` (a path, or a name searched on PATH) with the arguments exactly as given,
// never through a shell, and waits for it to end. While it runs, the display is kept alive.
ProgramResult RunProgramAndWait(const std::string& program,
                                const std::vector<std::string>& arguments);

// Ends the program RunProgramAndWait waits for, if any, so that it does not outlive the editor:
// SIGTERM, then SIGKILL if it has not ended within a second. System calls only, for signal
// handlers.
void StopRunningProgram();

// Splits a setting's text into arguments at blanks; double quotes keep blanks inside one.
std::vector<std::string> SplitArguments(const char* text);
