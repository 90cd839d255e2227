// The consistency every level operation must keep: all references name existing objects.
#pragma once
#include <gtest/gtest.h>

// Success when every LineDef's Vertexes exist, every SideDef reference of a LineDef is -1 or
// exists, every SideDef's Sector is -1 or exists, and each count matches its array (no array
// for a count of 0; otherwise one that holds count records). Use as
// EXPECT_TRUE(LevelIsConsistent()).
::testing::AssertionResult LevelIsConsistent();
