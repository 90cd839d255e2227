// Placeholders until the WAD subsystem lands.
#include "wad/tools.h"
#include "wad/wad.h"

// Leaves the WAD layer empty: both list heads are null, opening and finding return null, and the
// other calls do nothing.
WadFile* wadList = nullptr;
MasterEntry* masterDirectory = nullptr;

void LoadMainWad(const char*) {}
void LoadPatchWad(const char*) {}
void DropUnusedWads() {}
void CloseAllWads() {}
WadFile* OpenWadFile(const char*) { return nullptr; }
MasterEntry* FindEntry(MasterEntry*, const char*) { return nullptr; }
void WadSeek(WadFile*, int32_t) {}
// The buffer is left as it was, so a caller must not count on it being filled.
void WadRead(WadFile*, void*, int32_t) {}
void ListMaster(FILE*) {}
void ListWad(FILE*, WadFile*) {}
void DumpEntry(FILE*, const char*) {}
void BuildWad(const char*, bool) {}
void SaveEntryAsWad(FILE*, const char*) {}
void ExtractEntry(FILE*, const char*) {}
void InsertRawFile(FILE*, FILE*, const char*) {}
void WriteBlock(FILE*, const void*, uint32_t) {}
void CopyBlock(FILE*, FILE*, uint32_t) {}
