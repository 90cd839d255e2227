// The texture checks: textures the game will draw that are missing, names not in the lists.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/settings.h"
#include "level/level.h"
#include "level/references.h"
#include "level/swap.h"
#include "level/textures.h"
#include "objects/checks.h"

namespace {

// An 8-character name field as a string (not terminated when 8 characters long).
std::string Name8(const char* field) {
    // The length is bounded at 8 because a full-length name has no terminator, and reading on
    // would take in the bytes that follow the field.
    return std::string(field, strnlen(field, 8));
}

bool IsSky(const char* field) {
    // The terminator of the six-letter name takes part in the comparison, so F_SKY10 is not a sky.
    // Unlike the name list checks, this one minds the case.
    return strncmp(field, "F_SKY1", 8) == 0;
}

std::string Upper(std::string name) {
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF, which a byte above 127 would become.
    for (char& c : name)
        c = char(toupper(static_cast<unsigned char>(c)));
    return name;
}

// A name list searched ignoring case on 8 characters.
std::unordered_set<std::string> NameSet(char** names, int16_t count) {
    std::unordered_set<std::string> set;
    for (int16_t n = 0; n < count; n++)
        set.insert(Upper(Name8(names[n])));
    return set;
}

// Returns a reference to the SideDef's own array, not a copy, so FillMissingTexture can write
// through it. A field that is neither upper nor lower gives the normal texture.
char (&Field(SideDef& side, TextureField field))[8] {
    return field == TEXTURE_UPPER   ? side.upperTexture
           : field == TEXTURE_LOWER ? side.lowerTexture
                                    : side.normalTexture;
}

// Builds the report and the data needed for a later repair. For a normal texture the words in
// `which` and `kind` are not used, as the one-sided message has its own wording.
void AddMissing(std::vector<MissingTexture>* found, int16_t linedef, int16_t sidedef,
                TextureField field, const char* which, const char* kind) {
    MissingTexture m{};
    const char* fill = field == TEXTURE_UPPER   ? settings.uppertexture
                       : field == TEXTURE_LOWER ? settings.lowertexture
                                                : settings.walltexture;
    if (field == TEXTURE_NORMAL)
        std::snprintf(m.report.line1, sizeof m.report.line1,
                      "Error in one-sided Linedef #%d: SideDef #%d has no normal texture", linedef,
                      sidedef);
    else
        std::snprintf(m.report.line1, sizeof m.report.line1,
                      "Error in %s SideDef of Linedef #%d: SideDef #%d has no %s texture", which,
                      linedef, sidedef, kind);
    std::snprintf(m.report.line2, sizeof m.report.line2,
                  "Do you want to set the texture to \"%s\" and continue?", fill);
    m.report.kind = OT_LINEDEFS;
    m.report.number = linedef;
    m.sidedef = sidedef;
    m.field = field;
    // Only the pointer is kept, so the setting's text must stay in place until FillMissingTexture
    // has used it.
    m.fill = fill;
    found->push_back(m);
}

void AddBadName(std::vector<CheckFinding>* found, ObjectType kind, int16_t number, const char* what,
                const char* field, const char* listName) {
    CheckFinding f{};
    std::snprintf(f.line1, sizeof f.line1, "Invalid %s texture in %s #%d", what,
                  kind == OT_SECTORS ? "Sector" : "SideDef", number);
    // The temporary string lives until the end of this full statement, so its c_str() stays valid
    // during the formatting.
    std::snprintf(f.line2, sizeof f.line2, "The name \"%s\" is not a %s texture",
                  Name8(field).c_str(), listName);
    f.kind = kind;
    f.number = number;
    found->push_back(f);
}

} // namespace

// Reports at most one fault, from the lowest-numbered Sector that has one. Within a Sector the
// order is ceiling texture, floor texture, crossed heights, then excessive height. The result is
// rewritten for every Sector tried, so after a false return it may hold leftovers and must not be
// read as a finding.
bool FirstSectorTextureFault(CheckFinding* finding) {
    const KeepInMemory held({OT_SECTORS});
    for (int16_t n = 0; n < level.sectorCount; n++) {
        const Sector& s = level.sectors[n];
        *finding = CheckFinding{};
        finding->kind = OT_SECTORS;
        finding->number = n;
        finding->fatal = true;
        // This second line serves both missing-texture cases; the two height cases replace it.
        const char* line2 = "You probaly used a brain-damaged editor to do that...";
        if (IsNoTexture(s.ceilingTexture)) {
            std::snprintf(finding->line1, sizeof finding->line1,
                          "Error: Sector #%d has no ceiling texture", n);
        } else if (IsNoTexture(s.floorTexture)) {
            std::snprintf(finding->line1, sizeof finding->line1,
                          "Error: Sector #%d has no floor texture", n);
        } else if (s.ceilingHeight < s.floorHeight) {
            std::snprintf(finding->line1, sizeof finding->line1,
                          "Error: Sector #%d has its ceiling lower than its floor", n);
            line2 = "The textures will never be displayed if you cannot go there";
        } else if (int16_t(s.ceilingHeight - s.floorHeight) >= 1024) {
            // With the floor at 0, a ceiling at 1023 passes and one at 1024 is reported.
            std::snprintf(finding->line1, sizeof finding->line1,
                          "Error: Sector #%d has its ceiling too high", n);
            line2 = "The maximum difference allowed is 1023 (ceiling - floor)";
        } else {
            continue;
        }
        std::snprintf(finding->line2, sizeof finding->line2, "%s", line2);
        return true;
    }
    return false;
}

// Works out from the neighbouring heights which wall parts can be seen, and lists those whose
// texture is absent. One LineDef can yield several findings, and nothing in the level is changed
// here; the repair is left to FillMissingTexture.
std::vector<MissingTexture> MissingTextureFindings() {
    const KeepInMemory held({OT_LINEDEFS, OT_SIDEDEFS, OT_SECTORS});
    std::vector<MissingTexture> found;
    for (int16_t n = 0; n < level.linedefCount; n++) {
        const int16_t d1 = FirstSideDefOf(n), d2 = SecondSideDefOf(n);
        const int16_t s1 = SectorOfSideDef(d1), s2 = SectorOfSideDef(d2);
        // A Sector on the first side alone makes a one-sided wall, for which only the normal
        // texture is needed.
        if (s1 >= 0 && s2 < 0) {
            if (IsNoTexture(level.sidedefs[d1].normalTexture))
                AddMissing(&found, n, d1, TEXTURE_NORMAL, "", "normal");
            continue;
        }
        // Past this point both sides have a Sector, so d1, d2, s1 and s2 can all be used as
        // indexes.
        if (s1 < 0 || s2 < 0) continue;
        const Sector& a = level.sectors[s1];
        const Sector& b = level.sectors[s2];
        const bool bothSky = IsSky(a.ceilingTexture) && IsSky(b.ceilingTexture);
        // The upper strip is seen from the side with the higher ceiling. With a at 128 and b at
        // 96, the first side shows the part from 96 to 128 and needs the texture. Between two sky
        // ceilings none is asked for.
        if (b.ceilingHeight < a.ceilingHeight && !bothSky &&
            IsNoTexture(level.sidedefs[d1].upperTexture))
            AddMissing(&found, n, d1, TEXTURE_UPPER, "first", "upper");
        // The lower strip is seen from the side with the lower floor: with a at 0 and b at 24, the
        // first side shows the step. Sky plays no part here.
        if (a.floorHeight < b.floorHeight && IsNoTexture(level.sidedefs[d1].lowerTexture))
            AddMissing(&found, n, d1, TEXTURE_LOWER, "first", "lower");
        // The same tests with the sides exchanged. The comparisons are strict, so equal heights
        // ask for a texture on neither side.
        if (a.ceilingHeight < b.ceilingHeight && !bothSky &&
            IsNoTexture(level.sidedefs[d2].upperTexture))
            AddMissing(&found, n, d2, TEXTURE_UPPER, "second", "upper");
        if (b.floorHeight < a.floorHeight && IsNoTexture(level.sidedefs[d2].lowerTexture))
            AddMissing(&found, n, d2, TEXTURE_LOWER, "second", "lower");
    }
    return found;
}

bool TextureStillMissing(const MissingTexture& missing) {
    const KeepInMemory held({OT_SIDEDEFS});
    // The number is tested first, and the short-circuit keeps a SideDef number that is out of
    // range from being used as an index.
    return IsSideDefNumber(missing.sidedef) &&
           IsNoTexture(Field(level.sidedefs[missing.sidedef], missing.field));
}

void FillMissingTexture(const MissingTexture& missing) {
    const KeepInMemory held({OT_SIDEDEFS});
    if (!IsSideDefNumber(missing.sidedef)) return;
    SetTextureName(Field(level.sidedefs[missing.sidedef], missing.field), missing.fill);
    // A repair is a change the user must be able to save.
    level.levelChanged = 1;
}

// Gathers all the findings without stopping or changing the level. A Sector can give two of them
// and a SideDef three, one for each bad name.
std::vector<CheckFinding> TextureNameFindings() {
    std::vector<CheckFinding> found;
    // The sets are built once before the walks, so each name costs one hash look-up instead of a
    // pass through the list. Both the lists and the level's names go through Name8 and Upper;
    // changing only one of them would break the match.
    const auto flats = NameSet(flatNames, flatCount);
    const auto walls = NameSet(wallTextures, wallTextureCount);
    const auto known = [](const std::unordered_set<std::string>& set, const char* field) {
        return set.count(Upper(Name8(field))) > 0;
    };
    const KeepInMemory held({OT_SECTORS});
    for (int16_t n = 0; n < level.sectorCount; n++) {
        const Sector& s = level.sectors[n];
        if (!known(flats, s.ceilingTexture))
            AddBadName(&found, OT_SECTORS, n, "ceiling", s.ceilingTexture, "floor/ceiling");
        if (!known(flats, s.floorTexture))
            AddBadName(&found, OT_SECTORS, n, "floor", s.floorTexture, "floor/ceiling");
    }
    const KeepInMemory held2({OT_SIDEDEFS});
    for (int16_t n = 0; n < level.sidedefCount; n++) {
        const SideDef& s = level.sidedefs[n];
        if (!known(walls, s.upperTexture))
            AddBadName(&found, OT_SIDEDEFS, n, "upper", s.upperTexture, "wall");
        if (!known(walls, s.lowerTexture))
            AddBadName(&found, OT_SIDEDEFS, n, "lower", s.lowerTexture, "wall");
        if (!known(walls, s.normalTexture))
            AddBadName(&found, OT_SIDEDEFS, n, "normal", s.normalTexture, "wall");
    }
    return found;
}
