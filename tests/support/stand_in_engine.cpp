// A stand-in for the game engine: a shell script first on PATH that records what it was given.
#include "support/stand_in_engine.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "support/wad_builder.h"

namespace {

// Puts a recording shell script first on PATH in place of an engine and reads back what it noted.
// InstallStandInEngine changes PATH and TMPDIR for the whole test process and keeps the old values
// in the StandInEngine it returns, which RemoveStandInEngine needs to restore them. The script and
// the StandIn readers share fixed file names in engine.dir, so a name must change in both.
constexpr char kName[] = "mav2-stand-in-engine";

// Adds quotes but escapes nothing, so the text must not contain an apostrophe.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string Recorded(const StandInEngine& engine, const char* file) {
    return ReadFileBytes(engine.dir + "/" + file);
}

} // namespace

StandInEngine InstallStandInEngine(int exitStatus, double seconds, const std::string& copyFile,
                                   const std::string& more) {
    StandInEngine engine;
    engine.dir = MakeTempDir();
    engine.name = kName;
    engine.tmpDir = MakeTempDir();
    const std::string d = Quoted(engine.dir);
    // The loop keeps the previous argument in `prev`: for `-file p.wad -warp 1 1` it holds p.wad
    // when -warp comes up. The WAD is copied during the run, so the record outlives the original.
    std::string script = "#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > " +
                         d +
                         "/args.txt\n"
                         "prev=\n"
                         "for a in \"$@\"; do\n"
                         "  if [ \"$a\" = -warp ]; then\n"
                         "    wad=$prev\n"
                         "    cp \"$prev\" " +
                         d +
                         "/patch.wad\n"
                         "    stat -c %a \"$prev\" \"$(dirname \"$prev\")\" | tr '\\n' ' ' > " +
                         d +
                         "/modes.txt\n"
                         "    ls -A \"$(dirname \"$prev\")\" > " +
                         d +
                         "/names.txt\n"
                         "  fi\n"
                         "  prev=$a\n"
                         "done\n" +
                         more + "\n";
    // The sleep precedes the copy, so `copyFile` is caught as it stands after the wait.
    if (seconds > 0) script += "sleep " + std::to_string(seconds) + "\n";
    if (!copyFile.empty())
        script += "mkdir -p " + d + "/during && cp " + Quoted(copyFile) + " " + d + "/during/\n";
    script += "exit " + std::to_string(exitStatus) + "\n";
    const std::string path = engine.dir + "/" + kName;
    WriteFileBytes(path, script);
    chmod(path.c_str(), 0755);
    const char* oldPath = getenv("PATH");
    engine.oldPath = oldPath ? oldPath : "";
    setenv("PATH", (engine.dir + ":" + engine.oldPath).c_str(), 1);
    const char* oldTmp = getenv("TMPDIR");
    // Remembered separately because an unset TMPDIR must be unset again, not left empty.
    engine.hadTmpDir = oldTmp != nullptr;
    engine.oldTmpDir = oldTmp ? oldTmp : "";
    setenv("TMPDIR", engine.tmpDir.c_str(), 1);
    return engine;
}

void RemoveStandInEngine(const StandInEngine& engine) {
    if (engine.dir.empty()) return; // never installed
    setenv("PATH", engine.oldPath.c_str(), 1);
    if (engine.hadTmpDir)
        setenv("TMPDIR", engine.oldTmpDir.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

std::vector<std::string> StandInArguments(const StandInEngine& engine) {
    std::vector<std::string> arguments;
    // A run without arguments reads as one empty string, since printf still writes its newline.
    std::istringstream lines(Recorded(engine, "args.txt"));
    for (std::string line; std::getline(lines, line);)
        arguments.push_back(line);
    return arguments;
}

std::string StandInPatchWad(const StandInEngine& engine) {
    return Recorded(engine, "patch.wad");
}

std::string StandInModes(const StandInEngine& engine) {
    return Recorded(engine, "modes.txt");
}

std::string StandInFolderNames(const StandInEngine& engine) {
    return Recorded(engine, "names.txt");
}
