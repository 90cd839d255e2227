// The directory tools: listings, the hex dump, building WADs, and moving single entries.
#include "wad/tools.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/fatal.h"
#include "base/memory.h"
#include "platform/console.h"
#include "platform/files.h"
#include "wad/wad_writer.h"

namespace {

// Screen paging of a listing: after each line the counter moves on, and at 22 the user is asked
// whether to go on.
struct Pager {
    bool active; // only listings on standard output are paged
    int lineCount;
};

// Counts one listed line; at a page's end shows the prompt, waits for a key, wipes the prompt
// and returns the key (0 when no prompt was due).
int PageLine(Pager& pager, const char* prompt, int promptWidth) {
    if (!pager.active) return 0;
    if (pager.lineCount < 22) {
        pager.lineCount++;
        return 0;
    }
    // The first page starts above 0 to allow for the heading, later ones at 0: ListMaster starts
    // at 3 and asks after its 20th entry, then after each 23 more.
    pager.lineCount = 0;
    fputs(prompt, stdout);
    int key = ReadConsoleKey();
    printf("\r%*s\r", promptWidth, "");
    return key;
}

bool ListingAborted(Pager& pager) {
    static const char prompt[] = "[Q to abort, any other key to continue]";
    int key = PageLine(pager, prompt, int(sizeof prompt - 1));
    return key == 'Q' || key == 'q';
}

MasterEntry* FindEntryIgnoringCase(MasterEntry* start, const char* name) {
    for (MasterEntry* entry = start; entry; entry = entry->next) {
        // Directory names fill up to eight bytes and may lack a terminator, so the comparison
        // stops there. A longer name given by the user matches on its first eight characters.
        if (strncasecmp(entry->entry.name, name, 8) == 0) return entry;
    }
    return nullptr;
}

MasterEntry* FindOrComplain(const char* name) {
    MasterEntry* entry = FindEntryIgnoringCase(masterDirectory, name);
    if (!entry) printf("[Entry not in master directory]\n");
    return entry;
}

// One entry's data; a source that cannot be read all is fatal, as for any copied block.
void CopyEntryData(WadWriter* out, const MasterEntry* entry) {
    if (!WadCopy(out, entry->wad, entry->entry.start, entry->entry.size))
        FatalError("error reading from file");
}

// A one-entry patch WAD: its directory first, the data right after it.
void StartOneEntryWad(WadWriter* out, int32_t size, const char name[8]) {
    WadDirEntry entry;
    // The 12 bytes of the WAD header plus the 16 of the single directory entry.
    entry.start = 28;
    entry.size = size;
    memcpy(entry.name, name, 8);
    StartWadWithDirectory(out, "PWAD", &entry, 1);
}

// Finished and Skipped both let DumpEntry go on to the next entry of the same name; only Aborted
// ends the whole dump.
enum class DumpEnd { Finished, Skipped, Aborted };

DumpEnd DumpOneEntry(FILE* out, const MasterEntry* entry, Pager& pager) {
    int32_t size = entry->entry.size;
    fprintf(out, "Contents of entry %.8s (size = %ld bytes):\n", entry->entry.name, long(size));
    // One seek is enough, because the reads below follow each other without a gap.
    WadSeek(entry->wad, entry->entry.start);
    // An empty entry prints only its heading, so the percentage below never divides by zero.
    for (int32_t shown = 0; shown < size;) {
        unsigned char bytes[16];
        int32_t count = std::min<int32_t>(16, size - shown);
        WadRead(entry->wad, bytes, count);
        // Only the low 16 bits are shown, so the offsets start again at 0000 after 64K.
        fprintf(out, "%04X: ", unsigned(shown & 0xFFFF));
        for (int32_t i = 0; i < count; i++)
            fprintf(out, " %02X", bytes[i]);
        fputs("   ", out);
        for (int32_t i = 0; i < count; i++)
            fputc(bytes[i] < 32 ? ' ' : bytes[i], out);
        fputc('\n', out);
        shown += count;
        char prompt[80];
        // 64 bits are needed because shown * 100 leaves the 32-bit range beyond about 21 million
        // bytes.
        snprintf(prompt, sizeof prompt,
                 "[%d%% - Q to abort, S to skip this entry, any other key to continue]",
                 int(int64_t(shown) * 100 / size));
        // 68 is the prompt's length at its longest, with 100%, so the wipe covers shorter ones
        // too.
        int key = PageLine(pager, prompt, 68);
        if (key == 'Q' || key == 'q') return DumpEnd::Aborted;
        if (key == 'S' || key == 's') return DumpEnd::Skipped;
    }
    return DumpEnd::Finished;
}

} // namespace

void ListMaster(FILE* out) {
    fprintf(out, "The Master Directory\n");
    fprintf(out, "====================\n\n");
    fprintf(out, "NAME____  FILE________________  SIZE__  START____\n");
    Pager pager{out == stdout, 3};
    for (MasterEntry* entry = masterDirectory; entry; entry = entry->next) {
        fprintf(out, "%-8.8s  %-20s  %6ld  x%08lx\n", entry->entry.name, entry->wad->fileName,
                long(entry->entry.size), (unsigned long)uint32_t(entry->entry.start));
        if (ListingAborted(pager)) return;
    }
}

void ListWad(FILE* out, WadFile* wad) {
    fprintf(out, "WAD File Directory\n");
    fprintf(out, "==================\n\n");
    fprintf(out, "Wad File: %s\n\n", wad->fileName);
    fprintf(out, "NAME____  SIZE__  START____  END______\n");
    Pager pager{out == stdout, 5};
    for (int32_t i = 0; i < wad->entryCount; i++) {
        const WadDirEntry& entry = wad->directory[i];
        // The address of the last byte, not the one after it: start 12 and size 100 end at 111,
        // printed as x0000006f. Unsigned arithmetic lets an empty entry at 0 wrap to xffffffff.
        uint32_t end = uint32_t(entry.start) + uint32_t(entry.size) - 1u;
        fprintf(out, "%-8.8s  %6ld  x%08lx  x%08lx\n", entry.name, long(entry.size),
                (unsigned long)uint32_t(entry.start), (unsigned long)end);
        if (ListingAborted(pager)) return;
    }
}

void DumpEntry(FILE* out, const char* entryName) {
    // One pager serves all the entries found, so the line count carries over from one dump to the
    // next.
    Pager pager{out == stdout, 5};
    bool found = false;
    // Several entries may have the same name; the search goes on after each hit until the list
    // ends.
    for (MasterEntry* entry = FindEntryIgnoringCase(masterDirectory, entryName); entry;
         entry = FindEntryIgnoringCase(entry->next, entryName)) {
        found = true;
        if (DumpOneEntry(out, entry, pager) == DumpEnd::Aborted) return;
    }
    if (!found) printf("[Entry not in master directory]\n");
}

void BuildWad(const char* fileName, bool patchWad) {
    if (patchWad) {
        printf("Building a compound Patch Wad file \"%s\".\n", fileName);
    } else {
        printf("Building a new Main Wad file \"%s\" (size approx 10000K)\n", fileName);
    }
    WadWriter out;
    if (!BeginWadOutput(&out, fileName)) FatalError("unable to open file \"%s\"", fileName);
    StartWad(&out, patchWad ? "PWAD" : "IWAD");
    // A patch WAD leaves out the entries that come from wadList itself. Both loops below must use
    // this same choice, or the directory would not match the data.
    auto chosen = [patchWad](const MasterEntry* entry) {
        return !patchWad || entry->wad != wadList;
    };
    uint32_t offset = 12;
    for (MasterEntry* entry = masterDirectory; entry; entry = entry->next) {
        if (!chosen(entry)) continue;
        offset += uint32_t(entry->entry.size);
        CopyEntryData(&out, entry);
        printf("Size: %dK\r", int(offset / 1024));
    }
    // Starts over after the header and repeats the first loop's order to find where each block
    // went: sizes 100 and 50 give starts 12 and 112.
    offset = 12;
    std::vector<WadDirEntry> directory;
    for (MasterEntry* entry = masterDirectory; entry; entry = entry->next) {
        if (!chosen(entry)) continue;
        if (directory.size() % 100 == 0)
            printf("Outputting directory %04d...\r", int(directory.size()));
        WadDirEntry written = entry->entry;
        // A start of 0 is kept as it is, but the offset still moves on by the size, because the
        // first loop copied that entry's data too.
        written.start = entry->entry.start == 0 ? 0 : int32_t(offset);
        directory.push_back(written);
        offset += uint32_t(entry->entry.size);
    }
    EndWad(&out, directory.data(), int32_t(directory.size()));
    printf("                            \r");
    if (!FinishWadOutput(&out)) FatalError("error writing to file");
}

// Writes the name as the directory spells it, not as the user typed it. Nothing is written to
// `out` when the entry is not found.
void SaveEntryAsWad(WadWriter* out, const char* entryName) {
    MasterEntry* entry = FindOrComplain(entryName);
    if (!entry) return;
    StartOneEntryWad(out, entry->entry.size, entry->entry.name);
    CopyEntryData(out, entry);
}

// Writes the bare data with no WAD header or directory, the counterpart of InsertRawFile.
void ExtractEntry(WadWriter* out, const char* entryName) {
    MasterEntry* entry = FindOrComplain(entryName);
    if (!entry) return;
    CopyEntryData(out, entry);
}

void InsertRawFile(WadWriter* out, FILE* raw, const char* entryName) {
    // Short names are padded with zeros and long ones cut at eight bytes, with no terminator then.
    char name[8] = {};
    memcpy(name, entryName, std::min<size_t>(strlen(entryName), 8));
    // The size has to be known first, because the directory that holds it is written before the
    // data.
    if (fseek(raw, 0, SEEK_END) != 0) FatalError("error reading from raw file");
    long size = ftell(raw);
    // A size that does not fit the directory's 32-bit field cannot be stored either.
    if (size < 0 || size > INT32_MAX) FatalError("error reading from raw file");
    if (fseek(raw, 0, SEEK_SET) != 0) FatalError("error reading from raw file");
    StartOneEntryWad(out, int32_t(size), name);
    // A short copy is blamed on the raw file only if the writer has no error of its own; a write
    // error is not reported here.
    if (OutputFileData(&out->file, fileno(raw), 0, size) != size && WadWriteError(out) == 0)
        FatalError("error reading from file");
}
