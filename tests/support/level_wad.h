// Test fixtures for levels: records packed into the game's entry bytes, and level WADs.
#pragma once
#include <string>
#include <vector>

#include "level/objects.h"
#include "support/level_fixture.h"
#include "support/wad_builder.h"

// Entry bytes, packed field by field (little-endian), independent of the program's own code.
std::string ThingsBytes(const std::vector<Thing>& things);
std::string LineDefsBytes(const std::vector<LineDef>& linedefs);
std::string SideDefsBytes(const std::vector<SideDef>& sidedefs);
std::string VertexesBytes(const std::vector<Vertex>& vertexes);
std::string SectorsBytes(const std::vector<Sector>& sectors);

// Adds the marker and the ten entries of a level in the game's order (node entries empty).
WadBuilder& AddLevel(WadBuilder& wad, const std::string& marker, const FixtureLevel& records);

// The records of the level after `marker` in a WAD file's bytes, read field by field (node
// entries are not read); empty lists for a missing marker or entry.
FixtureLevel LevelOfWad(const std::string& wadBytes, const std::string& marker);

// Record makers with readable defaults.
SideDef MakeSideDef(int16_t sector, const char* normal = "-", const char* upper = "-",
                    const char* lower = "-", int16_t xOffset = 0, int16_t yOffset = 0);
Sector MakeSector(int16_t floor, int16_t ceiling, const char* floorTexture = "FLOOR0_1",
                  const char* ceilingTexture = "CEIL1_1", int16_t light = 160, int16_t type = 0,
                  int16_t tag = 0);

// Opens `path` as the only WAD (main WAD) after closing whatever was open.
void OpenOnlyWad(const std::string& path);
