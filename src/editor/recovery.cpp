// Crash recovery: the edited level written to RECOVnnn.WAD on an abnormal end, noted at start.
#include "editor/recovery.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "editor/editor.h"
#include "level/arrays.h"
#include "level/level.h"
#include "level/records.h"
#include "level/swap.h"
#include "platform/files.h"
#include "wad/wad.h"

namespace {

// Three digits at most: IsRecoveryName accepts exactly three, so a file numbered 1000 would never
// be reported.
constexpr int kFirstNumber = 1, kLastNumber = 999;
constexpr int kEntryCount = kLevelEntryCount + 1; // with the marker

constexpr size_t kPathRoom = 4200; // a folder of PATH_MAX and the file's name

const EditorState* armedState = nullptr;
// Where the recovery goes when the working folder cannot take it; found when the editor starts,
// since a signal handler cannot ask for memory.
char stateFolder[4096];
char note[kPathRoom * 2 + 200];
// For copying files: swapped-out arrays and the play data entries.
char copyBuffer[65536];

// The state of the file being written. After a first failure Put and CopyFrom do nothing, so the
// steps can run on unchecked and the error is looked at once, at the end.
struct Output {
    int fd;
    int64_t offset;
    int error; // the first failure's errno, 0 while all is well
};

// write may take fewer bytes than asked, so the loop goes on with the rest; `offset` counts only
// what was really written.
void Put(Output& out, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && out.error == 0) {
        ssize_t written = write(out.fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A result of 0 sets no errno, so a full disk is reported in its place.
            out.error = written < 0 ? errno : ENOSPC;
            return;
        }
        bytes += written;
        size -= size_t(written);
        out.offset += written;
    }
}

// Copies `size` bytes from `fd` at `start`; a short source ends the copy quietly.
void CopyFrom(Output& out, int fd, int64_t start, int64_t size) {
    while (size > 0 && out.error == 0) {
        // pread takes its own position and leaves that of the descriptor alone, which matters for
        // a WAD whose stream is still open. 150000 bytes go in pieces of 65536, 65536 and 18928.
        ssize_t got =
            pread(fd, copyBuffer, size_t(std::min<int64_t>(size, sizeof copyBuffer)), off_t(start));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        Put(out, copyBuffer, size_t(got));
        start += got;
        size -= got;
    }
}

// One of the five arrays, from memory or from its swap file.
void PutArray(Output& out, ObjectType kind) {
    // An empty array writes nothing and gives an entry of size 0.
    const int16_t count = LevelCount(kind);
    if (count <= 0) return;
    const int64_t size = int64_t(count) * RecordSize(kind);
    // A null array is one that is swapped out. It is copied straight from its swap file, so
    // nothing has to be brought back into memory.
    if (const void* array = LevelArray(kind)) {
        Put(out, array, size_t(size));
        return;
    }
    int fd = open(SwapFileName(kind), O_RDONLY);
    if (fd < 0) {
        out.error = errno;
        return;
    }
    CopyFrom(out, fd, 0, size);
    close(fd);
}

void PutStoredEntry(Output& out, const char* name) {
    // Play data made for other geometry (or for Vertexes numbered otherwise) does not fit the
    // level any more: none is better.
    if (level.geometryChanged || level.playDataUnfit) return;
    // A level without master entries, or without this one, leaves the entry empty, which does not
    // count as an error.
    const MasterEntry* e = level.levelEntry ? FindLevelEntry(level.levelEntry, name) : nullptr;
    if (!e || e->entry.size <= 0 || !e->wad || !e->wad->stream) return;
    CopyFrom(out, fileno(e->wad->stream), e->entry.start, e->entry.size);
}

void PutEntry(Output& out, int index) {
    // Follows the order of levelEntryNames, without the marker; 0 means an entry copied from the
    // WAD it came from.
    static const ObjectType kinds[kLevelEntryCount] = {
        OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, 0, 0, 0, OT_SECTORS, 0, 0};
    if (kinds[index] != 0)
        PutArray(out, kinds[index]);
    else
        PutStoredEntry(out, levelEntryNames[index]);
}

// Creates the first RECOVnnn.WAD of `folder` ("" for the working folder) that does not exist
// yet, its path in `name`; -1 (errno set) when none can be made.
int CreateRecoveryFile(const char* folder, char (&name)[kPathRoom]) {
    for (int number = kFirstNumber; number <= kLastNumber; number++) {
        snprintf(name, sizeof name, "%s%sRECOV%03d.WAD", folder, folder[0] ? "/" : "", number);
        int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the level to a new recovery file in `folder`; 0, or the errno of the first failure (the
// file then removed: a partial file would pass for a recovery).
int WriteRecoveryFile(const char* folder, const char* marker, char (&name)[kPathRoom]) {
    Output out{CreateRecoveryFile(folder, name), 0, 0};
    if (out.fd < 0) {
        name[0] = '\0';
        return errno;
    }
    WadDirEntry directory[kEntryCount] = {};
    Put(out, "PWAD\0\0\0\0\0\0\0\0", 12);
    SetEntryName(&directory[0], marker);
    directory[0].start = int32_t(out.offset);
    for (int i = 1; i < kEntryCount; i++) {
        directory[i].start = int32_t(out.offset);
        PutEntry(out, i - 1);
        directory[i].size = int32_t(out.offset - directory[i].start);
        SetEntryName(&directory[i], levelEntryNames[i - 1]);
    }
    const int32_t header[2] = {kEntryCount, int32_t(out.offset)};
    Put(out, directory, sizeof directory);
    if (out.error == 0 && pwrite(out.fd, header, sizeof header, 4) != sizeof header)
        out.error = errno;
    if (out.error == 0 && fsync(out.fd) != 0) out.error = errno;
    if (close(out.fd) != 0 && out.error == 0) out.error = errno;
    if (out.error != 0) unlink(name);
    return out.error;
}

const char* RescueLevel() {
    return WriteRecoveryWad();
}

bool IsRecoveryName(const std::string& name) {
    // The length is tested first, so the fixed positions after it exist: five letters, three
    // digits and four characters of extension make 12.
    return name.size() == 12 && strncasecmp(name.c_str(), "RECOV", 5) == 0 && isdigit(name[5]) &&
           isdigit(name[6]) && isdigit(name[7]) && strcasecmp(name.c_str() + 8, ".WAD") == 0;
}

} // namespace

void ArmRecovery(const EditorState* state) {
    armedState = state;
    const std::string folder = StateFolder();
    snprintf(stateFolder, sizeof stateFolder, "%s",
             folder.size() < sizeof stateFolder ? folder.c_str() : "");
    SetRescue(RescueLevel);
}

void DisarmRecovery() {
    armedState = nullptr;
    SetRescue(nullptr);
}

const char* WriteRecoveryWad() {
    if (!level.levelChanged) return nullptr;
    char marker[12];
    snprintf(marker, sizeof marker, "MAP%02d", armedState ? armedState->levelNumber : 0);
    char name[kPathRoom];
    int error = WriteRecoveryFile("", marker, name);
    // A working folder that cannot be written (read-only, full, gone) still leaves the user's
    // own state folder.
    if (error != 0 && stateFolder[0] && MakeFolderPath(stateFolder)) {
        char firstName[kPathRoom];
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
