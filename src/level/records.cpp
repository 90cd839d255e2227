// Conversion of level records between the game's little-endian entry bytes and memory.
#include "level/records.h"

#include <cstring>

namespace {

// Each record is a row of 16-bit numbers ('h') and 8-character names ('n'), laid out in memory
// exactly as in the entry, so a field has the same offset in both.
const char* LayoutOf(ObjectType kind) {
    switch (kind) {
    case OT_THINGS:
        return "hhhhh";
    case OT_LINEDEFS:
        return "hhhhhhh";
    case OT_SIDEDEFS:
        return "hhnnnh";
    case OT_VERTEXES:
        return "hh";
    case OT_SECTORS:
        return "hhnnhhh";
    default:
        return "";
    }
}

uint16_t SizeOfLayout(const char* layout) {
    uint16_t size = 0;
    for (const char* f = layout; *f; f++)
        size += *f == 'h' ? 2 : 8;
    return size;
}

} // namespace

uint16_t RecordSize(ObjectType kind) {
    return SizeOfLayout(LayoutOf(kind));
}

void DecodeRecords(ObjectType kind, const uint8_t* bytes, void* records, int32_t count) {
    const char* layout = LayoutOf(kind);
    uint8_t* out = static_cast<uint8_t*>(records);
    for (int32_t i = 0; i < count; i++) {
        for (const char* f = layout; *f; f++) {
            if (*f == 'n') {
                memcpy(out, bytes, 8);
                out += 8;
                bytes += 8;
                continue;
            }
            int16_t value = int16_t(uint16_t(bytes[0] | bytes[1] << 8));
            memcpy(out, &value, 2);
            out += 2;
            bytes += 2;
        }
    }
}

void EncodeRecords(ObjectType kind, const void* records, uint8_t* bytes, int32_t count) {
    const char* layout = LayoutOf(kind);
    const uint8_t* in = static_cast<const uint8_t*>(records);
    for (int32_t i = 0; i < count; i++) {
        for (const char* f = layout; *f; f++) {
            if (*f == 'n') {
                memcpy(bytes, in, 8);
                in += 8;
                bytes += 8;
                continue;
            }
            int16_t value;
            memcpy(&value, in, 2);
            bytes[0] = uint8_t(uint16_t(value) & 0xFF);
            bytes[1] = uint8_t(uint16_t(value) >> 8);
            in += 2;
            bytes += 2;
        }
    }
}
