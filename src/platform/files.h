// File access for the whole program: names are matched ignoring case, one path component at a time.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The path to use for `name`: the name itself when it exists, otherwise each component that does
// not exist as written is replaced by the entry of its directory that matches it ignoring case.
// Components with no match are kept as written (so new files get the name the user gave).
std::string ResolveFileName(const char* name);

// fopen on the resolved name. Modes as for fopen; there is no line-end translation on this system.
FILE* OpenFile(const char* name, const char* mode);
bool FileExists(const char* name);
// The names in a folder (not "." and ".."), sorted; empty when it cannot be read.
std::vector<std::string> FolderEntries(const char* folder);
bool RemoveFile(const char* name);

// The program's own folder of one kind in the user's home, as the XDG base directories name it:
// `$variable/mav2` when the variable holds an absolute path, else `$HOME/homeFolder/mav2`
// (configuration: XDG_CONFIG_HOME and ".config"; state: StateFolder below); empty when neither
// is known. Not created.
std::string UserFolder(const char* variable, const char* homeFolder);

// Files the program makes for itself, under exact names (no case matching). A new folder that
// only this user can enter (mode 0700) in $TMPDIR, else /tmp, named `prefix` and six random
// characters; empty (errno set) when it cannot be made. Until RemovePrivateFolder, the folder and
// whatever is put in it (by another program, say) go when the program ends in any way it can
// notice (RemovePendingFolders).
std::string MakePrivateFolder(const char* prefix);
// Removes the folder with everything in it (links are removed, not followed).
void RemovePrivateFolder(const std::string& path);
// Removes the private folders not removed yet. System calls only, for signal handlers.
void RemovePendingFolders();

// The folder for what the program keeps of its own between runs (recovery files, autosaves):
// $XDG_STATE_HOME/mav2, else $HOME/.local/state/mav2. Empty when neither variable holds an
// absolute path. The folder itself may not exist yet (MakeFolderPath).
std::string StateFolder();
// Makes the folder and any missing parent (new ones with mode 0700); true when it is there.
// System calls and a fixed buffer only, so that a signal handler may call it.
bool MakeFolderPath(const char* path);
bool RenameFile(const char* from, const char* to);
// When the file was last changed, in nanoseconds since 1970; -1 when it does not exist.
int64_t FileModifiedTime(const char* name);
// True when both names lead to the same existing file (hard links and other spellings included).
bool SameFile(const char* a, const char* b);

// Writing a file that replaces another only when complete: the data goes to a temporary file in
// the target's folder, which is flushed to the disk, renamed over the target and the folder
// flushed in turn, so that after a crash or a power cut at any moment the target is either the old
// file or the new one, whole. If the program ends before that (a fatal error, a stop signal),
// RemovePendingReplacements deletes the temporary file.
// A target that is a device (such as /dev/null) is written in place, and one that is a link is
// followed: neither is ever replaced by a regular file.
// No memory is asked for once begun and no stdio is used: a signal handler may write one (with
// BeginOutputFileExactly), and several threads may each write their own.
constexpr size_t kOutputPathRoom = 4200;    // a folder of PATH_MAX and a file's name
constexpr size_t kOutputBufferSize = 65536; // many small writes go out as few system calls
struct OutputFile {
    int fd = -1;
    int error = 0;             // the errno of the first failure; later writes then do nothing
    int64_t offset = 0;        // where the next byte goes
    bool inPlace = false;      // a device written directly: nothing to rename
    bool keepExisting = false; // the target must not exist: the rename never replaces a file
    bool backupFailed = false; // FinishOutputFile could not make the backup
    size_t buffered = 0;
    char target[kOutputPathRoom] = {};    // resolved name of the file being replaced
    char temporary[kOutputPathRoom] = {}; // where the data is written meanwhile
    char buffer[kOutputBufferSize];
};
// Resolves the name (ResolveFileName) and follows links. False (the reason in `error`) when the
// temporary file cannot be made, or when the target is a folder (EISDIR), a pipe or a socket
// (ESPIPE: a WAD's header is written last, at its start).
bool BeginOutputFile(OutputFile* file, const char* target);
// The target as written, no name matching and no link followed. Safe in a signal handler.
// `onlyUser`: a file only this user can read (mode 0600) rather than the usual permissions.
bool BeginOutputFileExactly(OutputFile* file, const char* target, bool keepExisting,
                            bool onlyUser = false);
void OutputBytes(OutputFile* file, const void* data, size_t count);
// Overwrites bytes written before (a header whose numbers are known only at the end).
void OutputBytesAt(OutputFile* file, int64_t offset, const void* data, size_t count);
// Appends `count` bytes of the open file `source` from `start` (inside the system where it can);
// returns how many it copied, fewer when the source ends or cannot be read. The source's own
// position is not moved.
int64_t OutputFileData(OutputFile* file, int source, int64_t start, int64_t count);
// Flushes, closes and renames, then flushes the folder. With `backup`, the old target (if any) is
// given that name as well first (replacing an older backup), so that the target's name always
// leads to the old file or the new one. False (temporary removed, target untouched, the reason in
// `error`, `backupFailed` set when it was the backup) on any failure.
bool FinishOutputFile(OutputFile* file, const char* backup = nullptr);
// Closes and removes the temporary file; the target stays as it was.
void AbandonOutputFile(OutputFile* file);
void RemovePendingReplacements();
