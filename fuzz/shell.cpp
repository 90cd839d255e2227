// Fuzz target: one line of the command shell, over a small main WAD and one patch WAD.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "shell/shell.h"
#include "support.h"
#include "wad/wad.h"

namespace {

std::string patchName;
std::string shellFolder;

// Lines that would leave the private folder (the shell matches path components ignoring case,
// so "/WORK/..." reaches real files) or open the editor or the sprite viewer (other targets
// cover them; without a script they would end the program waiting for keys) are skipped.
// The line is taken as the console reads it: at most 119 characters, a final CR dropped.
bool LineIsSafe(std::string line) {
    if (line.find_first_of("/\\") != std::string::npos) return false;
    line = line.substr(0, 119);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    std::string word = line.substr(first, line.find(' ', first) - first);
    for (char& c : word)
        c = char(toupper(static_cast<unsigned char>(c)));
    for (const char* graphical : {"E", "EDIT", "C", "CREATE", "V", "VIEW"})
        if (word == graphical) return false;
    return true;
}

void EmptyShellFolder() {
    DIR* dir = opendir(shellFolder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
        unlink((shellFolder + "/" + entry->d_name).c_str());
    }
    closedir(dir);
}

void SetUpShell() {
    if (!shellFolder.empty()) return;
    shellFolder = FuzzFolder() + "/shell";
    mkdir(shellFolder.c_str(), 0700);
    patchName = FuzzFolder() + "/PATCH.WAD";
    WriteWad(patchName, "PWAD", {{"PLAYPAL", std::string(768, '\1')}, {"NEWLUMP", "data"}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    SetUpShell();
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find_first_of(std::string("\n\0", 2)));
    if (!LineIsSafe(line)) return -1; // not added to the corpus
    line += "\n";
    FILE* input = fmemopen(line.data(), line.size(), "r");
    if (!input) abort();
    SetConsoleInput(input);
    // The line's files are made in the private folder; libFuzzer's own paths are relative to
    // where it was started.
    int startFolder = open(".", O_RDONLY | O_DIRECTORY);
    if (startFolder < 0 || chdir(shellFolder.c_str()) != 0) abort();
    RunGuarded([] {
        LoadMainWad(SmallMainWad());
        LoadPatchWad(patchName.c_str());
        DropUnusedWads();
        CommandShell();
    });
    SetConsoleInput(nullptr);
    fclose(input);
    EmptyShellFolder();
    if (fchdir(startFolder) != 0) abort();
    close(startFolder);
    ResetProgram();
    return 0;
}
