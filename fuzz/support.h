// Shared set-up of the fuzz targets: a fatal error ends one input, inputs become files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Once per process: headless display, one node-builder thread, the program's console output
// silenced, a private temporary folder (in $TMPDIR, else /tmp; removed when the process exits),
// and FatalError ending only the input being run.
void FuzzSetUp();

// Runs `body`; false when it ended through FatalError (a correct answer to a damaged file).
bool RunGuarded(void (*body)(void* context), void* context);
template <typename Body> bool RunGuarded(Body&& body) {
    using Plain = std::remove_reference_t<Body>;
    return RunGuarded([](void* context) { (*static_cast<Plain*>(context))(); }, &body);
}

// The private folder of this process (no trailing separator).
const std::string& FuzzFolder();
// Writes the bytes to a file of that name in the private folder and returns its path.
std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size);
// The same bytes with the WAD kind (the first four bytes) set, when there are four of them.
std::string WriteWadAs(const char* name, const char* kind, const uint8_t* data, size_t size);

struct FuzzEntry {
    std::string name;
    std::string data;
};
// Writes a WAD file of that kind ("IWAD" or "PWAD") with the entries in order.
void WriteWad(const std::string& path, const char* kind, const std::vector<FuzzEntry>& entries);

// A small main WAD taken from freedoom2.wad (MAV2_FUZZ_MAIN names another): its first two
// levels, the palette, the texture and patch name lists, a few patches, sprites and flats.
const char* SmallMainWad();

// The numbers (1..32) of the levels whose markers the first patch WAD brought, in directory
// order.
std::vector<int16_t> PatchLevelNumbers();

// Empties the level, the master directory and the WAD list, restores the default settings, and
// closes the streams and files an input that ended in a fatal error left open.
void ResetProgram();
