// The level's consistency checks: what each finds, the repairs it offers, the start check.
#pragma once
#include <cstdint>
#include <vector>

#include "level/objects.h"
#include "objects/selection.h"

// One problem found: the lines of its report and the object to show when the user stops there.
struct CheckFinding {
    char line1[96];
    char line2[96]; // empty for a one-line report
    ObjectType kind;
    int16_t number;
    bool fatal; // the game would crash: the check stops and shows the object
};

// Sectors that are not closed: first the Vertexes where a Sector's boundary does not go on
// (Sector by Sector, Vertexes in number order), then the sides whose Sector is not the one
// found facing them (LineDef by LineDef).
std::vector<CheckFinding> UnclosedSectorFindings();

// The cross-reference check's repairs, in the order in which they are offered. The first two
// mend the references to SideDefs and Sectors that do not exist, which loading lets through.
enum ReferenceRepair {
    REPAIR_MISSING_SIDEDEFS, // LineDefs naming SideDefs that do not exist: the reference goes
    REPAIR_MISSING_SECTORS,  // SideDefs facing Sectors that do not exist: the SideDef goes
    REPAIR_REDUNDANT_LINEDEFS,
    REPAIR_IMPASSABLE_FLAG,
    REPAIR_CLEAR_TWO_SIDED,
    REPAIR_SET_TWO_SIDED,
    REPAIR_UNUSED_VERTEXES,
    REPAIR_UNUSED_SIDEDEFS,
    REPAIR_UNUSED_SECTORS,
    REFERENCE_REPAIRS // how many
};
// The first fault of a LineDef the game cannot play (no first SideDef, one SideDef twice, one
// Vertex twice); false when there is none. The check runs the first two repairs before it.
bool FirstReferenceFault(CheckFinding* finding);
// The question asked before a repair, two lines.
void ReferenceRepairQuestion(ReferenceRepair repair, const char** line1, const char** line2);
// The objects a repair would change (LineDefs, SideDefs, Vertexes or Sectors); empty when there
// is nothing to repair.
SelectionList ReferenceRepairList(ReferenceRepair repair);
// Makes the repair on the listed objects; the list ends empty.
void MakeReferenceRepair(ReferenceRepair repair, SelectionList* list);

// The first Sector whose heights or flats the game cannot draw; false when there is none.
bool FirstSectorTextureFault(CheckFinding* finding);
enum TextureField { TEXTURE_UPPER, TEXTURE_LOWER, TEXTURE_NORMAL };
// A texture the game will draw that is "-", with the default offered in its place.
struct MissingTexture {
    CheckFinding report; // shows the LineDef
    int16_t sidedef;
    TextureField field;
    const char* fill; // the setting walltexture, uppertexture or lowertexture
};
std::vector<MissingTexture> MissingTextureFindings();
// Whether the texture is still missing (a SideDef shared by LineDefs may be filled already).
bool TextureStillMissing(const MissingTexture& missing);
void FillMissingTexture(const MissingTexture& missing);

// Sector flats missing from the flat list and SideDef textures missing from the wall texture
// list, Sectors first; names compare on 8 characters, ignoring case.
std::vector<CheckFinding> TextureNameFindings();

// The LineDef, Sector and Thing numbers that the current game does not know, in that order:
// under DOOM II Boom's numbers among them ("a Boom type"), under Boom and MBF21 the numbers of
// neither. Sectors and Things that stop the game are fatal findings.
std::vector<CheckFinding> GameTypeFindings();

// What the check of the player starts says before a save.
enum StartsVerdict {
    STARTS_FINE,       // save without asking
    STARTS_NO_PLAYER1, // the question's yes saves
    STARTS_LACKING,    // a multi-player start is missing: the question's yes returns to the editor
};
// With `expert` only the missing player 1 start is asked about. The lines are the question's.
StartsVerdict CheckPlayerStarts(bool expert, char (&line1)[96], char (&line2)[96]);
// Whether a Thing has a type that the game does not know (it stops at the start of the level);
// the lines of the question name the first such Thing and its type, and how many more there are.
bool CheckThingTypes(char (&line1)[96], char (&line2)[96]);

// The statistics' size of a kind's array: (count * record size + 512) / 1024: the kilobytes,
// rounded to the nearest.
uint32_t StatisticsKilobytes(int16_t count, ObjectType kind);
