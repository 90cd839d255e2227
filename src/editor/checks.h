// The check menu, the statistics and the four consistency checks as the editor runs them, and
// the player-start question before a save.
#pragma once
#include <cstdint>

// A numbered menu at (x, y) of the statistics and the checks, which runs the one chosen. Its
// title is shown in the centred form (x = -1) that the keyboard opens.
void CheckMenu(int16_t x, int16_t y);
void ShowStatistics(int16_t x, int16_t y); // waits for a key
void ShowChecking(int16_t x, int16_t y);   // "please wait"; does not wait
// The "Verification failed:" box; logs the lines. True when the user pressed Esc.
bool ReportFailure(int16_t x, int16_t y, const char* line1, const char* line2, bool fatal);
void CheckSectorsClosed();
void CheckReferences();
void CheckMissingTextures();
void VerifyTextureNames();
// The LineDef, Sector and Thing numbers that the game of the setting `game` does not know.
void CheckGameTypes();
// The scan of the game's renderer limits: a box for each limit passed (Esc shows its worst
// spot), the file formats' limits too; "No rendering limit is passed" when none is.
void CheckRenderLimits();
// The heat map of the last scan, over the map's grid (the spots past a limit red, above 80 % of
// one yellow), while K has it shown.
void PaintLimitHeat();
// The level's number from its marker (MAP07: 7).
int16_t LevelNumberOf();
// Warns about missing player and DeathMatch starts; true when the level may be saved.
bool ConfirmSaveStarts();
