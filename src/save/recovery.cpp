// Crash recovery: the edited level written to RECOVnnn.WAD on an abnormal end, noted at start.
#include "save/recovery.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "level/arrays.h"
#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "platform/files.h"
#include "wad/wad.h"
#include "wad/wad_writer.h"

namespace {

constexpr int kFirstNumber = 1, kLastNumber = 999;
constexpr int kEntryCount = kLevelEntryCount + 1; // with the marker

const int16_t* armedLevelNumber = nullptr;
// Where the recovery goes when the working folder cannot take it; found when the editor starts,
// since a signal handler cannot ask for memory.
char stateFolder[4096];
char note[kOutputPathRoom * 2 + 200];
// Static: too large for a signal handler's stack.
WadWriter out;

// Pieces of what is read from files: small, since a signal handler's stack may be small too.
constexpr size_t kPiece = 4096;

// Copies `size` bytes of `fd` from `start` to `put`; a source that ends early gives fewer.
void PutFileData(PutLevelBytes put, void* to, int fd, int64_t start, int64_t size) {
    char piece[kPiece];
    while (size > 0) {
        const ssize_t got = pread(fd, piece, size_t(std::min<int64_t>(size, kPiece)), off_t(start));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        put(to, piece, size_t(got));
        start += got;
        size -= got;
    }
}

// One of the five arrays, from memory or from its swap file; 0 or the errno of a failure.
int PutArray(PutLevelBytes put, void* to, ObjectType kind) {
    const int16_t count = LevelCount(kind);
    if (count <= 0) return 0;
    const int64_t size = int64_t(count) * RecordSize(kind);
    if (const void* array = LevelArray(kind)) {
        put(to, array, size_t(size));
        return 0;
    }
    const int fd = open(SwapFileName(kind), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    PutFileData(put, to, fd, 0, size);
    close(fd);
    return 0;
}

// The level's stored entry of that name when the stored play data still fits the level: the
// Vertexes go with it, for the stored segs name the node builder's Vertexes too.
const MasterEntry* StoredEntry(const char* name) {
    // Play data made for other geometry (or for Vertexes numbered otherwise) does not fit the
    // level any more: none is better.
    if (level.geometryChanged || level.playDataUnfit) return nullptr;
    const MasterEntry* e = level.levelEntry ? FindLevelEntry(level.levelEntry, name) : nullptr;
    return e && e->wad && e->wad->stream && e->entry.size > 0 && e->entry.start >= 0 ? e : nullptr;
}

void PutToRecovery(void*, const void* data, size_t size) {
    WadWrite(&out, data, size);
}

// The first RECOVnnn.WAD of `folder` ("" for the working folder) that does not exist yet; false
// (errno set) when all are taken.
bool FreeRecoveryName(const char* folder, char (&name)[kOutputPathRoom]) {
    struct stat info;
    for (int number = kFirstNumber; number <= kLastNumber; number++) {
        snprintf(name, sizeof name, "%s%sRECOV%03d.WAD", folder, folder[0] ? "/" : "", number);
        if (lstat(name, &info) != 0 && errno == ENOENT) return true;
    }
    errno = EEXIST;
    return false;
}

// Writes the level to a new recovery file in `folder`; 0, or the errno of the first failure
// (`name` empty when no file could be begun at all).
int WriteRecoveryFile(const char* folder, const char* marker, char (&name)[kOutputPathRoom]) {
    if (!FreeRecoveryName(folder, name)) {
        name[0] = '\0';
        return EEXIST;
    }
    if (!BeginWadOutputExactly(&out, name, true)) {
        name[0] = '\0';
        return WadWriteError(&out);
    }
    WadDirEntry directory[kEntryCount] = {};
    StartWad(&out, "PWAD");
    SetEntryName(&directory[0], marker);
    directory[0].start = WadOffset(&out);
    int32_t sizes[kLevelEntryCount];
    if (int error = PutLevelAsItStands(PutToRecovery, nullptr, sizes))
        NoteWadWriteError(&out, error);
    for (int i = 1; i < kEntryCount; i++) {
        directory[i].start = directory[i - 1].start + directory[i - 1].size;
        directory[i].size = sizes[i - 1];
        SetEntryName(&directory[i], levelEntryNames[i - 1]);
    }
    EndWad(&out, directory, kEntryCount);
    FinishWadOutput(&out);
    return WadWriteError(&out);
}

const char* RescueLevel() {
    return WriteRecoveryWad();
}

bool IsRecoveryName(const std::string& name) {
    return name.size() == 12 && strncasecmp(name.c_str(), "RECOV", 5) == 0 && isdigit(name[5]) &&
           isdigit(name[6]) && isdigit(name[7]) && strcasecmp(name.c_str() + 8, ".WAD") == 0;
}

} // namespace

int PutLevelAsItStands(PutLevelBytes put, void* to, int32_t sizes[kLevelEntryCount]) {
    static const ObjectType kinds[kLevelEntryCount] = {
        OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, 0, 0, 0, OT_SECTORS, 0, 0};
    // Each entry's size is what `put` was given for it.
    struct Measured {
        PutLevelBytes put;
        void* to;
        int64_t bytes;
    } measured{put, to, 0};
    auto measure = [](void* m, const void* data, size_t size) {
        Measured* self = static_cast<Measured*>(m);
        self->bytes += int64_t(size);
        self->put(self->to, data, size);
    };
    int error = 0;
    for (int i = 0; i < kLevelEntryCount; i++) {
        measured.bytes = 0;
        const MasterEntry* stored = StoredEntry(levelEntryNames[i]);
        if (kinds[i] != 0 && !(kinds[i] == OT_VERTEXES && stored)) {
            const int failed = PutArray(measure, &measured, kinds[i]);
            if (error == 0) error = failed;
        } else if (stored) { // a source that ends early gives a shorter entry
            PutFileData(measure, &measured, fileno(stored->wad->stream), stored->entry.start,
                        stored->entry.size);
        }
        sizes[i] = int32_t(measured.bytes);
    }
    return error;
}

void ArmRecovery(const int16_t* levelNumber) {
    armedLevelNumber = levelNumber;
    const std::string folder = StateFolder();
    snprintf(stateFolder, sizeof stateFolder, "%s",
             folder.size() < sizeof stateFolder ? folder.c_str() : "");
    SetRescue(RescueLevel);
}

void DisarmRecovery() {
    armedLevelNumber = nullptr;
    SetRescue(nullptr);
}

const char* WriteRecoveryWad() {
    if (!level.levelChanged) return nullptr;
    char marker[12];
    snprintf(marker, sizeof marker, "MAP%02d", armedLevelNumber ? *armedLevelNumber : 0);
    char name[kOutputPathRoom];
    int error = WriteRecoveryFile("", marker, name);
    // A working folder that cannot be written (read-only, full, gone) still leaves the user's
    // own state folder.
    if (error != 0 && stateFolder[0] && MakeFolderPath(stateFolder)) {
        char firstName[kOutputPathRoom];
        memcpy(firstName, name, sizeof name);
        const int firstError = error;
        error = WriteRecoveryFile(stateFolder, marker, name);
        if (error != 0 && !name[0]) {
            // Say why the working folder failed, the first place looked at.
            memcpy(name, firstName, sizeof name);
            error = firstError;
        }
    }
    if (error != 0 && !name[0]) {
        snprintf(note, sizeof note,
                 "The unsaved changes of %s could not be written to a recovery file (%s).\n",
                 marker, strerror(error));
    } else if (error != 0) {
        snprintf(note, sizeof note,
                 "The unsaved changes of %s could not be written to \"%s\" (%s).\n", marker, name,
                 strerror(error));
    } else {
        snprintf(note, sizeof note,
                 "The unsaved changes of %s were written to \"%s\" (open it with -pw %s).\n",
                 marker, name, name);
    }
    return note;
}

void ReportRecoveryFiles(FILE* out) {
    std::vector<std::string> folders = {""};
    if (std::string state = StateFolder(); !state.empty()) folders.push_back(state + "/");
    for (const std::string& folder : folders) {
        for (const std::string& name : FolderEntries(folder.empty() ? "." : folder.c_str())) {
            if (!IsRecoveryName(name)) continue;
            const std::string path = folder + name;
            fprintf(out,
                    "Note: \"%s\" holds unsaved changes kept when mav2 ended abnormally; open "
                    "it with -pw %s.\n",
                    path.c_str(), path.c_str());
        }
    }
}
