// Screenshots: the framebuffer through the colour registers, written as an RGB PNG.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"

// Converts the framebuffer with FrameToArgb and writes it row by row through libpng. It gives
// false when the file cannot be opened, libpng fails or closing the file fails.
bool SaveScreenshot(const char* fileName) {
    int width = GrWidth(), height = GrHeight();
    FILE* file = fopen(fileName, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so later
    // failures also clean up here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Text mode has no framebuffer: the picture is then a single black pixel.
    int w = width > 0 ? width : 1, h = height > 0 ? height : 1;
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Empty when no mode is active, as width and height are then 0.
    std::vector<uint32_t> argb(size_t(width) * height);
    if (!argb.empty()) FrameToArgb(argb.data());
    // The zeros supply the black pixel: the inner loop runs to width, not w, and writes nothing
    // then.
    std::vector<png_byte> row(size_t(w) * 3, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t c = argb[size_t(y) * width + x];
            // Red lies in bits 16 to 23; the cast drops everything above.
            row[size_t(x) * 3] = png_byte(c >> 16);
            row[size_t(x) * 3 + 1] = png_byte(c >> 8);
            row[size_t(x) * 3 + 2] = png_byte(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may be written only now, so a full disk can first show here.
    bool ok = fclose(file) == 0;
    return ok;
}
