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
// (configuration: XDG_CONFIG_HOME and ".config"); empty when neither is known. Not created.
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
// A new file for writing that only this user can read (mode 0600): never an existing file or a
// link. Null (errno set) when it cannot be created.
FILE* CreatePrivateFile(const std::string& path);

// The folder for what the program keeps of its own between runs (recovery files, autosaves):
// $XDG_STATE_HOME/mav2, else $HOME/.local/state/mav2. Empty when neither variable holds an
// absolute path. The folder itself may not exist yet (MakeFolderPath).
std::string StateFolder();
// Makes the folder and any missing parent (new ones with mode 0700); true when it is there.
// System calls and a fixed buffer only, so that a signal handler may call it.
bool MakeFolderPath(const char* path);
bool RenameFile(const char* from, const char* to);
// True when both names lead to the same existing file (hard links and other spellings included).
bool SameFile(const char* a, const char* b);

// Copies up to `count` bytes from the source stream's position to the destination stream's
// position inside the system, without passing them through the program, and leaves both streams
// after the copied bytes. Returns how many bytes it copied: fewer (even 0, streams unmoved) when
// the system cannot copy between these files or the source ends; the caller copies the rest.
uint64_t CopyStreamData(FILE* destination, FILE* source, uint64_t count);

// Writing a file that replaces another only when complete: the data goes to a temporary file in
// the target's directory, which is renamed over the target by FinishReplacement. If the program
// ends before that (a fatal error), RemovePendingReplacements deletes the temporary file, so the
// old target stays intact.
// A target that is a device (such as /dev/null) is written in place, and one that is a link is
// followed: neither is ever replaced by a regular file.
struct Replacement {
    FILE* stream;
    std::string target;    // resolved name of the file being replaced
    std::string temporary; // where the data is written meanwhile
    bool inPlace = false;  // a device written directly: nothing to rename
};
// Null stream when the temporary file cannot be created, or when the target is a folder (errno
// EISDIR), a pipe or a socket (ESPIPE: the file's directory is written last, at its start).
Replacement BeginReplacement(const char* target);
// Closes the stream and renames; false (temporary removed, target untouched) on any write error.
bool FinishReplacement(Replacement& replacement);
// Closes the stream and removes the temporary file; the target stays as it was.
void AbandonReplacement(Replacement& replacement);
void RemovePendingReplacements();
