// Graphics kernel: drivers, modes, drawing state and the framebuffer the display back-ends show.
#include "platform/kernel.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"

namespace {

struct Mode {
    int16_t width, height;
};

// A mode number in GrInit is an index into its driver's table; ModesOf repeats the table lengths,
// so the two must change together.
constexpr Mode kVgaModes[] = {{640, 200}, {640, 350}, {640, 480}};
constexpr Mode kVesaModes[] = {{320, 200},  {640, 400},   {640, 480},   {800, 600},
                               {1024, 768}, {1280, 1024}, {1600, 1200}, {1920, 1080}};
constexpr Mode kVga256Modes[] = {{320, 200}};

// The standard 16-colour scheme as 6-bit colour register values.
constexpr uint8_t kStandardColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

constexpr int kMaxUserDrivers = 10;
// Read from the top bit down: two pixels drawn, two skipped.
constexpr uint16_t kDottedPattern = 0xCCCC;

// All the kernel's state. The pixels are one byte each, row by row without padding, width * height
// of them once a mode is set. The viewport corners are inclusive framebuffer coordinates, and
// drawing calls add vx1 and vy1 to what they are given.
struct Kernel {
    bool active = false;
    int16_t driver = 0;
    std::string driverName; // of a user driver
    int16_t width = 0, height = 0;
    // Applied when a colour is drawn, not when it is set: with 0x0F, colour 17 is drawn as 1 while
    // GrColour still returns 17.
    uint8_t colourMask = 0xFF;
    std::vector<uint8_t> pixels;
    uint8_t registers[256][3] = {};
    int16_t result = GR_OK;
    std::string message;
    GrLineStyle lineStyle = GR_SOLID_LINE;
    int16_t thickness = 1;
    int16_t fillColour = 15;
    GrWriteMode writeMode = GR_COPY;
    int16_t background = 0;
    int16_t colour = 15;
    int16_t vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    bool clip = true;
    uint32_t generation = 1;
    std::vector<std::string> userDrivers;
    std::string refused;
};

Kernel k;

// The rectangle that drawing may touch, in framebuffer coordinates.
struct ClipBox {
    int x1, y1, x2, y2;
};

// Even with clipping off the box ends at the framebuffer's edges, so whatever is kept inside it
// can index the pixels without a further check.
ClipBox CurrentClip() {
    if (k.clip) return {k.vx1, k.vy1, k.vx2, k.vy2};
    return {0, 0, k.width - 1, k.height - 1};
}

void Changed() {
    k.generation++;
}

// Checks no bounds: the caller must have clipped the point already.
inline void Plot(int x, int y, uint8_t value, bool exclusive) {
    uint8_t& p = k.pixels[size_t(y) * k.width + x];
    p = exclusive ? uint8_t(p ^ value) : value;
}

// Division in C++ truncates towards zero, so negative numerators are rounded by hand: -7 / 2 gives
// -((7 + 1) / 2) = -4, not -3.
int64_t FloorDiv(int64_t a, int64_t b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// Rounding up is rounding the negated value down: 7 / 2 becomes -FloorDiv(-7, 2) = 4. As there, b
// must be positive.
int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// The inner loop of a line, one version per write mode so that the loop itself does not branch.
template <bool Exclusive, bool Solid>
void Walk(uint8_t* p, int64_t count, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
          int64_t rem, int64_t add, int64_t limit, uint8_t value, uint16_t pattern, int phase) {
    // The caller has clipped the run, so all `count` pixels lie in the framebuffer. The steps are
    // pointer distances: 1 or -1 along a row, plus or minus the width between rows.
    for (int64_t i = 0; i < count; i++) {
        // The pattern is read from its top bit and repeats every 16 steps; `phase` is the position
        // in it of the first pixel walked.
        if (Solid || (pattern & (0x8000 >> ((phase + i) & 15))))
            *p = Exclusive ? *p ^ value : value;
        p += majorStep;
        rem += add;
        // One subtraction is enough: rem starts below limit, and add (2 db) is at most limit (2
        // da) because the major axis is the longer one.
        if (rem >= limit) {
            rem -= limit;
            p += minorStep;
        }
    }
}

void WalkLine(uint8_t* p, int64_t count, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
              int64_t rem, int64_t add, int64_t limit, uint8_t value, bool exclusive,
              uint16_t pattern, int phase) {
    // A pattern with all bits set needs no test for each pixel, so it takes the solid versions.
    bool solid = pattern == 0xFFFF;
    if (exclusive && solid)
        Walk<true, true>(p, count, majorStep, minorStep, rem, add, limit, value, pattern, phase);
    else if (exclusive)
        Walk<true, false>(p, count, majorStep, minorStep, rem, add, limit, value, pattern, phase);
    else if (solid)
        Walk<false, true>(p, count, majorStep, minorStep, rem, add, limit, value, pattern, phase);
    else
        Walk<false, false>(p, count, majorStep, minorStep, rem, add, limit, value, pattern, phase);
}

// A line in framebuffer coordinates: pixel k of n + 1 lies at major = a0 + k * sa and
// minor = b0 + sb * floor((2 * k * db + da) / (2 * da)), so that clipping can start and stop at
// any step and still draw exactly the pixels of the whole line.
void RasterLine(int x1, int y1, int x2, int y2, const ClipBox& box, uint8_t value, bool exclusive,
                uint16_t pattern) {
    // The major axis is the one with the larger distance, x on a tie, so db never exceeds da and
    // each step moves one pixel along it. Everything below works in major (a) and minor (b) terms
    // and turns back into x and y only to find the pixel address.
    int dx = x2 - x1, dy = y2 - y1;
    bool xMajor = std::abs(dx) >= std::abs(dy);
    int a0 = xMajor ? x1 : y1, b0 = xMajor ? y1 : x1;
    int da = std::abs(xMajor ? dx : dy), db = std::abs(xMajor ? dy : dx);
    int sa = (xMajor ? dx : dy) < 0 ? -1 : 1, sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int aLo = xMajor ? box.x1 : box.y1, aHi = xMajor ? box.x2 : box.y2;
    int bLo = xMajor ? box.y1 : box.x1, bHi = xMajor ? box.y2 : box.x2;
    if (aLo > aHi || bLo > bHi) return;
    if (x1 >= box.x1 && x1 <= box.x2 && x2 >= box.x1 && x2 <= box.x2 && y1 >= box.y1 &&
        y1 <= box.y2 && y2 >= box.y1 && y2 <= box.y2) {
        // Wholly inside, the common case on a map: no clipping arithmetic.
        uint8_t* p = &k.pixels[size_t(y1) * k.width + x1];
        std::ptrdiff_t majorStep = xMajor ? sa : std::ptrdiff_t(sa) * k.width;
        std::ptrdiff_t minorStep = xMajor ? std::ptrdiff_t(sb) * k.width : sb;
        // Since db is at most da, both ends are the same point here, and the pattern's first bit
        // decides whether it shows.
        if (da == 0) {
            if (pattern & 0x8000) *p = exclusive ? uint8_t(*p ^ value) : value;
            return;
        }
        // Starting the remainder at da rounds to the nearest pixel. From (0, 0) to (4, 2), rem
        // starts at 4, add is 4 and limit is 8, so y runs 0, 1, 1, 2, 2.
        WalkLine(p, da + 1, majorStep, minorStep, da, 2LL * db, 2LL * da, value, exclusive, pattern,
                 0);
        return;
    }
    // Steps whose major coordinate lies inside.
    int64_t kLo = 0, kHi = da;
    // Solves aLo <= a0 + sa * k <= aHi for k; when the line runs backwards the two bounds change
    // places.
    if (sa > 0) {
        kLo = std::max<int64_t>(kLo, aLo - a0);
        kHi = std::min<int64_t>(kHi, aHi - a0);
    } else {
        kLo = std::max<int64_t>(kLo, a0 - aHi);
        kHi = std::min<int64_t>(kHi, a0 - aLo);
    }
    if (kLo > kHi) return;
    if (da == 0) { // a single point
        if (b0 >= bLo && b0 <= bHi && (pattern & 0x8000)) {
            if (xMajor)
                Plot(a0, b0, value, exclusive);
            else
                Plot(b0, a0, value, exclusive);
        }
        return;
    }
    // Steps whose minor offset m = floor((2k db + da) / (2 da)) lies inside.
    int64_t mLo = sb > 0 ? bLo - b0 : b0 - bHi;
    int64_t mHi = sb > 0 ? bHi - b0 : b0 - bLo;
    // m is never negative, so the line starts past the far side of the box and moves further away.
    if (mHi < 0) return;
    // Without minor movement m stays 0, so the line shows only if 0 lies between mLo and mHi; this
    // also keeps db = 0 out of the divisions below.
    if (db == 0) {
        if (mLo > 0) return;
    } else {
        // m >= mLo  <=>  2k db >= 2 da mLo - da ;  m <= mHi  <=>  2k db < 2 da (mHi + 1) - da
        if (mLo > 0) kLo = std::max(kLo, CeilDiv(2LL * da * mLo - da, 2LL * db));
        // The upper bound is strict, hence the rounding up and the minus one. With da = 4, db = 2
        // and mHi = 1 it gives 12 / 4 - 1 = 2, and step 3 is indeed the first with m = 2.
        kHi = std::min(kHi, CeilDiv(2LL * da * (mHi + 1) - da, 2LL * db) - 1);
    }
    if (kLo > kHi) return;
    // Incremental walk from kLo: numerator t = 2k db + da, minor step whenever t passes 2 da.
    int64_t t = 2LL * kLo * db + da;
    int64_t m = t / (2LL * da);
    int64_t rem = t - m * 2LL * da;
    int a = a0 + int(sa * kLo);
    int b = b0 + int(sb * m);
    int x = xMajor ? a : b, y = xMajor ? b : a;
    uint8_t* p = &k.pixels[size_t(y) * k.width + x];
    std::ptrdiff_t majorStep = xMajor ? sa : std::ptrdiff_t(sa) * k.width;
    std::ptrdiff_t minorStep = xMajor ? std::ptrdiff_t(sb) * k.width : sb;
    // Starting the pattern at the step number keeps the dots where the unclipped line has them. In
    // exclusive-or mode a line can then be erased under the same clip box.
    WalkLine(p, kHi - kLo + 1, majorStep, minorStep, rem, 2LL * db, 2LL * da, value, exclusive,
             pattern, int(kLo & 15));
}

// A user driver is known by its name alone, ignoring case. For another name the result is null
// with a count of 0, which GrInit reports as a missing driver file.
const Mode* ModesOf(int16_t driver, const std::string& name, int* count) {
    if (driver == GR_VGA) return *count = 3, kVgaModes;
    if (strcasecmp(name.c_str(), "VESA") == 0) return *count = 8, kVesaModes;
    if (strcasecmp(name.c_str(), "VGA256") == 0) return *count = 1, kVga256Modes;
    return *count = 0, nullptr;
}

// GrResult clears the code but not the text, so GrErrorMessage can still give the details
// afterwards.
void Fail(int16_t code, std::string text) {
    k.result = code;
    k.message = std::move(text);
}

} // namespace

// Installing a name again, in any case, returns its first number. Numbers follow the order of
// installation: the third new name gets GR_FIRST_USER_DRIVER + 2. Whether the driver has any modes
// is found out only in GrInit.
int16_t GrInstallUserDriver(const char* name) {
    for (size_t i = 0; i < k.userDrivers.size(); i++)
        if (strcasecmp(k.userDrivers[i].c_str(), name) == 0)
            return int16_t(GR_FIRST_USER_DRIVER + i);
    if (int(k.userDrivers.size()) >= kMaxUserDrivers) {
        Fail(GR_ERROR, "Graphics error (too many user drivers)");
        return GR_ERROR;
    }
    k.userDrivers.emplace_back(name);
    return int16_t(GR_FIRST_USER_DRIVER + k.userDrivers.size() - 1);
}

void GrInit(int16_t driver, int16_t mode, const char* /*path: drivers are built in*/) {
    // The old mode is closed before the new one is checked, so after a failure no graphics mode is
    // active. Callers learn of it through GrResult.
    if (k.active) GrClose();
    std::string name;
    if (driver != GR_VGA) {
        int index = driver - GR_FIRST_USER_DRIVER;
        if (index < 0 || index >= int(k.userDrivers.size()))
            return Fail(GR_INVALID_DRIVER, "Invalid device driver file");
        name = k.userDrivers[index];
    }
    int count = 0;
    const Mode* modes = ModesOf(driver, name, &count);
    // The built-in driver has an empty name here, so GrRefuseDriver cannot refuse it.
    bool refused = !name.empty() && strcasecmp(name.c_str(), k.refused.c_str()) == 0;
    if (!modes || refused)
        return Fail(GR_FILE_NOT_FOUND, "Device driver file not found (" + name + ".BGI)");
    if (mode < 0 || mode >= count)
        return Fail(GR_INVALID_MODE, "Invalid graphics mode for selected driver");
    const char* error = "";
    // The display is opened before any of the new mode is stored: a failure returns with the
    // previous size and pixels still in place and the kernel inactive.
    if (!DisplayOpen(modes[mode].width, modes[mode].height, &error))
        return Fail(GR_NOT_DETECTED, std::string("Graphics hardware not detected (") + error + ")");
    k.active = true;
    k.driver = driver;
    k.driverName = name;
    k.width = modes[mode].width;
    k.height = modes[mode].height;
    k.colourMask = driver == GR_VGA ? 0x0F : 0xFF;
    k.pixels.assign(size_t(k.width) * k.height, 0);
    // Only the first 16 registers get standard colours; the others stay black until
    // GrLoadColourRegisters sets them.
    memset(k.registers, 0, sizeof k.registers);
    memcpy(k.registers, kStandardColours, sizeof kStandardColours);
    k.lineStyle = GR_SOLID_LINE;
    k.thickness = 1;
    // The highest colour of the mode: 15 for the VGA driver, 255 for the others.
    k.colour = k.fillColour = k.colourMask;
    k.writeMode = GR_COPY;
    k.background = 0;
    k.vx1 = k.vy1 = 0;
    k.vx2 = int16_t(k.width - 1);
    k.vy2 = int16_t(k.height - 1);
    k.clip = true;
    k.result = GR_OK;
    Changed();
}

bool GrResize(int16_t width, int16_t height) {
    if (!k.active || width < 1 || height < 1) return false;
    const char* error = "";
    // On failure the kernel's size, pixels and viewport are left as they were.
    if (!DisplayOpen(width, height, &error)) return false;
    k.width = width;
    k.height = height;
    // The picture is lost and must be drawn again. The viewport returns to the whole screen, while
    // colours, registers, line style, write mode and the clip flag are kept.
    k.pixels.assign(size_t(k.width) * k.height, 0);
    k.vx1 = k.vy1 = 0;
    k.vx2 = int16_t(k.width - 1);
    k.vy2 = int16_t(k.height - 1);
    Changed();
    return true;
}

// Reading the result clears it: a second call returns GR_OK, so a caller that needs the code twice
// must keep it.
int16_t GrResult() {
    return std::exchange(k.result, GR_OK);
}

const char* GrErrorMessage(int16_t code) {
    switch (code) {
    case GR_OK:
        return "No error";
    case GR_NO_INIT:
        return "(BGI) graphics not installed";
    case GR_INVALID_MODE:
        return "Invalid graphics mode for selected driver";
    default:
        break;
    }
    // Texts that name a driver file or the display's own reason are those of the last failure.
    if (!k.message.empty()) return k.message.c_str();
    return "Graphics error";
}

// The pixels, size and drawing settings stay in memory. GrWidth and GrHeight then return 0,
// whereas GrMaxX and GrMaxY still answer for the last mode.
void GrClose() {
    if (!k.active) return;
    k.active = false;
    DisplayClose();
}

bool GrActive() {
    return k.active;
}
int16_t GrColourCount() {
    return k.colourMask == 0x0F ? 16 : 256;
}

void GrClearDevice() {
    if (!k.active) return;
    // Fills the whole framebuffer, whatever the viewport and clipping.
    std::fill(k.pixels.begin(), k.pixels.end(), uint8_t(k.background & k.colourMask));
    Changed();
}

int16_t GrMaxX() {
    return int16_t(k.width - 1);
}
int16_t GrMaxY() {
    return int16_t(k.height - 1);
}

void GrSetLineStyle(GrLineStyle style, int16_t thickness) {
    k.lineStyle = style;
    // Two widths exist: anything but 3 draws as 1.
    k.thickness = thickness == 3 ? 3 : 1;
}
void GrSetFillColour(int16_t colour) {
    k.fillColour = colour;
}
void GrSetTextStyle() {}
void GrSetWriteMode(GrWriteMode mode) {
    k.writeMode = mode;
}
void GrSetBackground(int16_t colour) {
    k.background = colour;
}
void GrSetColour(int16_t colour) {
    k.colour = colour;
}
int16_t GrColour() {
    return k.colour;
}

void GrLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!k.active) return;
    ClipBox box = CurrentClip();
    // The sums are made in int, so a far endpoint plus the viewport's origin does not wrap at 16
    // bits; RasterLine clips it.
    int ax1 = k.vx1 + x1, ay1 = k.vy1 + y1, ax2 = k.vx1 + x2, ay2 = k.vy1 + y2;
    uint8_t value = uint8_t(k.colour & k.colourMask);
    bool exclusive = k.writeMode == GR_XOR;
    uint16_t pattern = k.lineStyle == GR_DOTTED_LINE ? kDottedPattern : 0xFFFF;
    if (k.thickness == 3) {
        // Three parallel lines, side by side across the major axis: no pixel is drawn twice.
        bool xMajor = std::abs(ax2 - ax1) >= std::abs(ay2 - ay1);
        for (int d = -1; d <= 1; d++) {
            if (xMajor)
                RasterLine(ax1, ay1 + d, ax2, ay2 + d, box, value, exclusive, pattern);
            else
                RasterLine(ax1 + d, ay1, ax2 + d, ay2, box, value, exclusive, pattern);
        }
    } else {
        RasterLine(ax1, ay1, ax2, ay2, box, value, exclusive, pattern);
    }
    Changed();
}

void GrCircle(int16_t cx, int16_t cy, int16_t radius) {
    if (!k.active || radius < 0) return;
    ClipBox box = CurrentClip();
    int ox = k.vx1 + cx, oy = k.vy1 + cy;
    uint8_t value = uint8_t(k.colour & k.colourMask);
    bool exclusive = k.writeMode == GR_XOR;
    auto put = [&](int x, int y) {
        x += ox;
        y += oy;
        if (x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2) Plot(x, y, value, exclusive);
    };
    // Midpoint circle over one octant; each pixel of the circle is put exactly once, so that
    // drawing it twice in exclusive-or mode restores the screen.
    int x = 0, y = radius, d = 1 - radius;
    while (x <= y) {
        // On the axes and the diagonal some of the eight mirror images coincide, so those points
        // put fewer pixels; radius 0 puts one.
        if (x == 0) {
            put(0, y);
            if (y != 0) put(0, -y), put(y, 0), put(-y, 0);
        } else if (x == y) {
            put(x, y), put(-x, y), put(x, -y), put(-x, -y);
        } else {
            put(x, y), put(-x, y), put(x, -y), put(-x, -y);
            put(y, x), put(-y, x), put(y, -x), put(-y, -x);
        }
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            y--;
        }
        x++;
    }
    Changed();
}

// The corners may come in any order and both belong to the bar. It uses the fill colour and
// ignores the write mode.
void GrBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!k.active) return;
    ClipBox box = CurrentClip();
    int left = std::max(box.x1, k.vx1 + std::min(x1, x2));
    int right = std::min(box.x2, k.vx1 + std::max(x1, x2));
    int top = std::max(box.y1, k.vy1 + std::min(y1, y2));
    int bottom = std::min(box.y2, k.vy1 + std::max(y1, y2));
    uint8_t value = uint8_t(k.fillColour & k.colourMask);
    // The test on left and right matters: for a bar wholly beside the clip box, right - left + 1
    // can be negative and would become a huge size.
    for (int y = top; y <= bottom && left <= right; y++)
        memset(&k.pixels[size_t(y) * k.width + left], value, size_t(right - left + 1));
    Changed();
}

// (x, y) is the top left corner of the first character. Only the set bits are drawn, so the
// background shows through, and always by copying, whatever the write mode.
void GrText(int16_t x, int16_t y, const char* text) {
    if (!k.active) return;
    ClipBox box = CurrentClip();
    uint8_t value = uint8_t(k.colour & k.colourMask);
    int px = k.vx1 + x, py = k.vy1 + y;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++, px += 8) {
        const uint8_t* glyph = FontGlyph(*c);
        for (int r = 0; r < 8; r++) {
            int yy = py + r;
            if (yy < box.y1 || yy > box.y2 || !glyph[r]) continue;
            for (int col = 0; col < 8; col++) {
                int xx = px + col;
                if ((glyph[r] & (0x80 >> col)) && xx >= box.x1 && xx <= box.x2)
                    Plot(xx, yy, value, false);
            }
        }
    }
    Changed();
}

void GrPutPixel(int16_t x, int16_t y, int16_t colour) {
    if (!k.active) return;
    ClipBox box = CurrentClip();
    int px = k.vx1 + x, py = k.vy1 + y;
    if (px < box.x1 || px > box.x2 || py < box.y1 || py > box.y2) return;
    Plot(px, py, uint8_t(colour & k.colourMask), false);
    Changed();
}

void GrPutImage(int16_t x, int16_t y, const void* image, GrWriteMode mode) {
    if (!k.active) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    // The picture starts with width and height as 16-bit values, low byte first, followed by one
    // byte per pixel in rows. A width field of 7 means 8 pixels, or 7 under VGA256.
    int w = bytes[0] | bytes[1] << 8, h = bytes[2] | bytes[3] << 8;
    // The 256-colour picture driver counts the sizes themselves, the others count from 0.
    if (strcasecmp(k.driverName.c_str(), "VGA256") != 0) w++, h++;
    const uint8_t* data = bytes + 4;
    ClipBox box = CurrentClip();
    for (int r = 0; r < h; r++) {
        int py = k.vy1 + y + r;
        if (py < box.y1 || py > box.y2) continue;
        for (int c = 0; c < w; c++) {
            int px = k.vx1 + x + c;
            // Clipped pixels are skipped but still counted in the index, so the visible part keeps
            // its place. The mode is the argument, not the one of GrSetWriteMode.
            if (px >= box.x1 && px <= box.x2)
                Plot(px, py, uint8_t(data[r * w + c] & k.colourMask), mode == GR_XOR);
        }
    }
    Changed();
}

void GrSetViewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip) {
    // The corners are framebuffer coordinates, not relative to the old viewport. A bad rectangle
    // leaves the old one in force; this check is what keeps the clip box inside the framebuffer.
    if (x1 < 0 || y1 < 0 || x2 >= k.width || y2 >= k.height || x1 > x2 || y1 > y2) {
        k.result = GR_ERROR;
        return;
    }
    k.vx1 = x1, k.vy1 = y1, k.vx2 = x2, k.vy2 = y2;
    k.clip = clip;
}

void GrLoadColourRegisters(int16_t first, int16_t count, const uint8_t* rgb) {
    // Entries past register 255 are ignored, and each component is cut to 6 bits.
    for (int i = 0; i < count && first + i < 256; i++)
        for (int c = 0; c < 3; c++)
            k.registers[first + i][c] = rgb[3 * i + c] & 63;
    Changed();
}

void GrRefuseDriver(const char* name) {
    // Null lifts the refusal. The name counts at the next GrInit; a mode already open goes on.
    k.refused = name ? name : "";
}

int16_t GrWidth() {
    return k.active ? k.width : 0;
}
int16_t GrHeight() {
    return k.active ? k.height : 0;
}

uint8_t GrPixel(int16_t x, int16_t y) {
    // Takes framebuffer coordinates, without the viewport's origin, and answers 0 outside the
    // screen.
    if (!k.active || x < 0 || y < 0 || x >= k.width || y >= k.height) return 0;
    return k.pixels[size_t(y) * k.width + x];
}

// The pointer holds until the next GrInit or GrResize, either of which may move the pixels.
const uint8_t* GrPixels() {
    return k.pixels.data();
}
const uint8_t* GrColourRegister(int16_t index) {
    // The index wraps at 256, so any value leads to a valid register.
    return k.registers[index & 0xFF];
}
// A different number means the picture or the colours may have changed; drawing calls raise it
// even when everything they drew was clipped away.
uint32_t GrFrameGeneration() {
    return k.generation;
}
