// Following references between level objects safely: a number outside its array means "none".
#pragma once
#include <cstdint>

// Each reads the arrays it names: the caller holds them (a KeepInMemory guard).
bool IsLineDefNumber(int16_t linedef);
bool IsSideDefNumber(int16_t sidedef);
bool IsSectorNumber(int16_t sector);
bool IsVertexNumber(int16_t vertex);

// The LineDef's first (right) or second (left) SideDef, or -1 for none or one outside the array.
// Reads LineDefs.
int16_t FirstSideDefOf(int16_t linedef);
int16_t SecondSideDefOf(int16_t linedef);

// The Sector that a SideDef faces, or -1 when the SideDef or its Sector is not in the level.
// Reads SideDefs.
int16_t SectorOfSideDef(int16_t sidedef);
