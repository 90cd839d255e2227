// The directory tools behind the shell's commands.
#pragma once
#include <cstdint>
#include <cstdio>

#include "wad/wad.h"
#include "wad/wad_writer.h"

void ListMaster(FILE* out);
void ListWad(FILE* out, WadFile* wad);
void DumpEntry(FILE* out, const char* entryName);
void BuildWad(const char* fileName, bool patchWad);
// Into a writer begun (BeginWadOutput) and finished by the caller.
void SaveEntryAsWad(WadWriter* out, const char* entryName);
void ExtractEntry(WadWriter* out, const char* entryName);
void InsertRawFile(WadWriter* out, FILE* raw, const char* entryName);
