// Writing WAD files: the header in one place, the entries, the directory, the file put in place.
#include "wad/wad_writer.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

// Writes a WAD front to back through an OutputFile, whose offset and error fields are the only
// progress kept. The caller begins the output and then takes one of two paths: StartWad, the data,
// and EndWad, which goes back to fill in the header, or StartWadWithDirectory with entry starts
// worked out beforehand. FinishWadOutput or AbandonWadOutput ends both.
static_assert(std::endian::native == std::endian::little,
              "WAD numbers and records are written as they lie in memory");

namespace {

// The only place a WAD header is made: kind, entry count, directory offset.
void PutHeader(WadWriter* wad, int32_t count, int32_t directoryStart) {
    char header[12];
    memcpy(header, wad->kind, 4);
    memcpy(header + 4, &count, 4);
    memcpy(header + 8, &directoryStart, 4);
    // At offset 0 the header is the first output; when EndWad calls again, it must overwrite those
    // 12 bytes instead of appending.
    if (wad->file.offset == 0)
        OutputBytes(&wad->file, header, sizeof header);
    else
        OutputBytesAt(&wad->file, 0, header, sizeof header);
}

void SetKind(WadWriter* wad, const char* kind) {
    memcpy(wad->kind, kind, 4);
}

} // namespace

bool BeginWadOutput(WadWriter* wad, const char* target) {
    return BeginOutputFile(&wad->file, target);
}

bool BeginWadOutputExactly(WadWriter* wad, const char* target, bool keepExisting, bool onlyUser) {
    return BeginOutputFileExactly(&wad->file, target, keepExisting, onlyUser);
}

void StartWad(WadWriter* wad, const char* kind) {
    SetKind(wad, kind);
    // The numbers are known only at the end.
    PutHeader(wad, 0, 0);
}

void StartWadWithDirectory(WadWriter* wad, const char* kind, const WadDirEntry* directory,
                           int32_t count) {
    SetKind(wad, kind);
    // The directory starts right after the 12-byte header, so with one 16-byte entry the data
    // starts at 28.
    PutHeader(wad, count, 12);
    WadWrite(wad, directory, size_t(count) * sizeof(WadDirEntry));
}

void EndWad(WadWriter* wad, const WadDirEntry* directory, int32_t count) {
    // Taken before the directory is written, because writing moves the offset.
    const int32_t directoryStart = WadOffset(wad);
    WadWrite(wad, directory, size_t(count) * sizeof(WadDirEntry));
    PutHeader(wad, count, directoryStart);
}

void WadWrite(WadWriter* wad, const void* data, size_t count) {
    OutputBytes(&wad->file, data, count);
}

void WadWrite16(WadWriter* wad, uint16_t value) {
    WadWrite(wad, &value, 2);
}

void WadWrite32(WadWriter* wad, uint32_t value) {
    WadWrite(wad, &value, 4);
}

bool WadCopy(WadWriter* wad, const WadFile* source, int32_t start, int32_t size) {
    // After an earlier write error this reports success, so false means only that the source could
    // not be read.
    if (size <= 0 || wad->file.error != 0) return true;
    if (!source->stream || start < 0) return false;
    return OutputFileData(&wad->file, fileno(source->stream), start, size) == size ||
           wad->file.error != 0;
}

int32_t WadOffset(const WadWriter* wad) {
    return int32_t(wad->file.offset);
}

int WadWriteError(const WadWriter* wad) {
    return wad->file.error;
}

void NoteWadWriteError(WadWriter* wad, int error) {
    // A zero error becomes EIO; stored as 0, the failure would go unnoticed.
    if (wad->file.error == 0) wad->file.error = error ? error : EIO;
}

bool FinishWadOutput(WadWriter* wad, const char* backup) {
    if (wad->file.error != 0) {
        AbandonWadOutput(wad);
        return false;
    }
    return FinishOutputFile(&wad->file, backup);
}

void AbandonWadOutput(WadWriter* wad) {
    AbandonOutputFile(&wad->file);
}
