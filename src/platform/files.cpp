// File access with names matched ignoring case per path component, and safe replacement of files.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Wraps POSIX file calls so that names can differ in case from what is on disk. ResolveFileName
// turns a given name into the path to use, and the calls that open, test, remove, rename or
// compare files pass their names through it; the private file and folder calls take paths exactly
// as given. Replacing a file starts with BeginReplacement and ends with either FinishReplacement
// or AbandonReplacement. Between those calls the temporary's name sits in a shared list, which
// RemovePendingReplacements uses to delete leftovers.
bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` that equals `component` ignoring case; the first in sorted order when
// several do, so the choice does not depend on the directory's order.
std::string MatchInDirectory(const std::string& directory, const std::string& component) {
    // An empty directory means the first component of a relative path, so the current directory is
    // searched.
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return "";
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, component.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty()) return "";
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

// Builds the path left to right, so each lookup searches the directory as already corrected. With
// only "docs" on disk, "Docs/New/a.txt" becomes "docs/New/a.txt": "Docs" is matched, "New" has no
// match, and the rest is kept as written.
std::string ResolveFileName(const char* name) {
    std::string given = name;
    if (given.empty() || Exists(given)) return given;
    std::string resolved; // grows component by component, with its separators
    size_t position = 0;
    if (given[0] == '/') {
        resolved = "/";
        position = 1;
    }
    bool matching = true; // once a component has no match, the rest cannot exist either
    // The bound includes size() so that a trailing slash ends in one pass with an empty component,
    // which adds nothing. Repeated slashes are kept the same way.
    while (position <= given.size()) {
        size_t slash = given.find('/', position);
        if (slash == std::string::npos) slash = given.size();
        std::string component = given.substr(position, slash - position);
        bool last = slash == given.size();
        if (!component.empty()) {
            std::string candidate = resolved + component;
            if (matching && !Exists(candidate) && component != "." && component != "..") {
                std::string match = MatchInDirectory(resolved, component);
                if (match.empty()) {
                    matching = false;
                } else {
                    candidate = resolved + match;
                }
            }
            resolved = candidate;
        }
        if (!last) resolved += '/';
        position = slash + 1;
    }
    return resolved;
}

FILE* OpenFile(const char* name, const char* mode) {
    return fopen(ResolveFileName(name).c_str(), mode);
}

bool FileExists(const char* name) {
    return Exists(ResolveFileName(name));
}

std::vector<std::string> FolderEntries(const char* folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool RemoveFile(const char* name) {
    return remove(ResolveFileName(name).c_str()) == 0;
}

std::string UserFolder(const char* variable, const char* homeFolder) {
    // A relative path in the variable is to be ignored, as if it were not set.
    const char* base = getenv(variable);
    if (base && base[0] == '/') return std::string(base) + "/mav2";
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/" + homeFolder + "/mav2";
}

namespace {

// The private folders still to be removed, in fixed room: a signal handler reads it. The program
// has one at a time (test play); a folder that finds no room is still removed by its caller.
char pendingFolders[4][4096];

// Empties the folder open as `fd` and closes it; the entries are read with getdents64, which,
// unlike readdir, asks for no memory. Folders within go the same way, to a limited depth.
void EmptyFolder(int fd, int depth) {
    alignas(8) char entries[2048];
    for (;;) {
        const long got = syscall(SYS_getdents64, fd, entries, sizeof entries);
        if (got <= 0) break;
        bool removedAny = false;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
            if (unlinkat(fd, name, 0) == 0) {
                removedAny = true;
                continue;
            }
            if ((errno != EISDIR && errno != EPERM) || depth >= 16) continue;
            const int inner = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) continue;
            EmptyFolder(inner, depth + 1);
            if (unlinkat(fd, name, AT_REMOVEDIR) == 0) removedAny = true;
        }
        // Removing entries while reading may skip some: read the folder again from its start.
        if (removedAny)
            lseek(fd, 0, SEEK_SET);
        else
            break;
    }
    close(fd);
}

void RemoveFolderTree(const char* path) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) EmptyFolder(fd, 0);
    rmdir(path);
}

} // namespace

std::string MakePrivateFolder(const char* prefix) {
    const char* tmp = getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    // mkdtemp makes the folder with mode 0700 whatever the umask.
    if (!mkdtemp(folder.data())) return "";
    for (char* pending : pendingFolders) {
        if (pending[0] || folder.size() >= sizeof pendingFolders[0]) continue;
        memcpy(pending, folder.c_str(), folder.size() + 1);
        break;
    }
    return folder;
}

void RemovePrivateFolder(const std::string& path) {
    RemoveFolderTree(path.c_str());
    for (char* pending : pendingFolders)
        if (path == pending) pending[0] = '\0';
}

void RemovePendingFolders() {
    for (char* pending : pendingFolders) {
        if (!pending[0]) continue;
        RemoveFolderTree(pending);
        pending[0] = '\0';
    }
}

std::string StateFolder() {
    return UserFolder("XDG_STATE_HOME", ".local/state");
}

bool MakeFolderPath(const char* path) {
    char partial[4096];
    const size_t length = strlen(path);
    if (length == 0 || length >= sizeof partial) return false;
    memcpy(partial, path, length + 1);
    // Each parent in turn, then the folder itself.
    for (size_t i = 1; i <= length; i++) {
        if (partial[i] != '/' && partial[i] != '\0') continue;
        const char kept = partial[i];
        partial[i] = '\0';
        const bool made = mkdir(partial, 0700) == 0 || errno == EEXIST;
        partial[i] = kept;
        if (!made) return false;
    }
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool RenameFile(const char* from, const char* to) {
    return rename(ResolveFileName(from).c_str(), ResolveFileName(to).c_str()) == 0;
}

int64_t FileModifiedTime(const char* name) {
    struct stat info;
    if (stat(ResolveFileName(name).c_str(), &info) != 0) return -1;
    return int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool SameFile(const char* a, const char* b) {
    struct stat first, second;
    // stat follows links, so a link and its target compare equal; device and inode together
    // identify a file.
    if (stat(ResolveFileName(a).c_str(), &first) != 0) return false;
    if (stat(ResolveFileName(b).c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// The file that writing to `path` reaches: through a link, the file the link leads to (when
// there is one).
std::string FollowLinks(const std::string& path) {
    // lstat looks at the link itself. A link that leads nowhere makes realpath fail, and the
    // link's own path is returned.
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string followed = real;
    free(real);
    return followed;
}

// The umask cannot be read without setting it, which another thread might see, and a signal
// handler may make a file: it is read once, before main.
mode_t ReadUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
const mode_t umaskAtStart = ReadUmask();

// The temporary files being written, for the fatal and signal paths to remove: fixed slots, so
// that a signal handler can walk them and several threads can take them without a lock.
constexpr int kPendingSlots = 16;
struct PendingSlot {
    std::atomic<int> state{0}; // 0 free, 1 being filled or emptied, 2 holds a name
    char name[kOutputPathRoom];
};
PendingSlot pending[kPendingSlots];

void AddPending(const char* name) {
    for (PendingSlot& slot : pending) {
        int expected = 0;
        if (!slot.state.compare_exchange_strong(expected, 1)) continue;
        snprintf(slot.name, sizeof slot.name, "%s", name);
        slot.state.store(2);
        return;
    }
}

// Only the thread that added a name drops it.
void DropPending(const char* name) {
    for (PendingSlot& slot : pending) {
        int expected = 2;
        if (strcmp(slot.name, name) != 0 || !slot.state.compare_exchange_strong(expected, 1))
            continue;
        slot.name[0] = '\0';
        slot.state.store(0);
        return;
    }
}

void Fail(OutputFile* file, int error) {
    if (file->error == 0) file->error = error ? error : EIO;
}

bool WriteAll(int fd, const char* bytes, size_t count, int* error) {
    while (count > 0) {
        ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            *error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        count -= size_t(written);
    }
    return true;
}

void FlushOutput(OutputFile* file) {
    if (file->buffered == 0) return;
    int error = 0;
    if (file->error == 0 && !WriteAll(file->fd, file->buffer, file->buffered, &error))
        Fail(file, error);
    file->buffered = 0;
}

// The folder part of `path` with its last separator ("" for a bare name).
size_t FolderLength(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash ? size_t(slash - path + 1) : 0;
}

// Makes the folder's new entries (a rename) reach the disk too. Some file systems cannot flush a
// folder; the file itself is safe by then.
void FlushFolderOf(const char* path) {
    char folder[kOutputPathRoom];
    size_t length = FolderLength(path);
    if (length == 0) {
        folder[0] = '.';
        length = 1;
    } else {
        memcpy(folder, path, length);
    }
    folder[length] = '\0';
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The old target also under the name `backup` (an older backup replaced); the target keeps its
// name meanwhile. A file system without hard links gets the old file moved instead.
bool MakeBackup(const char* target, const char* backup, int* error) {
    struct stat info;
    if (lstat(target, &info) != 0) return true; // nothing to keep
    char linked[kOutputPathRoom];
    snprintf(linked, sizeof linked, "%.*s.mav2-bak-%d", int(FolderLength(backup)), backup,
             int(getpid()));
    unlink(linked);
    if (link(target, linked) == 0) {
        if (rename(linked, backup) == 0) return true;
        *error = errno;
        unlink(linked);
        return false;
    }
    if (rename(target, backup) == 0) return true;
    *error = errno;
    return false;
}

} // namespace

bool BeginOutputFileExactly(OutputFile* file, const char* target, bool keepExisting,
                            bool onlyUser) {
    // A file size limit ends the write with EFBIG, not the program by SIGXFSZ.
    signal(SIGXFSZ, SIG_IGN);
    file->fd = -1;
    file->error = 0;
    file->offset = 0;
    file->buffered = 0;
    file->inPlace = false;
    file->backupFailed = false;
    file->keepExisting = keepExisting;
    file->temporary[0] = '\0';
    if (snprintf(file->target, sizeof file->target, "%s", target) >= int(sizeof file->target)) {
        Fail(file, ENAMETOOLONG);
        return false;
    }
    struct stat info;
    if (stat(file->target, &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
            file->fd = open(file->target, O_WRONLY | O_CLOEXEC);
            file->inPlace = file->fd >= 0;
            if (file->fd < 0) Fail(file, errno);
        } else {
            Fail(file, S_ISDIR(info.st_mode) ? EISDIR : ESPIPE);
        }
        return file->fd >= 0;
    }
    snprintf(file->temporary, sizeof file->temporary, "%.*s.mav2-XXXXXX",
             int(FolderLength(file->target)), file->target);
    file->fd = mkostemp(file->temporary, O_CLOEXEC);
    if (file->fd < 0) {
        Fail(file, errno);
        file->temporary[0] = '\0';
        return false;
    }
    AddPending(file->temporary);
    if (onlyUser) return true; // as mkstemp made it
    // The usual permissions rather than mkstemp's private ones.
    fchmod(file->fd, 0666 & ~umaskAtStart);
    return true;
}

bool BeginOutputFile(OutputFile* file, const char* target) {
    return BeginOutputFileExactly(file, FollowLinks(ResolveFileName(target)).c_str(), false);
}

void OutputBytes(OutputFile* file, const void* data, size_t count) {
    if (file->error != 0 || count == 0) return;
    const char* bytes = static_cast<const char*>(data);
    file->offset += int64_t(count);
    if (file->buffered + count > sizeof file->buffer) FlushOutput(file);
    if (count >= sizeof file->buffer) {
        int error = 0;
        if (!WriteAll(file->fd, bytes, count, &error)) Fail(file, error);
        return;
    }
    memcpy(file->buffer + file->buffered, bytes, count);
    file->buffered += count;
}

void OutputBytesAt(OutputFile* file, int64_t offset, const void* data, size_t count) {
    FlushOutput(file);
    if (file->error != 0) return;
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        ssize_t written = pwrite(file->fd, bytes, count, off_t(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail(file, written < 0 ? errno : ENOSPC);
            return;
        }
        bytes += written;
        offset += written;
        count -= size_t(written);
    }
}

int64_t OutputFileData(OutputFile* file, int source, int64_t start, int64_t count) {
    if (file->error != 0 || count <= 0) return 0;
    FlushOutput(file);
    int64_t done = 0;
    // Large pieces inside the system; small ones go faster through the buffer.
    if (count >= 65536 && !file->inPlace) {
        off_t in = off_t(start), out = off_t(file->offset);
        while (done < count) {
            ssize_t copied = copy_file_range(source, &in, file->fd, &out, size_t(count - done), 0);
            if (copied <= 0) break;
            done += copied;
        }
        file->offset += done;
        if (done > 0 && lseek(file->fd, off_t(file->offset), SEEK_SET) < 0) Fail(file, errno);
    }
    while (done < count && file->error == 0) {
        ssize_t got = pread(source, file->buffer,
                            size_t(std::min<int64_t>(count - done, int64_t(sizeof file->buffer))),
                            off_t(start + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        file->buffered = size_t(got);
        file->offset += got;
        done += got;
        FlushOutput(file);
    }
    return done;
}

bool FinishOutputFile(OutputFile* file, const char* backup) {
    FlushOutput(file);
    if (file->fd >= 0) {
        if (file->error == 0 && !file->inPlace && fsync(file->fd) != 0) Fail(file, errno);
        if (close(file->fd) != 0) Fail(file, errno);
        file->fd = -1;
    }
    if (file->inPlace) return file->error == 0;
    if (file->error == 0 && backup) {
        int error = 0;
        if (!MakeBackup(file->target, backup, &error)) {
            Fail(file, error);
            file->backupFailed = true;
        }
    }
    if (file->error == 0) {
        const int renamed = file->keepExisting ? renameat2(AT_FDCWD, file->temporary, AT_FDCWD,
                                                           file->target, RENAME_NOREPLACE)
                                               : rename(file->temporary, file->target);
        if (renamed != 0) Fail(file, errno);
    }
    if (file->error != 0) unlink(file->temporary);
    DropPending(file->temporary);
    if (file->error != 0) return false;
    FlushFolderOf(file->target);
    return true;
}

void AbandonOutputFile(OutputFile* file) {
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
    file->buffered = 0;
    if (file->inPlace || !file->temporary[0]) return;
    unlink(file->temporary);
    DropPending(file->temporary);
}

void RemovePendingReplacements() {
    for (PendingSlot& slot : pending) {
        int expected = 2;
        if (!slot.state.compare_exchange_strong(expected, 1)) continue;
        unlink(slot.name);
        slot.name[0] = '\0';
        slot.state.store(0);
    }
}
