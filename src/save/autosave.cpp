// Autosaves: the level copied as it stands, written on a thread of its own to the autosave
// folder, the older ones of the level removed; and the note of autosaves newer than their level.
#include "save/autosave.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/settings.h"
#include "level/level.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "save/recovery.h"
#include "wad/wad.h"
#include "wad/wad_writer.h"

namespace {

constexpr size_t kStampLength = 15; // 20270102-153012

// The main WAD's own name without its extension, upper case: FREEDOOM2.
std::string MainWadStem() {
    std::string name = wadList ? wadList->fileName : settings.main ? settings.main : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    for (char& c : name)
        c = char(toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Prefix(const std::string& levelName) {
    return MainWadStem() + "-" + levelName + "-";
}

// An autosave of the level that `prefix` names: the prefix, a time stamp, ".WAD".
bool IsAutosaveOf(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + kStampLength + 4 && name.starts_with(prefix) &&
           name.ends_with(".WAD");
}

// The level's autosaves in the folder, oldest first (the time stamps sort as the names do).
std::vector<std::string> AutosavesOf(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& name : FolderEntries(folder.c_str()))
        if (IsAutosaveOf(name, prefix)) found.push_back(name);
    return found;
}

// What the thread writes: the level's entries back to back, and their directory.
struct Job {
    std::string folder, prefix, path;
    std::string data;
    WadDirEntry directory[kLevelEntryCount + 1];
};

std::atomic<bool> writing{false}, written{false};

void AppendBytes(void* to, const void* data, size_t size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
}

void WriteJob(std::unique_ptr<Job> job) {
    auto wad = std::make_unique<WadWriter>();
    // Never over another file, and for the user's eyes only.
    if (BeginWadOutputExactly(wad.get(), job->path.c_str(), true, true)) {
        StartWad(wad.get(), "PWAD");
        WadWrite(wad.get(), job->data.data(), job->data.size());
        EndWad(wad.get(), job->directory, kLevelEntryCount + 1);
        FinishWadOutput(wad.get());
    }
    const std::vector<std::string> kept = AutosavesOf(job->folder, job->prefix);
    for (size_t i = 0; i + kAutosavesKept < kept.size(); i++)
        RemoveFile((job->folder + "/" + kept[i]).c_str());
    written = WadWriteError(wad.get()) == 0;
    writing = false;
}

// The file the level `marker` comes from: the WAD of its marker in the master directory.
const char* LevelFile(const std::string& marker) {
    const MasterEntry* e = FindEntry(masterDirectory, marker.c_str());
    return e && e->wad ? e->wad->fileName : nullptr;
}

} // namespace

std::string AutosaveFolder() {
    if (settings.autosavedir && settings.autosavedir[0]) return settings.autosavedir;
    const std::string state = StateFolder();
    return state.empty() ? "" : state + "/autosave";
}

void StartAutosaveClock(AutosaveClock* clock, uint64_t generation) {
    clock->dueAt = -1;
    clock->writtenGeneration = generation;
}

bool AutosaveDue(AutosaveClock* clock, double now, double interval, bool unsaved,
                 uint64_t generation) {
    if (interval <= 0 || !unsaved || generation == clock->writtenGeneration) {
        // Saved, or written as it is: the next change starts the wait again.
        clock->dueAt = -1;
        if (!unsaved) clock->writtenGeneration = generation;
        return false;
    }
    if (clock->dueAt < 0) clock->dueAt = now + interval;
    if (now < clock->dueAt) return false;
    clock->dueAt = -1;
    clock->writtenGeneration = generation;
    return true;
}

bool StartAutosave(const char* levelName) {
    if (writing) return false;
    const std::string folder = AutosaveFolder();
    if (folder.empty() || !MakeFolderPath(folder.c_str())) {
        WriteLog(": Autosave: no folder to write to (\"%s\").\n", folder.c_str());
        return false;
    }
    auto job = std::make_unique<Job>();
    job->folder = folder;
    job->prefix = Prefix(levelName);
    char stamp[16];
    LocalTimeStamp(stamp);
    job->path = folder + "/" + job->prefix + stamp + ".WAD";
    int32_t sizes[kLevelEntryCount];
    if (PutLevelAsItStands(AppendBytes, &job->data, sizes) != 0) return false;
    SetEntryName(&job->directory[0], levelName);
    job->directory[0].start = 12;
    job->directory[0].size = 0;
    for (int i = 1; i <= kLevelEntryCount; i++) {
        SetEntryName(&job->directory[i], levelEntryNames[i - 1]);
        job->directory[i].start = job->directory[i - 1].start + job->directory[i - 1].size;
        job->directory[i].size = sizes[i - 1];
    }
    writing = true;
    written = false;
    std::thread(WriteJob, std::move(job)).detach();
    return true;
}

bool AutosaveWritten() {
    return written.exchange(false);
}

void WaitForAutosave() {
    while (writing)
        std::this_thread::yield();
}

void ReportNewerAutosaves(FILE* out, const char* levelName) {
    const std::string folder = AutosaveFolder();
    if (folder.empty()) return;
    const std::string stem = MainWadStem() + "-";
    // The newest of each level: the last of its names.
    std::vector<std::string> newest;
    for (const std::string& name : FolderEntries(folder.c_str())) {
        if (!name.starts_with(stem) || !name.ends_with(".WAD")) continue;
        const std::string marker =
            name.substr(stem.size(), name.find('-', stem.size()) - stem.size());
        if (levelName && marker != levelName) continue;
        if (!IsAutosaveOf(name, stem + marker + "-")) continue;
        if (!newest.empty() && newest.back().starts_with(stem + marker + "-"))
            newest.back() = name;
        else
            newest.push_back(name);
    }
    for (const std::string& name : newest) {
        const std::string marker =
            name.substr(stem.size(), name.size() - stem.size() - kStampLength - 5);
        const std::string path = folder + "/" + name;
        const char* file = LevelFile(marker);
        if (file && FileModifiedTime(path.c_str()) <= FileModifiedTime(file)) continue;
        fprintf(out, "Note: \"%s\" is an autosave of %s newer than \"%s\"; open it with -pw %s.\n",
                path.c_str(), marker.c_str(), file ? file : "its file", path.c_str());
    }
}
