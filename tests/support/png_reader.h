// Reading screenshots back: a PNG file as 8-bit RGB pixels, row by row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // 3 bytes a pixel
    // One component (0 red, 1 green, 2 blue) of the pixel at (x, y).
    int At(int x, int y, int component) const {
        return rgb[(size_t(y) * width + x) * 3 + component];
    }
};

// False when the file is missing or not a PNG.
bool ReadPng(const std::string& path, RgbImage* image);
