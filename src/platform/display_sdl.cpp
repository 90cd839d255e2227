// The sdl display: a resizable window showing the framebuffer, and its keyboard and mouse.
#include "platform/display_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/script.h"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int16_t width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t presentedGeneration = 0;
    bool pointerShown = false;
    int16_t pointerX = -1, pointerY = -1;
    bool mustPresent = true;
    bool shown = false; // in text mode the window is kept hidden, to keep its size and place
    bool keyTakenFromKeyDown = false; // the text event of this key press is a duplicate
    // Shift state and buttons as of the last event handled. SDL's own state already counts every
    // event fetched from the window system, later ones included.
    uint16_t shift = 0;
    int16_t buttons = 0;
    bool scrollLock = false;
    bool pointerInside = true; // the system pointer is over the window
    bool smooth = false;       // the texture is scaled with filtering (shown smaller)
    // The inside the program gave the window, and the whole multiple of the framebuffer it was
    // at then (1 when shown smaller): a window of another size was resized by the user.
    int placedW = 0, placedH = 0;
    int16_t openScale = 1;
};

Window w;
std::string lastError;

struct Presents {
    uint32_t count = 0;
    double lastSeconds = 0;
} presents;

// The pointer: 1 outline, 2 fill.
constexpr const char* kPointer[] = {
    "1",        "11",       "121",       "1221",       "12221",       "122221",
    "1222221",  "12222221", "122222221", "1222222221", "12222211111", "1221221",
    "121 1221", "11  1221", "1    1221", "     1221",  "      11",
};

uint16_t ShiftFlagsOf(SDL_Keymod m) {
    uint16_t f = 0;
    if (m & KMOD_RSHIFT) f |= SHIFT_RIGHT;
    if (m & KMOD_LSHIFT) f |= SHIFT_LEFT;
    if (m & KMOD_CTRL) f |= SHIFT_CTRL;
    if (m & KMOD_ALT) f |= SHIFT_ALT;
    if (m & KMOD_SCROLL) f |= SHIFT_SCROLL_LOCK;
    if (m & KMOD_NUM) f |= 0x20;
    if (m & KMOD_CAPS) f |= 0x40;
    return f;
}

// Keys that type no character, by their BIOS codes; 0 for the others.
uint16_t NonCharacterKey(SDL_Keycode sym, uint16_t flags) {
    bool shift = flags & (SHIFT_LEFT | SHIFT_RIGHT);
    bool numLock = flags & 0x20;
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        int n = int(sym - SDLK_F1);
        int base = (flags & SHIFT_ALT) ? 0x68 : (flags & SHIFT_CTRL) ? 0x5E : shift ? 0x54 : 0x3B;
        return uint16_t((base + n) << 8);
    }
    switch (sym) {
    case SDLK_ESCAPE:
        return KEY_ESC;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KEY_ENTER;
    case SDLK_BACKSPACE:
        return KEY_BACKSPACE;
    case SDLK_TAB:
        return shift ? KEY_SHIFT_TAB : KEY_TAB;
    case SDLK_F11:
        return 0x8500;
    case SDLK_F12:
        return 0x8600;
    case SDLK_UP:
        return KEY_UP;
    case SDLK_DOWN:
        return KEY_DOWN;
    case SDLK_LEFT:
        return KEY_LEFT;
    case SDLK_RIGHT:
        return KEY_RIGHT;
    case SDLK_HOME:
        return KEY_HOME;
    case SDLK_END:
        return KEY_END;
    case SDLK_PAGEUP:
        return KEY_PGUP;
    case SDLK_PAGEDOWN:
        return KEY_PGDN;
    case SDLK_INSERT:
        return KEY_INS;
    case SDLK_DELETE:
        return KEY_DEL;
    default:
        break;
    }
    if (!numLock) { // the keypad's second meaning
        switch (sym) {
        case SDLK_KP_8:
            return KEY_UP;
        case SDLK_KP_2:
            return KEY_DOWN;
        case SDLK_KP_4:
            return KEY_LEFT;
        case SDLK_KP_6:
            return KEY_RIGHT;
        case SDLK_KP_7:
            return KEY_HOME;
        case SDLK_KP_1:
            return KEY_END;
        case SDLK_KP_9:
            return KEY_PGUP;
        case SDLK_KP_3:
            return KEY_PGDN;
        case SDLK_KP_0:
            return KEY_INS;
        case SDLK_KP_PERIOD:
            return KEY_DEL;
        default:
            break;
        }
    }
    return 0;
}

void OnKeyDown(const SDL_KeyboardEvent& e) {
    // Scroll Lock is a toggle that the keyboard layer keeps, not SDL's modifier state.
    if (e.keysym.sym == SDLK_SCROLLLOCK && !e.repeat) {
        w.scrollLock = !w.scrollLock;
        SetScrollLock(w.scrollLock);
        return;
    }
    uint16_t flags = w.shift = ShiftFlagsOf(SDL_Keymod(e.keysym.mod));
    w.keyTakenFromKeyDown = false;
    uint16_t code = NonCharacterKey(e.keysym.sym, flags);
    if (!code && (flags & (SHIFT_ALT | SHIFT_CTRL)) && e.keysym.sym < 128) {
        char c = char(e.keysym.sym);
        if (flags & SHIFT_ALT)
            code = AltKeyCode(c);
        else if (c >= 'a' && c <= 'z')
            code = CharKeyCode(char(c - 'a' + 1));
    }
    if (!code) return; // a character: it comes as text
    w.keyTakenFromKeyDown = true;
    PushKey(code, flags);
}

void OnText(const char* text) {
    if (w.keyTakenFromKeyDown) return;
    uint16_t flags = w.shift;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++)
        if (*c < 128 && CharKeyCode(char(*c))) {
            const char one[2] = {char(*c), 0};
            PushText(one, flags);
        }
}

int16_t ButtonsOf(uint32_t state) {
    int16_t b = 0;
    if (state & SDL_BUTTON_LMASK) b |= MOUSE_LEFT;
    if (state & SDL_BUTTON_RMASK) b |= MOUSE_RIGHT;
    if (state & SDL_BUTTON_MMASK) b |= MOUSE_MIDDLE;
    return b;
}

void OnEvent(const SDL_Event& e) {
    // A script is the only source of input while it runs, so that runs repeat exactly.
    bool live = !ScriptActive();
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            PushWindowClose();
        } else if (e.window.event == SDL_WINDOWEVENT_ENTER ||
                   e.window.event == SDL_WINDOWEVENT_LEAVE) {
            w.pointerInside = e.window.event == SDL_WINDOWEVENT_ENTER;
            if (live) PushPointerInside(w.pointerInside);
        } else {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && live)
                PushWindowResize(int16_t(std::clamp(e.window.data1, 0, 32767)),
                                 int16_t(std::clamp(e.window.data2, 0, 32767)));
            w.mustPresent = true;
        }
        break;
    case SDL_KEYDOWN:
        if (live) OnKeyDown(e.key);
        break;
    case SDL_KEYUP:
        w.shift = ShiftFlagsOf(SDL_Keymod(e.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        if (live) OnText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (live)
            PushMouseMotion(int16_t(e.motion.x), int16_t(e.motion.y),
                            w.buttons = ButtonsOf(e.motion.state), w.shift, w.pointerInside);
        break;
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (live && steps != 0) PushMouseWheel(int16_t(std::clamp(steps, -100, 100)));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int16_t bit = int16_t(ButtonsOf(SDL_BUTTON(e.button.button)));
        w.buttons = int16_t(e.type == SDL_MOUSEBUTTONDOWN ? w.buttons | bit : w.buttons & ~bit);
        if (live)
            PushMouse(int16_t(e.button.x), int16_t(e.button.y), w.buttons, w.shift, w.pointerInside,
                      int16_t(std::clamp<int>(e.button.clicks, 1, 2)));
        break;
    }
    default:
        break;
    }
}

void DrawPointer(int16_t px, int16_t py) {
    for (int r = 0; r < int(std::size(kPointer)); r++)
        for (int c = 0; kPointer[r][c]; c++) {
            int x = px + c, y = py + r;
            if (kPointer[r][c] == ' ' || x >= w.width || y >= w.height) continue;
            w.rgb[size_t(y) * w.width + x] = kPointer[r][c] == '1' ? 0xFF000000u : 0xFFFFFFFFu;
        }
}

// Filtered when shown smaller than the framebuffer, so that 8-pixel text stays legible; sharp
// pixels otherwise.
void ChooseScaling() {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(w.renderer, &outW, &outH) != 0) return;
    bool smaller = outW < w.width || outH < w.height;
    if (smaller == w.smooth) return;
    SDL_SetTextureScaleMode(w.texture, smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    w.smooth = smaller;
}

void Present() {
    int16_t px = 0, py = 0, buttons = 0;
    MouseCurrent(&px, &py, &buttons);
    bool shown = MousePointerVisible() && MouseInside();
    bool pointerChanged =
        shown != w.pointerShown || (shown && (px != w.pointerX || py != w.pointerY));
    if (!w.mustPresent && !pointerChanged && GrFrameGeneration() == w.presentedGeneration) return;
    FrameToArgb(w.rgb.data());
    if (shown) DrawPointer(px, py);
    SDL_UpdateTexture(w.texture, nullptr, w.rgb.data(), w.width * 4);
    ChooseScaling();
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
    w.presentedGeneration = GrFrameGeneration();
    w.pointerShown = shown, w.pointerX = px, w.pointerY = py;
    w.mustPresent = false;
    presents.count++;
    presents.lastSeconds = SteadySeconds();
}

void Destroy() {
    if (w.texture) SDL_DestroyTexture(w.texture);
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(w.window);
    }
    w = Window{};
}

bool Failed(const char** error) {
    lastError = SDL_GetError();
    *error = lastError.c_str();
    Destroy();
    return false;
}

// Where the window may go: the desktop's usable area (without panels), else the whole screen.
SDL_Rect UsableArea() {
    int display = w.window ? std::max(0, SDL_GetWindowDisplayIndex(w.window)) : 0;
    SDL_Rect area{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
    return area;
}

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The frame the window manager put around the window. Known only once the window is shown, and a
// moment later; `wait` gives it up to a fifth of a second (without a window manager there is none).
Borders FrameBorders(bool wait) {
    Borders b;
    for (int tries = wait ? 20 : 1; tries > 0; tries--) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(w.window, &b.top, &b.left, &b.bottom, &b.right) == 0 &&
            (b.top || b.left || b.bottom || b.right))
            break;
        b = Borders{};
        if (tries > 1) SDL_Delay(10);
    }
    return b;
}

// The window's inside for the framebuffer in a room: as large a whole multiple as fits most of it,
// or, when the framebuffer itself does not fit, the framebuffer scaled down, its aspect kept.
SDL_Rect FittedSize(int width, int height, int roomW, int roomH) {
    if (width <= roomW && height <= roomH) {
        int scale = std::max(1, std::min(roomW / width, roomH / height));
        return {0, 0, width * scale, height * scale};
    }
    double fit = std::min(double(roomW) / width, double(roomH) / height);
    return {0, 0, std::max(1, int(width * fit)), std::max(1, int(height * fit))};
}

// The window with its frame inside the usable area, centred there.
SDL_Rect FittedWindow(int width, int height, const Borders& b) {
    SDL_Rect area = UsableArea();
    int roomW = std::max(1, area.w - b.left - b.right),
        roomH = std::max(1, area.h - b.top - b.bottom);
    SDL_Rect r = FittedSize(width, height, roomW, roomH);
    r.x = area.x + b.left + (roomW - r.w) / 2;
    r.y = area.y + b.top + (roomH - r.h) / 2;
    return r;
}

void Placed(const SDL_Rect& r, int width) {
    w.placedW = r.w, w.placedH = r.h;
    w.openScale = int16_t(std::max(1, r.w / std::max(1, width)));
}

bool CreateWindow(int16_t width, int16_t height) {
    SDL_Rect r = FittedWindow(width, height, Borders{});
    w.window =
        SDL_CreateWindow("MAV II", r.x, r.y, r.w, r.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!w.window) return false;
    Placed(r, width);
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) return false;
    SDL_ShowCursor(SDL_DISABLE); // the framebuffer's own pointer shows instead
    return true;
}

// Once shown, the window manager's frame is known: a window that fills most of the desktop is
// sized and placed again so that the frame fits too.
void FitFrame(int16_t width, int16_t height) {
    SDL_Rect first = FittedWindow(width, height, Borders{}), area = UsableArea();
    constexpr int kFrameRoom = 80; // more than any title bar and edges
    if (first.w + kFrameRoom <= area.w && first.h + kFrameRoom <= area.h) return;
    Borders b = FrameBorders(true);
    SDL_Rect r = FittedWindow(width, height, b);
    Placed(r, width);
    SDL_SetWindowSize(w.window, r.w, r.h);
    SDL_SetWindowPosition(w.window, r.x, r.y);
}

} // namespace

bool SdlOpen(int16_t width, int16_t height, const char** error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Ctrl+C in the terminal should stop the program as usual, not close the window.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            lastError = SDL_GetError();
            *error = lastError.c_str();
            return false;
        }
    }
    const bool created = !w.window;
    if (created && !CreateWindow(width, height)) return Failed(error);
    if (!w.shown) {
        SDL_ShowWindow(w.window);
        SDL_StartTextInput();
        w.shown = true;
    }
    if (created) FitFrame(width, height);
    if (w.texture) SDL_DestroyTexture(w.texture);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    if (!w.texture) return Failed(error);
    w.smooth = false;
    // Scaled with its aspect kept, bars around it, mouse positions in framebuffer pixels.
    SDL_RenderSetLogicalSize(w.renderer, width, height);
    w.width = width, w.height = height;
    w.rgb.assign(size_t(width) * height, 0xFF000000u);
    w.mustPresent = true;
    return true;
}

void SdlClose() {
    if (!w.shown) return;
    SDL_StopTextInput();
    SDL_HideWindow(w.window);
    w.shown = false;
}

bool SdlIsOpen() {
    return w.shown;
}

void SdlPump(int waitMs) {
    if (!w.shown) return;
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e))
        OnEvent(e), any = true;
    if (waitMs <= 0) return;
    Present();
    if (!any && SDL_WaitEventTimeout(&e, waitMs)) {
        OnEvent(e);
        while (SDL_PollEvent(&e))
            OnEvent(e);
    }
}

void SdlPresent() {
    if (w.shown) Present();
}

uint32_t SdlPresentCount() {
    return presents.count;
}

double SdlLastPresentSeconds() {
    return presents.lastSeconds;
}

bool SdlResizedWindow(int16_t* width, int16_t* height, int16_t* openScale) {
    if (!w.shown) return false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    if (ww == w.placedW && wh == w.placedH) return false;
    *width = int16_t(std::clamp(ww, 1, 32767));
    *height = int16_t(std::clamp(wh, 1, 32767));
    *openScale = w.openScale;
    return true;
}

void SdlWarpPointer(int16_t x, int16_t y) {
    if (!w.shown || ScriptActive()) return;
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(w.renderer, x + 0.5f, y + 0.5f, &wx, &wy);
    SDL_WarpMouseInWindow(w.window, wx, wy);
}

void SdlShutdown() {
    Destroy();
    SdlCloseAudio();
    if (SDL_WasInit(0)) SDL_Quit();
}

bool SdlPresentedPixel(int16_t x, int16_t y, uint32_t* argb) {
    if (!w.shown || x < 0 || y < 0 || x >= w.width || y >= w.height) return false;
    *argb = w.rgb[size_t(y) * w.width + x];
    return true;
}

namespace {
const WindowBackEnd kSdlWindow = {SdlOpen,
                                  SdlClose,
                                  SdlIsOpen,
                                  SdlPump,
                                  SdlPresent,
                                  SdlPresentCount,
                                  SdlLastPresentSeconds,
                                  SdlWarpPointer,
                                  SdlShutdown,
                                  SdlPresentedPixel,
                                  SdlStartTone,
                                  SdlResizedWindow};
// Linked as objects into the programs with a window, so this runs before their main.
[[maybe_unused]] const bool installed = (InstallWindowBackEnd(&kSdlWindow), true);
} // namespace
