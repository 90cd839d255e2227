// The BLOCKMAP lump: for each 128-unit block of the map, the LineDefs that touch it.
//
// Each LineDef is tested only against the blocks its bounding box overlaps: a LineDef that touches
// a block always overlaps it, so the lists are the same as testing every LineDef in every block.
#include <algorithm>
#include <utility>
#include <vector>

#include "level/level.h"
#include "level/swap.h"
#include "objects/selection.h"
#include "save/save.h"
#include "save/save_output.h"
#include "wad/wad_writer.h"

namespace {

int32_t FloorDiv128(int32_t v) {
    return v >= 0 ? v / 128 : -((-v + 127) / 128);
}

struct Grid {
    int16_t x0, y0, columns, rows;
};

Grid GridOfLevel() {
    Grid g;
    g.x0 = int16_t(int16_t(level.minX / 8) * 8 - 64);
    g.y0 = int16_t(int16_t(level.minY / 8) * 8 - 64);
    g.columns = int16_t(level.maxX / 128 - g.x0 / 128 + 2);
    g.rows = int16_t(level.maxY / 128 - g.y0 / 128 + 2);
    // An empty level gives a grid of negative size; it has no blocks.
    if (g.columns < 0 || g.rows < 0) g.columns = g.rows = 0;
    return g;
}

} // namespace

int32_t BuildBlockmap(WadWriter* out) {
    const KeepInMemory held({OT_LINEDEFS, OT_VERTEXES});
    SaveProgressBox(160, "Rebuilding the BLOCKMAP...");
    Grid g = GridOfLevel();
    int32_t columns = g.columns, rows = g.rows;
    int32_t blocks = columns * rows;
    // Block bounds are 16-bit values; where they wrap on huge maps, a block is tested against
    // every LineDef with the wrapped bounds.
    auto blockBounds = [&](int32_t i, int32_t j, int16_t* b) {
        b[0] = int16_t(g.x0 + 128 * i);
        b[1] = int16_t(g.y0 + 128 * j);
        b[2] = int16_t(g.x0 + 128 * i + 127);
        b[3] = int16_t(g.y0 + 128 * j + 127);
    };
    auto wraps = [&](int32_t i, int32_t j) {
        return g.x0 + 128 * i + 127 > 32767 || g.y0 + 128 * j + 127 > 32767;
    };
    std::vector<int32_t> wrappedBlocks;
    for (int32_t j = 0; j < rows; j++)
        for (int32_t i = 0; i < columns; i++)
            if (wraps(i, j)) wrappedBlocks.push_back(j * columns + i);

    std::vector<std::pair<int32_t, int16_t>> hits; // (block, LineDef), LineDefs ascending
    for (int32_t n = 0; n < level.linedefCount; n++) {
        int16_t l = int16_t(n);
        const LineDef& ld = level.linedefs[l];
        const Vertex& a = level.vertexes[ld.startVertex];
        const Vertex& b = level.vertexes[ld.endVertex];
        int32_t iLow = std::max(0, FloorDiv128(std::min(a.x, b.x) - g.x0));
        int32_t iHigh = std::min(columns - 1, FloorDiv128(std::max(a.x, b.x) - g.x0));
        int32_t jLow = std::max(0, FloorDiv128(std::min(a.y, b.y) - g.y0));
        int32_t jHigh = std::min(rows - 1, FloorDiv128(std::max(a.y, b.y) - g.y0));
        int16_t bounds[4];
        for (int32_t j = jLow; j <= jHigh; j++)
            for (int32_t i = iLow; i <= iHigh; i++) {
                if (wraps(i, j)) continue;
                blockBounds(i, j, bounds);
                if (LineDefTouchesBox(l, bounds[0], bounds[1], bounds[2], bounds[3]) == 1)
                    hits.emplace_back(j * columns + i, l);
            }
        for (int32_t block : wrappedBlocks) {
            blockBounds(block % columns, block / columns, bounds);
            if (LineDefTouchesBox(l, bounds[0], bounds[1], bounds[2], bounds[3]) == 1)
                hits.emplace_back(block, l);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& p, const auto& q) { return p.first < q.first; });

    // Offsets in words from the start of the lump: each list is 0, its LineDefs, 0xFFFF.
    std::vector<uint16_t> table(static_cast<size_t>(blocks));
    int64_t next = 4 + int64_t(blocks);
    size_t h = 0;
    for (int32_t block = 0; block < blocks; block++) {
        if (next > 0xFFFF) return -1;
        table[size_t(block)] = uint16_t(next);
        size_t first = h;
        while (h < hits.size() && hits[h].first == block)
            h++;
        next += 2 + int64_t(h - first);
    }

    WadWrite16(out, uint16_t(g.x0));
    WadWrite16(out, uint16_t(g.y0));
    WadWrite16(out, uint16_t(g.columns));
    WadWrite16(out, uint16_t(g.rows));
    WadWrite(out, table.data(), table.size() * 2);
    std::vector<uint16_t> list;
    h = 0;
    for (int32_t j = 0; j < rows; j++) {
        SaveProgressMeter(160, float(j) / float(rows));
        list.clear();
        for (int32_t i = 0; i < columns; i++) {
            list.push_back(0);
            while (h < hits.size() && hits[h].first == j * columns + i)
                list.push_back(uint16_t(hits[h++].second));
            list.push_back(0xFFFF);
        }
        WadWrite(out, list.data(), list.size() * 2);
    }
    SaveProgressMeter(160, 1.0f);
    return int32_t(2 * next); // every word of the lump
}
