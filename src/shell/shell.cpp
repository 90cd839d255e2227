// The command shell: reads a line, upper-cases it, splits it into words and runs the command.
#include "shell/shell.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/fatal.h"
#include "base/memory.h"
#include "base/settings.h"
#include "platform/console.h"
#include "platform/files.h"
#include "wad/tools.h"
#include "wad/wad.h"
#include "wad/wad_writer.h"

namespace {

// The bound comes from the 120-byte buffer in CommandShell: 119 characters can hold at most 60
// one-letter words with 59 single spaces between them. Enlarging that buffer means raising this
// number too, since SplitWords silently drops words beyond it.
constexpr int maxWords = 60; // a 119-character line has at most 60 words

// The words are pointers into the line buffer of CommandShell, not copies, so they hold only until
// the next line is read. Slots from `count` on are never set; reading through Arg avoids them.
struct Words {
    int count;
    char* word[maxWords];
};

// The word at `index`, or null when the line has fewer words.
const char* Arg(const Words& words, int index) {
    // Word 0 is the command itself, so arguments start at index 1. Only the upper bound is tested,
    // so an index must not be negative.
    return index < words.count ? words.word[index] : nullptr;
}

// The limit of 8 characters is also what lets InsertCommand build its file name in a small fixed
// buffer.
bool IsInvalidEntryName(const char* name) {
    return strlen(name) > 8 || strchr(name, '.');
}

// Output files are written aside and take the old file's place only when complete, so a
// command that fails on the way (an entry that cannot be read) leaves the old file as it was.
void OpenOutput(WadWriter* out, const char* fileName) {
    // FatalError does not return, so callers use the writer without a check of their own.
    if (!BeginWadOutput(out, fileName)) FatalError("error opening output file \"%s\"", fileName);
}

// Output that is lost is an error, not a quiet success.
void CloseOutput(WadWriter* out) {
    if (!FinishWadOutput(out)) FatalError("error writing to file");
}

// An output file that is an open WAD is refused: the program still reads from it.
bool OutputIsOpenWad(const char* fileName) {
    if (!FindOpenWad(fileName)) return false;
    printf("[File \"%s\" is opened and cannot be overwritten.]\n", fileName);
    return true;
}

// LIST, MASTER and DUMP into a file: banner, the listing, the closing line; formatted in memory,
// then written as any output file is.
template <typename Write> void ListingToFile(const char* fileName, Write write) {
    // The callback receives only a stream, so the same listing functions serve the console and a
    // file. It runs before this function returns, which keeps pointers captured by the callers'
    // lambdas valid.
    WadWriter out;
    OpenOutput(&out, fileName);
    char* text = nullptr;
    size_t size = 0;
    FILE* listing = open_memstream(&text, &size);
    if (!listing) FatalError("error writing to file");
    PrintBanner(listing);
    write(listing);
    fprintf(listing, "\nEnd of file.\n");
    // The memory stream must be closed before `text` and `size` are used: they are brought up to
    // date only by a flush or a close. The buffer then belongs to this function, which frees it
    // after writing.
    const bool complete = fclose(listing) == 0;
    WadWrite(&out, text, size);
    free(text);
    // A failed close means the text may be cut short. The error has to be noted on the writer
    // before CloseOutput, which is where the outcome is checked.
    if (!complete) NoteWadWriteError(&out, ENOMEM);
    CloseOutput(&out);
}

// This text is separate from the `commands` table, so a new command needs an entry in both.
void HelpCommand(const Words&) {
    static const char* const lines[] = {
        "?                                 -- to display this text",
        "B[uild] <WadFile>                 -- to build a new main WAD file",
        "C[reate] [Level]                  -- to create and edit a new (empty) level",
        "D[ump] <DirEntry> [outfile]       -- to dump a directory entry in hex",
        "E[dit] [Level]                    -- to edit a game level saving results to",
        "                                          a patch wad file",
        "G[roup] <WadFile>                 -- to group all patch wads in a file",
        "I[nsert] <RawFile> <DirEntry>     -- to insert a raw file in a patch wad file",
        "L[ist] <WadFile> [outfile]        -- to list the directory of a wadfile",
        "M[aster] [outfile]                -- to list the master directory",
        "Q[uit]                            -- to quit",
        "R[ead] <WadFile>                  -- to read a new wad patch file",
        "S[ave] <DirEntry> <WadFile>       -- to save one object to a separate file",
        "V[iew] [SpriteName]               -- to display the sprites",
        "W[ads]                            -- to display the open wads",
        "X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file",
    };
    for (const char* line : lines)
        printf("%s\n", line);
}

// Position in the list decides the label: the head is shown as the main WAD and the rest as
// patches.
void WadsCommand(const Words&) {
    if (!wadList) return;
    printf("%-20s  IWAD  (Main wad file)\n", wadList->fileName);
    for (WadFile* wad = wadList->next; wad; wad = wad->next) {
        // A WAD without entries has no first name to read, so an empty text stands in. The %.8s
        // below stops after 8 characters, so a name that fills all 8 needs no terminator.
        const char* first = wad->entryCount > 0 ? wad->directory[0].name : "";
        printf("%-20s  PWAD  (Patch wad file for %.8s)\n", wad->fileName, first);
    }
}

void EditOrCreate(const Words& words, bool create) {
    int16_t levelNumber = 0;
    if (const char* word = Arg(words, 1)) {
        long number = atol(word);
        // The range is tested on the long, before narrowing: 65537 would become level 1 as an
        // int16_t. Text without a leading number gives 0 and is refused, so level 0 reaches the
        // editor only when no word was typed.
        if (number < 1 || number > 32) {
            printf("[Invalid game level number (%s).]\n", word);
            printf("[Use level numbers from 1 to 32.]\n");
            return;
        }
        levelNumber = int16_t(number);
    }
    EditLevelCommand(levelNumber, create);
}

void EditCommand(const Words& words) {
    EditOrCreate(words, false);
}
void CreateCommand(const Words& words) {
    EditOrCreate(words, true);
}

// The output WAD name for BUILD and GROUP, or null after the shell's complaint.
const char* BuildTarget(const Words& words) {
    const char* fileName = Arg(words, 1);
    if (!fileName) {
        printf("[Wad file name argument missing.]\n");
        return nullptr;
    }
    return OutputIsOpenWad(fileName) ? nullptr : fileName;
}

// BUILD and GROUP share the target checks and BuildWad; the flag is what tells them apart.
void BuildCommand(const Words& words) {
    if (const char* fileName = BuildTarget(words)) BuildWad(fileName, false);
}

void GroupCommand(const Words& words) {
    // The WAD count is tested before the file name, so with a single WAD open the user sees this
    // message even if the name is missing too.
    if (!wadList || !wadList->next) {
        printf("[You need at least two open wad files if you want to group them.]\n");
        return;
    }
    if (const char* fileName = BuildTarget(words)) BuildWad(fileName, true);
}

void ListCommand(const Words& words) {
    const char* wadName = Arg(words, 1);
    if (!wadName) {
        printf("[Wad file name argument missing.]\n");
        return;
    }
    WadFile* wad = FindOpenWad(wadName);
    if (!wad) {
        printf("[Wad file \"%s\" is not open.]\n", wadName);
        return;
    }
    const char* outName = Arg(words, 2);
    if (!outName) {
        ListWad(stdout, wad);
        return;
    }
    // The refusal has to come before ListingToFile, which opens the output straight away.
    if (OutputIsOpenWad(outName)) return;
    printf("Outputting directory of \"%s\" to \"%s\".\n", wad->fileName, outName);
    ListingToFile(outName, [wad](FILE* out) { ListWad(out, wad); });
}

void MasterCommand(const Words& words) {
    const char* outName = Arg(words, 1);
    if (!outName) {
        ListMaster(stdout);
        return;
    }
    if (OutputIsOpenWad(outName)) return;
    printf("Outputting master directory to \"%s\".\n", outName);
    ListingToFile(outName, [](FILE* out) { ListMaster(out); });
}

void ReadCommand(const Words& words) {
    const char* wadName = Arg(words, 1);
    if (!wadName) {
        printf("[Wad file name argument missing.]\n");
        return;
    }
    // Loading comes before dropping, the same order StartUp uses for the patch WADs of the
    // settings.
    LoadPatchWad(wadName);
    DropUnusedWads();
}

void DumpCommand(const Words& words) {
    const char* entryName = Arg(words, 1);
    if (!entryName) {
        printf("[Object name argument missing.]\n");
        return;
    }
    const char* outName = Arg(words, 2);
    if (!outName) {
        DumpEntry(stdout, entryName);
        return;
    }
    if (OutputIsOpenWad(outName)) return;
    printf("Outputting directory entry data to \"%s\".\n", outName);
    ListingToFile(outName, [entryName](FILE* out) { DumpEntry(out, entryName); });
}

void ViewCommand(const Words& words) {
    ViewSpritesCommand(Arg(words, 1));
}

// The entry name of SAVE and XTRACT, or null after the shell's complaint.
const char* EntryArgument(const Words& words, int index) {
    // INSERT uses this as well, with index 2, because its raw file name comes first.
    const char* entryName = Arg(words, index);
    if (!entryName) {
        printf("[Object name argument missing.]\n");
        return nullptr;
    }
    if (IsInvalidEntryName(entryName)) {
        printf("[Invalid object name.]\n");
        return nullptr;
    }
    return entryName;
}

void SaveCommand(const Words& words) {
    const char* entryName = EntryArgument(words, 1);
    if (!entryName) return;
    const char* wadName = Arg(words, 2);
    if (!wadName) {
        printf("[Wad file name argument missing.]\n");
        return;
    }
    if (FindOpenWad(wadName)) {
        printf("[This Wad file is already in use.  You may not overwrite it.]\n");
        return;
    }
    printf("Saving directory entry data to \"%s\".\n", wadName);
    WadWriter out;
    OpenOutput(&out, wadName);
    SaveEntryAsWad(&out, entryName);
    CloseOutput(&out);
}

// The output name is derived from the entry, not typed: entry MAP01 goes into MAP01.WAD. The raw
// file is opened before the output name is checked, so each refusal after that point must close
// it.
void InsertCommand(const Words& words) {
    const char* rawName = Arg(words, 1);
    if (!rawName) {
        printf("[Raw file name argument missing.]\n");
        return;
    }
    const char* entryName = EntryArgument(words, 2);
    if (!entryName) return;
    FILE* raw = OpenFile(rawName, "rb");
    if (!raw) FatalError("error opening input file \"%s\"", rawName);
    // The longest case fits: 8 characters of entry name, 4 for ".WAD" and the terminator make 13
    // bytes.
    char outName[16];
    snprintf(outName, sizeof outName, "%s.WAD", entryName);
    if (FindOpenWad(outName)) {
        printf("[This Wad file is already in use (%s).  You may not overwrite it.]\n", outName);
        fclose(raw);
        return;
    }
    // Under any spelling: writing the patch WAD would destroy the raw file before it is read.
    if (strcasecmp(rawName, outName) == 0 || SameFile(rawName, outName)) {
        printf("[The raw file is the patch wad to be made (%s).  You may not overwrite it.]\n",
               outName);
        fclose(raw);
        return;
    }
    printf("Including new object %s in \"%s\".\n", entryName, outName);
    WadWriter out;
    OpenOutput(&out, outName);
    InsertRawFile(&out, raw, entryName);
    CloseOutput(&out);
    fclose(raw);
}

void ExtractCommand(const Words& words) {
    const char* entryName = EntryArgument(words, 1);
    if (!entryName) return;
    const char* rawName = Arg(words, 2);
    if (!rawName) {
        printf("[Raw file name argument missing.]\n");
        return;
    }
    if (FindOpenWad(rawName)) {
        printf("[You may not overwrite an opened Wad file with raw data.]\n");
        return;
    }
    printf("Saving directory entry data to \"%s\".\n", rawName);
    // The WadWriter serves for raw data too, which gives XTRACT the same replacement on completion
    // as SAVE.
    WadWriter out;
    OpenOutput(&out, rawName);
    ExtractEntry(&out, entryName);
    CloseOutput(&out);
}

// Names and abbreviations must be in capitals, since the typed line is upper-cased before the
// comparison. A null `run` tells CommandShell to leave its loop.
struct ShellCommand {
    const char* name;
    const char* abbreviation; // may be null
    void (*run)(const Words& words);
};

// In the order in which a command word is compared. QUIT is handled by the loop itself.
const ShellCommand commands[] = {
    {"?", nullptr, HelpCommand},     {"WADS", "W", WadsCommand},
    {"QUIT", "Q", nullptr},          {"EDIT", "E", EditCommand},
    {"CREATE", "C", CreateCommand},  {"BUILD", "B", BuildCommand},
    {"GROUP", "G", GroupCommand},    {"LIST", "L", ListCommand},
    {"MASTER", "M", MasterCommand},  {"READ", "R", ReadCommand},
    {"DUMP", "D", DumpCommand},      {"VIEW", "V", ViewCommand},
    {"SAVE", "S", SaveCommand},      {"INSERT", "I", InsertCommand},
    {"XTRACT", "X", ExtractCommand}, {"EXTRACT", "X", ExtractCommand},
};

// Only a full name or the exact abbreviation matches: E and EDIT are found, ED is not. The first
// matching row wins, so X stops at XTRACT, which runs the same function as EXTRACT. The result
// points into the static table.
const ShellCommand* FindCommand(const char* word) {
    for (const ShellCommand& command : commands) {
        if (strcmp(word, command.name) == 0) return &command;
        if (command.abbreviation && strcmp(word, command.abbreviation) == 0) return &command;
    }
    return nullptr;
}

// Splits in place by overwriting spaces with terminators. "E  12" becomes "E", two zero bytes and
// "12", giving a count of 2. Only the space separates words; a tab stays part of its word.
void SplitWords(char* line, Words* words) {
    words->count = 0;
    for (char* c = line; *c;) {
        while (*c == ' ')
            *c++ = '\0';
        // Trailing spaces end here, so they do not add an empty word. A line that is blank
        // throughout leaves the count at 0.
        if (!*c) break;
        // The space that ends this word is still in place now; the next round of the outer loop
        // turns it into the terminator.
        if (words->count < maxWords) words->word[words->count++] = c;
        while (*c && *c != ' ')
            c++;
    }
}

} // namespace

// Each round reads a line, upper-cases it, splits it, looks up word 0 and passes all the words to
// the command found. Bad input prints a message and prompts again, while a FatalError inside a
// command ends the program. Returning hands control back to StartUp for the shut-down.
void CommandShell() {
    char line[120];
    for (;;) {
        printf("\n[? for help]> ");
        bool got = ReadConsoleLine(line, sizeof line);
        printf("\n");
        // The end of the input is taken as QUIT: nothing more can come, and waiting would hang.
        if (!got) strcpy(line, "QUIT");
        // The whole line is changed, arguments included, so "read my.wad" asks for MY.WAD. The
        // cast is needed because toupper is undefined for negative values, which a plain char
        // above 127 can give.
        for (char* c = line; *c; c++)
            *c = char(toupper(static_cast<unsigned char>(*c)));
        Words words;
        SplitWords(line, &words);
        // This test must precede the lookup, because word[0] is unset when the count is 0.
        if (words.count == 0) {
            printf("[Please enter a command or ? for help.]\n");
            continue;
        }
        const ShellCommand* command = FindCommand(words.word[0]);
        if (!command) {
            printf("[Unknown command \"%s\"!]\n", words.word[0]);
            continue;
        }
        // QUIT is the row without a function, so this test must come before the call below. The
        // end of input arrives here too, through the line replaced above.
        if (!command->run) {
            printf("Goodbye...\n");
            return;
        }
        command->run(words);
    }
}
