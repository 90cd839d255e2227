// File access with names matched ignoring case per path component, and safe replacement of files.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` that equals `component` ignoring case; the first in sorted order when
// several do, so the choice does not depend on the directory's order.
std::string MatchInDirectory(const std::string& directory, const std::string& component) {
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

std::vector<std::string> pendingTemporaries;

} // namespace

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

FILE* CreatePrivateFile(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return stream;
}

std::string StateFolder() {
    // Relative paths in these variables are to be ignored.
    const char* state = getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/mav2";
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/mav2";
    return "";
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

bool SameFile(const char* a, const char* b) {
    struct stat first, second;
    if (stat(ResolveFileName(a).c_str(), &first) != 0) return false;
    if (stat(ResolveFileName(b).c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

uint64_t CopyStreamData(FILE* destination, FILE* source, uint64_t count) {
    // Small pieces go faster through the streams' buffers than through extra system calls.
    if (count < 65536) return 0;
    int in = fileno(source), out = fileno(destination);
    struct stat inInfo, outInfo;
    if (in < 0 || out < 0 || fstat(in, &inInfo) != 0 || fstat(out, &outInfo) != 0 ||
        !S_ISREG(inInfo.st_mode) || !S_ISREG(outInfo.st_mode))
        return 0;
    if (fflush(destination) != 0) return 0;
    off_t inPosition = ftello(source), outPosition = ftello(destination);
    if (inPosition < 0 || outPosition < 0) return 0;
    uint64_t done = 0;
    while (done < count) {
        ssize_t copied =
            copy_file_range(in, &inPosition, out, &outPosition, size_t(count - done), 0);
        if (copied <= 0) break;
        done += uint64_t(copied);
    }
    if (done > 0) {
        fseeko(source, inPosition, SEEK_SET);
        fseeko(destination, outPosition, SEEK_SET);
    }
    return done;
}

namespace {

// The file that writing to `path` reaches: through a link, the file the link leads to (when
// there is one).
std::string FollowLinks(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string followed = real;
    free(real);
    return followed;
}

} // namespace

Replacement BeginReplacement(const char* target) {
    Replacement replacement{nullptr, FollowLinks(ResolveFileName(target)), ""};
    struct stat info;
    if (stat(replacement.target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
            replacement.stream = fopen(replacement.target.c_str(), "wb");
            replacement.inPlace = replacement.stream != nullptr;
        } else {
            errno = S_ISDIR(info.st_mode) ? EISDIR : ESPIPE;
        }
        return replacement;
    }
    size_t slash = replacement.target.rfind('/');
    std::string directory =
        slash == std::string::npos ? std::string() : replacement.target.substr(0, slash + 1);
    std::string pattern = directory + ".mav2-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = mkstemp(buffer.data());
    if (fd < 0) return replacement;
    replacement.stream = fdopen(fd, "wb");
    if (!replacement.stream) {
        close(fd);
        unlink(buffer.data());
        return replacement;
    }
    replacement.temporary = buffer.data();
    // Give the new file the usual permissions rather than mkstemp's private ones.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    pendingTemporaries.push_back(replacement.temporary);
    return replacement;
}

bool FinishReplacement(Replacement& replacement) {
    bool ok = replacement.stream && fflush(replacement.stream) == 0 && !ferror(replacement.stream);
    if (replacement.stream && fclose(replacement.stream) != 0) ok = false;
    replacement.stream = nullptr;
    if (replacement.inPlace) return ok;
    if (ok) ok = rename(replacement.temporary.c_str(), replacement.target.c_str()) == 0;
    if (!ok) unlink(replacement.temporary.c_str());
    std::erase(pendingTemporaries, replacement.temporary);
    return ok;
}

void AbandonReplacement(Replacement& replacement) {
    if (replacement.stream) fclose(replacement.stream);
    replacement.stream = nullptr;
    if (replacement.inPlace) return;
    unlink(replacement.temporary.c_str());
    std::erase(pendingTemporaries, replacement.temporary);
}

void RemovePendingReplacements() {
    for (const std::string& name : pendingTemporaries)
        unlink(name.c_str());
    pendingTemporaries.clear();
}
