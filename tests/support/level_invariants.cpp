// The consistency every level operation must keep: all references name existing objects.
#include "support/level_invariants.h"

#include <sstream>

#include "level/level.h"
#include "level/swap.h"

namespace {

// An array must be present exactly when its count is above 0. Reading its last record lets the
// address sanitizer catch an array shorter than its count.
template <typename T>
void CheckArray(std::ostringstream& problems, const char* name, const T* array, int16_t count) {
    if (count < 0) problems << name << " count is negative (" << count << "); ";
    // A negative count with a null array passes this test, as it was already reported above; a
    // count of 0 needs a null array.
    if ((count > 0) != (array != nullptr))
        problems << name << " count " << count << " but array " << (array ? "present" : "absent")
                 << "; ";
    if (count > 0 && array != nullptr) {
        // Without volatile the compiler could drop these reads, as their values are not used.
        volatile const char* last = reinterpret_cast<const char*>(&array[count - 1]);
        for (size_t i = 0; i < sizeof(T); i++)
            (void)last[i];
    }
}

} // namespace

::testing::AssertionResult LevelIsConsistent() {
    // An array sent to its swap file could otherwise look absent, so all five are held for the
    // whole check.
    const KeepInMemory held({OT_THINGS, OT_LINEDEFS, OT_SIDEDEFS, OT_VERTEXES, OT_SECTORS});
    std::ostringstream problems;
    CheckArray(problems, "Things", level.things, level.thingCount);
    CheckArray(problems, "LineDefs", level.linedefs, level.linedefCount);
    CheckArray(problems, "SideDefs", level.sidedefs, level.sidedefCount);
    CheckArray(problems, "Vertexes", level.vertexes, level.vertexCount);
    CheckArray(problems, "Sectors", level.sectors, level.sectorCount);
    int reported = 0;
    auto report = [&](const auto&... parts) {
        // Only the first ten bad references are written out, while array problems go straight to
        // the stream and do not use up that limit.
        if (reported++ < 10) ((problems << parts), ...) << "; ";
    };
    // The pointer test skips an array that is missing despite its count, which CheckArray has
    // reported.
    for (int16_t n = 0; n < level.linedefCount && level.linedefs; n++) {
        const LineDef& l = level.linedefs[n];
        // Both ends are required, so -1 is an error here, whereas a SideDef of -1 means no side.
        for (int16_t v : {l.startVertex, l.endVertex})
            if (v < 0 || v >= level.vertexCount)
                report("LineDef #", n, " uses Vertex #", v, " of ", level.vertexCount);
        for (int16_t s : {l.firstSideDef, l.secondSideDef})
            if (s != -1 && (s < 0 || s >= level.sidedefCount))
                report("LineDef #", n, " uses SideDef #", s, " of ", level.sidedefCount);
    }
    for (int16_t n = 0; n < level.sidedefCount && level.sidedefs; n++) {
        int16_t s = level.sidedefs[n].sector;
        // A Sector of -1 is accepted; with 3 Sectors, 2 passes and 3 is reported.
        if (s != -1 && (s < 0 || s >= level.sectorCount))
            report("SideDef #", n, " faces Sector #", s, " of ", level.sectorCount);
    }
    std::string text = problems.str();
    // Any recorded text means failure, so an empty string is the only success.
    if (text.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "level is inconsistent: " << text;
}
