// A stand-in for the game engine: a shell script first on PATH that records its arguments, the
// patch WAD it was given and that file's surroundings, then ends with a chosen status.
#pragma once
#include <string>
#include <vector>

struct StandInEngine {
    std::string dir;     // the script and what it records
    std::string name;    // the program name to give the editor (found on PATH)
    std::string oldPath; // PATH before, put back by RemoveStandInEngine
    std::string tmpDir;  // TMPDIR while it is installed: where the editor's temporary files go
    std::string oldTmpDir;
    bool hadTmpDir = false;
};

// Writes the script into a new folder and puts that folder first on PATH; TMPDIR points at an
// empty folder of its own. The script waits `seconds` before it ends with `exitStatus`; with
// `copyFile` set it first copies that file to <dir>/during/ (a screen while it runs, say).
// `more` is shell code run once the arguments are recorded, with $wad the patch WAD's path.
StandInEngine InstallStandInEngine(int exitStatus = 0, double seconds = 0,
                                   const std::string& copyFile = "", const std::string& more = "");
void RemoveStandInEngine(const StandInEngine& engine);

// What the last run recorded: its arguments; the bytes of the patch WAD (the argument before
// -warp); that file's and its folder's modes in octal ("600 700"); the names in its folder.
std::vector<std::string> StandInArguments(const StandInEngine& engine);
std::string StandInPatchWad(const StandInEngine& engine);
std::string StandInModes(const StandInEngine& engine);
std::string StandInFolderNames(const StandInEngine& engine);
