// Shared set-up of the WAD tests: a temporary folder, fresh settings and WAD lists, and helpers
// that describe the master directory as text.
#pragma once
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings.h"
#include "support/wad_builder.h"
#include "wad/wad.h"

// The ten entries after a level marker, in the game's order.
extern const char* const kLevelEntries[10];

// Adds a level marker and its ten entries; each entry's data is "<tag>:<entry name>".
WadBuilder& AddLevel(WadBuilder& wad, const std::string& marker, const std::string& tag);

// A main WAD with MAP01 and MAP05 (tagged "m1" and "m5"), PLAYPAL and COLORMAP.
WadBuilder MainFixture();

class WadTest : public ::testing::Test {
  protected:
    std::string dir;
    std::list<std::string> names; // WadFile records refer to their names: keep them alive

    void SetUp() override;
    void TearDown() override;

    // A name that stays valid for the whole test.
    const char* Keep(const std::string& name);
    const char* Write(const std::string& file, const WadBuilder& wad);
    const char* WriteBytes(const std::string& file, const std::string& bytes);
    // Loads a main WAD and patch WADs, returning everything they printed.
    std::string LoadAll(const char* mainWad, const std::vector<const char*>& patchWads = {});
    // The same without capturing the output, for death tests (their matcher reads it).
    void Load(const char* mainWad, const std::vector<const char*>& patchWads = {});
};

// The master directory as "NAME<file>=data" items, the data read through WadSeek and WadRead.
std::vector<std::string> MasterContents();
// Only the file name part of a path.
std::string BaseName(const char* path);
