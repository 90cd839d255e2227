// The REJECT lump: a sector-to-sector table in which no pair is rejected.
#include <algorithm>
#include <vector>

#include "level/level.h"
#include "level/swap.h"
#include "save/save.h"
#include "save/save_output.h"
#include "wad/wad_writer.h"

int32_t BuildReject(WadWriter* out) {
    const KeepInMemory held({OT_SECTORS});
    SaveProgressBox(80, "Rebuilding the REJECT data...");
    int32_t sectors = std::max<int32_t>(level.sectorCount, 0);
    int32_t size = int32_t((int64_t(sectors) * sectors + 7) / 8);
    // Written in pieces, so a level of any number of Sectors needs no table in memory.
    static const std::vector<char> zeros(65536, 0);
    int32_t rowsDone = 0;
    for (int32_t written = 0; written < size;) {
        int32_t piece = std::min<int32_t>(size - written, int32_t(zeros.size()));
        WadWrite(out, zeros.data(), size_t(piece));
        written += piece;
        int32_t rows = int32_t(int64_t(written) * 8 / sectors);
        if (rows != rowsDone) SaveProgressMeter(80, float(rows) / float(sectors));
        rowsDone = rows;
    }
    SaveProgressMeter(80, 1.0f);
    return size;
}
