// Test fixtures: WAD files made by test code, temporary folders and the real game data.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct WadBuilder {
    std::string kind = "PWAD";
    std::vector<std::pair<std::string, std::string>> entries; // name, data

    WadBuilder& Add(const std::string& name, const std::string& data = "");
    // The file's bytes: header, the entries' data back to back, then the directory.
    std::string Bytes() const;
    // Writes the file and returns its path.
    std::string WriteTo(const std::string& path) const;
};

// Little-endian packing of 16- and 32-bit values, for building entry data.
std::string Le16(int v);
std::string Le32(int64_t v);

// The entries of a WAD file's bytes, name and data, in directory order (the reverse of Bytes()).
std::vector<std::pair<std::string, std::string>> WadEntries(const std::string& bytes);

// A fresh, empty folder for the running test.
std::string MakeTempDir();
std::string ReadFileBytes(const std::string& path);
// What `write` writes into a WadWriter (begun on a temporary file, finished without failure).
struct WadWriter;
std::string WrittenBy(const std::function<void(WadWriter*)>& write);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The DOOM II-compatible main WAD that Debian's freedoom package installs.
const char* Freedoom2Path();
