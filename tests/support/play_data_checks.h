// Checks of the play data a save wrote: segs, sub-sectors, nodes, reject and blockmap that the
// game can follow without reading outside an entry.
#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "support/build_fixture.h"

// The eleven entries of a saved level, in the file's order: every reference in SEGS, SSECTORS,
// NODES and BLOCKMAP lies inside what it names, and REJECT has one bit per Sector pair.
::testing::AssertionResult PlayDataIsValid(const std::vector<SavedEntry>& entries);
