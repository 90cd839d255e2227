// The directory tools behind the shell's commands, and the block transfers the savers share.
#pragma once
#include <cstdint>
#include <cstdio>

#include "wad/wad.h"

void ListMaster(FILE* out);
void ListWad(FILE* out, WadFile* wad);
void DumpEntry(FILE* out, const char* entryName);
void BuildWad(const char* fileName, bool patchWad);
void SaveEntryAsWad(FILE* out, const char* entryName);
void ExtractEntry(FILE* out, const char* entryName);
void InsertRawFile(FILE* out, FILE* raw, const char* entryName);
void WriteBlock(FILE* out, const void* data, uint32_t count);
void CopyBlock(FILE* destination, FILE* source, uint32_t count);
