// Test fixtures: WAD files made by test code, temporary folders and the real game data.
#include "support/wad_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "wad/wad_writer.h"

// Builds small WAD files in memory, takes them apart again and captures what the program's own
// writer puts out. Entries gathered in order are laid out by Bytes through the little-endian
// packers, and WadEntries follows the directory back to names and data. The plain file helpers
// under them report no failure, so a file that cannot be opened reads as empty.
WadBuilder& WadBuilder::Add(const std::string& name, const std::string& data) {
    entries.emplace_back(name, data);
    return *this;
}

std::string Le16(int v) {
    std::string s(2, '\0');
    s[0] = char(v & 0xFF);
    s[1] = char((v >> 8) & 0xFF);
    return s;
}

std::string Le32(int64_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; i++)
        s[i] = char((v >> (8 * i)) & 0xFF);
    return s;
}

std::string WadBuilder::Bytes() const {
    std::string data, directory;
    // The header takes 12 bytes: the kind and two 32-bit numbers. Entries of 3, 0 and 2 bytes get
    // offsets 12, 0 and 15, and the directory starts at 17.
    int64_t offset = 12;
    for (const auto& [name, bytes] : entries) {
        std::string padded = name.substr(0, 8);
        padded.resize(8, '\0');
        directory += Le32(bytes.empty() ? 0 : offset) + Le32(int64_t(bytes.size())) + padded;
        data += bytes;
        offset += int64_t(bytes.size());
    }
    return kind.substr(0, 4) + Le32(int64_t(entries.size())) + Le32(offset) + data + directory;
}

std::string WadBuilder::WriteTo(const std::string& path) const {
    WriteFileBytes(path, Bytes());
    return path;
}

std::vector<std::pair<std::string, std::string>> WadEntries(const std::string& bytes) {
    // Goes from the highest byte down to undo Le32; at() throws when the number would lie past the
    // end.
    auto number = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; i--)
            v = v << 8 | uint8_t(bytes.at(at + size_t(i)));
        return v;
    };
    std::vector<std::pair<std::string, std::string>> entries;
    uint32_t count = number(4), directory = number(8);
    for (uint32_t i = 0; i < count; i++) {
        size_t at = directory + 16 * size_t(i);
        std::string name = bytes.substr(at + 8, 8);
        // Drops the padding; a full 8-character name has no terminating zero, hence the bound.
        name.resize(strnlen(name.c_str(), 8));
        entries.emplace_back(name, bytes.substr(number(at), number(at + 4)));
    }
    return entries;
}

std::string MakeTempDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/mav2test.XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) ADD_FAILURE() << "mkdtemp failed";
    return buffer.data();
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

const char* Freedoom2Path() {
    return "/usr/share/games/doom/freedoom2.wad";
}

std::string WrittenBy(const std::function<void(WadWriter*)>& write) {
    // Made once per process; each later call overwrites the same file.
    static const std::string path = MakeTempDir() + "/written";
    auto out = std::make_unique<WadWriter>();
    EXPECT_TRUE(BeginWadOutput(out.get(), path.c_str()));
    write(out.get());
    EXPECT_EQ(WadWriteError(out.get()), 0);
    EXPECT_TRUE(FinishWadOutput(out.get()));
    return ReadFileBytes(path);
}
