// Shared set-up of the fuzz targets: a fatal error ends one input, inputs become files.
#include "support.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/fatal.h"
#include "base/settings.h"
#include "level/level.h"
#include "platform/speaker.h"
#include "wad/wad.h"

namespace {

// Thrown by the fatal hook and caught by RunGuarded: it unwinds the input's frames so the next
// input starts from a clean stack.
struct FatalEnd {};

// FatalError demands that its hook never returns, and a throw satisfies that while unwinding the
// input's frames up to RunGuarded. The status is ignored, since the process goes on with the next
// input.
[[noreturn]] void EndInput(int) {
    throw FatalEnd{};
}

std::string folder;
std::string smallMain;
int lastSetUpFile = 2; // descriptors above it were opened by an input
// The streams open before the input that ended in a fatal error ran: any other is the input's.
// Only those go, so that streams of libFuzzer's own (a merge's control file) stay open.
std::vector<FILE*> streamsBeforeInput;
bool inputEndedFatally = false;

// glibc's walk over every open stream (exported, though no header declares it).
extern "C" {
using StreamIterator = void*;
StreamIterator _IO_iter_begin();
StreamIterator _IO_iter_end();
StreamIterator _IO_iter_next(StreamIterator);
FILE* _IO_iter_file(StreamIterator);
}

std::vector<FILE*> OpenStreams() {
    std::vector<FILE*> streams;
    for (StreamIterator i = _IO_iter_begin(); i != _IO_iter_end(); i = _IO_iter_next(i))
        streams.push_back(_IO_iter_file(i));
    return streams;
}

// A fatal error leaves the streams of the functions it ended open (with their buffers), as the
// program's exit would close them: close them here, or a long run runs out of memory.
void CloseInputStreams() {
    if (!inputEndedFatally) return;
    inputEndedFatally = false;
    for (FILE* stream : OpenStreams())
        if (std::find(streamsBeforeInput.begin(), streamsBeforeInput.end(), stream) ==
            streamsBeforeInput.end())
            fclose(stream);
}

// Everything the run made in its folder goes with it when the run ends.
void RemoveFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Each name in the folder is a descriptor number. atoi turns "." and ".." into 0, so they cannot
// raise the result, which is at least 2 to cover the standard streams.
int HighestOpenFile() {
    int highest = 2;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(dir))
            highest = std::max(highest, atoi(entry->d_name));
        closedir(dir);
    }
    return highest;
}

// A fatal error leaves the files of the functions it ended open, as the program's exit would
// close them: close them here, or a long run runs out of descriptors.
void CloseInputFiles() {
    if (DIR* dir = opendir("/proc/self/fd")) {
        // The numbers are gathered first and closed after closedir, because the listing has a
        // descriptor of its own: closing that in the loop would break the reading. Its number is
        // in the list too, but by then it is closed and close() merely fails.
        std::vector<int> open;
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') open.push_back(atoi(entry->d_name));
        closedir(dir);
        for (int fd : open)
            if (fd > lastSetUpFile) close(fd);
    }
}

using Entry = FuzzEntry;

// The 12-byte header holds the kind, the entry count at byte 4 and the directory's position at
// byte 8. Each directory entry takes 16 bytes: data offset, data size and an 8-character name. A
// file that cannot be opened reads as no bytes and gives an empty list.
std::vector<Entry> ReadWadEntries(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Entry> entries;
    if (bytes.size() < 12) return entries;
    int32_t count, start;
    memcpy(&count, bytes.data() + 4, 4);
    memcpy(&start, bytes.data() + 8, 4);
    for (int32_t i = 0; i < count; i++) {
        const char* d = bytes.data() + start + 16 * i;
        int32_t offset, size;
        memcpy(&offset, d, 4);
        memcpy(&size, d + 4, 4);
        // A name of the full eight characters has no terminating zero, so its length is bounded at
        // 8.
        entries.push_back({std::string(d + 8, strnlen(d + 8, 8)), bytes.substr(offset, size)});
    }
    return entries;
}

} // namespace

void WriteWad(const std::string& path, const char* kind, const std::vector<FuzzEntry>& entries) {
    std::string body;
    std::string directory;
    for (const Entry& e : entries) {
        // The offset is taken before the data is appended, and the 12 counts the header. Entries
        // of 768 and 4 bytes get offsets 12 and 780, and the directory then starts at 784.
        int32_t where[2] = {int32_t(12 + body.size()), int32_t(e.data.size())};
        directory.append(reinterpret_cast<const char*>(where), 8);
        // Names shorter than eight characters are padded with zeros, longer ones are cut.
        char name[8] = {};
        memcpy(name, e.name.data(), std::min<size_t>(8, e.name.size()));
        directory.append(name, 8);
        body += e.data;
    }
    int32_t header[2] = {int32_t(entries.size()), int32_t(12 + body.size())};
    std::ofstream out(path, std::ios::binary);
    out.write(kind, 4);
    out.write(reinterpret_cast<const char*>(header), 8);
    out << body << directory;
}

namespace {

// Which entries of the real main WAD the small one keeps.
bool KeepEntry(const std::string& name, int* levels, int* patches, int* sprites, int* flats,
               const std::string& section) {
    static const char* const always[] = {
        "PLAYPAL",  "COLORMAP", "PNAMES",   "TEXTURE1", "S_START", "S_END", "F_START",  "F_END",
        "F1_START", "F1_END",   "F2_START", "F2_END",   "P_START", "P_END", "P1_START", "P1_END"};
    // These names are tested before the counters, so a section marker never uses up one of its
    // section's places.
    for (const char* a : always)
        if (name == a) return true;
    // Counting goes on past the limit, so the first two level markers in directory order are kept
    // and later ones refused.
    if (name.rfind("MAP", 0) == 0 && name.size() == 5) return ++*levels <= 2;
    if (section == "S") return ++*sprites <= 8;
    if (section == "F") return ++*flats <= 8;
    if (section == "P") return ++*patches <= 16;
    return false;
}

void MakeSmallMainWad() {
    const char* real = getenv("MAV2_FUZZ_MAIN");
    if (!real) real = "/usr/share/games/doom/freedoom2.wad";
    std::vector<Entry> kept;
    int levels = 0, patches = 0, sprites = 0, flats = 0, levelEntries = 0;
    std::string section;
    for (const Entry& e : ReadWadEntries(real)) {
        if (e.name == "S_START") section = "S";
        if (e.name == "F_START") section = "F";
        if (e.name == "P_START") section = "P";
        if (e.name == "S_END" || e.name == "F_END" || e.name == "P_END") section = "";
        // The entries after a kept level marker are taken by position, whatever their names, and
        // do not touch the counters.
        if (levelEntries > 0) {
            levelEntries--;
            kept.push_back(e);
            continue;
        }
        if (KeepEntry(e.name, &levels, &patches, &sprites, &flats, section)) {
            kept.push_back(e);
            // Only a kept marker starts the countdown. The entries after a refused one go through
            // KeepEntry by name like any others.
            if (e.name.rfind("MAP", 0) == 0 && e.name.size() == 5) levelEntries = 10;
        }
    }
    smallMain = folder + "/SMALL.WAD";
    WriteWad(smallMain, "IWAD", kept);
}

} // namespace

void FuzzSetUp() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("MAV2_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MAV2_THREADS", "1", 1);
    const char* tmp = getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/mav2fuzz.XXXXXX";
    if (!mkdtemp(name.data())) abort();
    folder = name;
    atexit(RemoveFuzzFolder);
    MakeSmallMainWad();
    // The program talks to its console a great deal; libFuzzer reports on standard error.
    if (!freopen("/dev/null", "w", stdout)) abort();
    SetFatalExit(EndInput);
    lastSetUpFile = HighestOpenFile();
}

bool RunGuarded(void (*body)(void* context), void* context) {
    std::vector<FILE*> before = OpenStreams();
    try {
        body(context);
        return true;
    } catch (const FatalEnd&) {
        streamsBeforeInput = std::move(before);
        inputEndedFatally = true;
        return false;
    }
}

const std::string& FuzzFolder() {
    return folder;
}

std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
    std::string path = folder + "/" + name;
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) abort();
    if (size > 0 && fwrite(data, 1, size, out) != size) abort();
    fclose(out);
    return path;
}

std::string WriteWadAs(const char* name, const char* kind, const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    // Input shorter than four bytes is written unchanged, so files too short for a kind are tried
    // as well. The change is made on a copy, as libFuzzer's own bytes must not be altered.
    if (bytes.size() >= 4) memcpy(bytes.data(), kind, 4);
    return WriteFuzzFile(name, bytes.data(), bytes.size());
}

const char* SmallMainWad() {
    return smallMain.c_str();
}

std::vector<int16_t> PatchLevelNumbers() {
    std::vector<int16_t> numbers;
    // The main WAD heads the list, so the first patch WAD is the second element; without one there
    // is nothing to report.
    if (!wadList || !wadList->next) return numbers;
    for (MasterEntry* e = masterDirectory; e; e = e->next) {
        int number = 0;
        if (e->wad != wadList->next || strncmp(e->entry.name, "MAP", 3) != 0) continue;
        // At most two digits are read: "MAP07" gives 7, "MAP33" is out of range, and a name with
        // no number after "MAP" is passed over.
        if (sscanf(e->entry.name + 3, "%2d", &number) == 1 && number >= 1 && number <= 32)
            numbers.push_back(int16_t(number));
    }
    return numbers;
}

void ResetProgram() {
    UnloadLevel();
    level = LevelData{};
    CloseAllWads();
    settings = Settings{};
    CloseInputStreams();
    CloseInputFiles();
    // The headless display keeps every tone for tests; a fatal error sounds two.
    ClearSpeakerToneRecords();
}
