// Checks of the play data a save wrote: segs, sub-sectors, nodes, reject and blockmap that the
// game can follow without reading outside an entry.
#include "support/play_data_checks.h"

#include <cstdint>
#include <string>

namespace {

// Follows the references in a saved level's raw bytes and reports the first one that leads outside
// its target. Word reads an unsigned little-endian value without a bounds check, so
// PlayDataIsValid tests an entry's size before it reads from it. The checks run from segs through
// sub-sectors and nodes to the reject table and the blockmap, using record counts worked out at
// the start.
uint16_t Word(const std::string& data, size_t at) {
    return uint16_t(uint8_t(data[at]) | uint8_t(data[at + 1]) << 8);
}

} // namespace

::testing::AssertionResult PlayDataIsValid(const std::vector<SavedEntry>& entries) {
    // Must come first, since the entries are then taken by fixed position.
    if (entries.size() != 11) return ::testing::AssertionFailure() << entries.size() << " entries";
    const std::string &linedefs = entries[2].data, &vertexes = entries[4].data,
                      &segs = entries[5].data, &ssectors = entries[6].data,
                      &nodes = entries[7].data, &sectors = entries[8].data,
                      &reject = entries[9].data, &blockmap = entries[10].data;
    // Counts come from the record sizes in bytes; a partial record at the end of an entry is not
    // counted.
    const size_t vertexCount = vertexes.size() / 4, linedefCount = linedefs.size() / 14,
                 segCount = segs.size() / 12, ssectorCount = ssectors.size() / 4,
                 nodeCount = nodes.size() / 28, sectorCount = sectors.size() / 26;
    // Whole records keep the reads below inside these three entries. An empty SSECTORS passes here
    // but fails later, as its segs are left over.
    if (segCount == 0 || segs.size() % 12 || ssectors.size() % 4 || nodes.size() % 28)
        return ::testing::AssertionFailure() << "entry sizes: SEGS " << segs.size() << ", SSECTORS "
                                             << ssectors.size() << ", NODES " << nodes.size();
    for (size_t s = 0; s < segCount; s++)
        if (Word(segs, 12 * s) >= vertexCount || Word(segs, 12 * s + 2) >= vertexCount ||
            Word(segs, 12 * s + 6) >= linedefCount)
            return ::testing::AssertionFailure() << "seg " << s << " names what is not there";
    size_t next = 0; // the sub-sectors take the segs in order, each at least one
    for (size_t n = 0; n < ssectorCount; n++) {
        const size_t count = Word(ssectors, 4 * n), first = Word(ssectors, 4 * n + 2);
        // With five segs, the pairs (first 0, count 3) and (first 3, count 2) pass; a second pair
        // starting at 2 or 4 would overlap or leave a gap.
        if (count == 0 || first != next || first + count > segCount)
            return ::testing::AssertionFailure()
                   << "sub-sector " << n << " (" << first << ", " << count << ")";
        next = first + count;
    }
    if (next != segCount) return ::testing::AssertionFailure() << "segs left over";
    for (size_t n = 0; n < nodeCount; n++) {
        for (size_t child : {24u, 26u}) {
            const uint16_t c = Word(nodes, 28 * n + child);
            // The top bit marks a sub-sector, so 0x8003 is sub-sector 3. Otherwise the child must
            // be a node with a lower number, which rules out cycles and means node 0 can have just
            // sub-sectors as children.
            const bool ok = c & 0x8000 ? size_t(c & 0x7FFF) < ssectorCount : c < n;
            if (!ok) return ::testing::AssertionFailure() << "node " << n << " child " << c;
        }
    }
    // Rounded up to whole bytes: 3 Sectors need 9 bits, hence 2 bytes.
    if (reject.size() != (sectorCount * sectorCount + 7) / 8)
        return ::testing::AssertionFailure()
               << "REJECT of " << reject.size() << " bytes for " << sectorCount << " Sectors";
    if (blockmap.size() < 8) return ::testing::AssertionFailure() << "no BLOCKMAP";
    const size_t columns = Word(blockmap, 4), rows = Word(blockmap, 6);
    const size_t words = blockmap.size() / 2;
    // Offsets count 16-bit words, not bytes: four header words, then one offset per block.
    if (4 + columns * rows > words) return ::testing::AssertionFailure() << "BLOCKMAP offsets";
    for (size_t b = 0; b < columns * rows; b++) {
        size_t at = Word(blockmap, 8 + 2 * b);
        // A block's list opens with a zero word, which the loop below steps over before it reads
        // LineDef numbers.
        if (at >= words || Word(blockmap, 2 * at) != 0)
            return ::testing::AssertionFailure() << "block " << b << " list at " << at;
        while (++at < words && Word(blockmap, 2 * at) != 0xFFFF)
            if (Word(blockmap, 2 * at) >= linedefCount)
                return ::testing::AssertionFailure()
                       << "block " << b << " names LineDef " << Word(blockmap, 2 * at);
        // The loop stops at the 0xFFFF end mark or at the end of the data; this tells the two
        // apart.
        if (at >= words) return ::testing::AssertionFailure() << "block " << b << " unended";
    }
    return ::testing::AssertionSuccess();
}
