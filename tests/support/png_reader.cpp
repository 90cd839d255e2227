// Reading screenshots back: a PNG file as 8-bit RGB pixels, row by row.
#include "support/png_reader.h"

#include <png.h>

bool ReadPng(const std::string& path, RgbImage* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr)) return false;
    out->width = int(image.width);
    out->height = int(image.height);
    return true;
}
