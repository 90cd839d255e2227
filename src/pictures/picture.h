// Picture entries (patches and sprites): columns of posts decoded into pixels, damage and all.
#pragma once
#include <cstdint>
#include <vector>

// One run of pixels of a column: drawn from (column, row) downwards.
struct PicturePost {
    int16_t column;
    int16_t row;
    int16_t length;
    int32_t first; // index of its first palette index in Picture::data
};

struct Picture {
    int16_t width = 0, height = 0, leftOffset = 0, topOffset = 0; // as the header says
    std::vector<uint8_t> data;                                    // the entry's bytes
    std::vector<PicturePost> posts; // column by column, each column's posts in order
};

// PICTURE_DAMAGED: something was unsound; the posts are what could be read.
enum PictureResult { PICTURE_SOUND, PICTURE_DAMAGED, PICTURE_MISSING };

// Decodes the bytes of a picture entry (already in picture->data). Unsound parts are left out:
// a column whose offset lies outside the entry, a column without its end mark (the posts before
// it stay), the part of a post past the entry, columns the entry is too short to list.
PictureResult DecodePicture(Picture* picture);

// The picture entry `name` of the master directory (exact name, at most 8 characters).
PictureResult LoadPicture(const char* name, Picture* picture);
