// Graphics kernel: an 8-bit indexed framebuffer with a 256-entry palette and its drivers.
#pragma once
#include <cstdint>

// Driver numbers. User drivers installed by name get numbers from GR_FIRST_USER_DRIVER on.
constexpr int16_t GR_VGA = 9; // standard VGA: mode 2 is 640x480 with 16 colours
constexpr int16_t GR_VGA_HI = 2;
constexpr int16_t GR_FIRST_USER_DRIVER = 10;

// Result codes.
constexpr int16_t GR_OK = 0;
constexpr int16_t GR_NO_INIT = -1;
constexpr int16_t GR_NOT_DETECTED = -2;
constexpr int16_t GR_FILE_NOT_FOUND = -3;
constexpr int16_t GR_INVALID_DRIVER = -4;
constexpr int16_t GR_INVALID_MODE = -10;
constexpr int16_t GR_ERROR = -11;

enum GrLineStyle : int16_t { GR_SOLID_LINE = 0, GR_DOTTED_LINE = 1 };
enum GrWriteMode : int16_t { GR_COPY = 0, GR_XOR = 1 };

// Drivers and modes. "VESA" (256 colours): 0 320x200, 1 640x400, 2 640x480, 3 800x600,
// 4 1024x768, 5 1280x1024, 6 1600x1200, 7 1920x1080. "VGA256": 0 320x200. Names ignore case.
int16_t GrInstallUserDriver(const char* name); // a driver number, or GR_ERROR when full
void GrInit(int16_t driver, int16_t mode, const char* path);
int16_t GrResult();                       // result of the last operation; reading clears it
const char* GrErrorMessage(int16_t code); // text of a result, naming the driver file if need be
void GrClose();
bool GrActive();
int16_t GrColourCount(); // 16 or 256

void GrClearDevice();
int16_t GrMaxX();
int16_t GrMaxY();
void GrSetLineStyle(GrLineStyle style, int16_t thickness); // thickness 1 or 3
void GrSetFillColour(int16_t colour);                      // solid fill
void GrSetTextStyle(); // the one font: 8x8, horizontal, magnification 1
void GrSetWriteMode(GrWriteMode mode);
void GrSetBackground(int16_t colour);
void GrSetColour(int16_t colour);
int16_t GrColour();

// Drawing, in viewport coordinates. Lines and circles follow the write mode; bars, text, pixels
// and images (unless asked for exclusive-or) overwrite.
void GrLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GrCircle(int16_t x, int16_t y, int16_t radius);
void GrBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GrText(int16_t x, int16_t y, const char* text);
void GrPutPixel(int16_t x, int16_t y, int16_t colour);
// A block image: two 16-bit sizes (width - 1 and height - 1, or width and height with the
// "VGA256" driver), then the pixels row by row.
void GrPutImage(int16_t x, int16_t y, const void* image, GrWriteMode mode);
void GrSetViewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip);

// The video BIOS service that loads a block of colour registers (6-bit red, green, blue).
void GrLoadColourRegisters(int16_t first, int16_t count, const uint8_t* rgb);

// The framebuffer takes this size in the mode it is in (the window grew or shrank): the pixels
// are cleared, the palette and the drawing state stay, the viewport is the whole screen. False
// (nothing changed) without graphics or when the display cannot take the size.
bool GrResize(int16_t width, int16_t height);

// Test hook: initialising the driver of this name fails as if its file were missing (null: none).
void GrRefuseDriver(const char* name);

// Reading back, for the display back-ends and tests (framebuffer coordinates, no viewport).
int16_t GrWidth();
int16_t GrHeight();
uint8_t GrPixel(int16_t x, int16_t y);          // 0 outside the framebuffer
const uint8_t* GrPixels();                      // width x height bytes, row by row
const uint8_t* GrColourRegister(int16_t index); // 3 bytes of 6-bit red, green, blue
uint32_t GrFrameGeneration(); // changes whenever pixels or colour registers change
