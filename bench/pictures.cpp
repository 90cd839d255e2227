// Benchmark of the previews: the time to draw every wall texture, flat and sprite of a WAD as the
// choosers and the viewer draw them (640x480 in the game's colours, headless).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/settings.h"
#include "level/textures.h"
#include "pictures/sprites.h"
#include "platform/input.h"
#include "timing.h"
#include "ui/graphics.h"
#include "ui/pictures.h"
#include "wad/wad.h"

namespace {

using Preview = void (*)(int16_t, int16_t, int16_t, int16_t, const char*);

struct Timed {
    std::string name;
    double median;
};

// Each name's median over `runs` draws into a preview area of the choosers' size; prints the
// mean, the median and the slowest names.
void Report(const char* what, const std::vector<std::string>& names, Preview preview, int16_t width,
            int16_t height, int runs) {
    const int16_t x0 = 276, y0 = 176; // the wall chooser's preview area, centred at 640x480
    std::vector<Timed> timed;
    for (const std::string& name : names) {
        const Figures f = Measure(runs, [&] {
            ResetInput(); // each preview looks at the keyboard: keep the idle headless input
                          // patient
            preview(x0, y0, int16_t(x0 + width - 1), int16_t(y0 + height - 1), name.c_str());
        });
        timed.push_back({name, f.median});
    }
    if (timed.empty()) return;
    std::sort(timed.begin(), timed.end(),
              [](const Timed& a, const Timed& b) { return a.median > b.median; });
    double total = 0;
    for (const Timed& t : timed)
        total += t.median;
    std::printf("%-14s %5zu previews  mean %6.3f ms  median %6.3f ms  slowest %6.3f ms (%s)\n",
                what, timed.size(), total / double(timed.size()), timed[timed.size() / 2].median,
                timed[0].median, timed[0].name.c_str());
    std::printf("%-14s slowest five:", "");
    for (size_t i = 0; i < std::min<size_t>(5, timed.size()); i++)
        std::printf(" %s %.3f", timed[i].name.c_str(), timed[i].median);
    std::printf("\n");
}

std::vector<std::string> Names(char** names, int16_t count) {
    return std::vector<std::string>(names, names + count);
}

} // namespace

int main(int argc, char** argv) {
    const auto [wad, unusedLevel, runs] = ReadLevelBenchArgs(argc, argv, 9);
    (void)unusedLevel;
    LoadMainWad(wad);
    LoadWallTextureNames();
    LoadFlatNames();
    std::vector<std::string> sprites;
    ReadSpriteNames(&sprites);
    settings.video = 2;
    EnterGraphics();
    Report("wall textures", Names(wallTextures, wallTextureCount), DrawWallTexturePreview, 256, 128,
           runs);
    Report("flats", Names(flatNames, flatCount), DrawFlatPreview, 64, 64, runs);
    Report("sprites", sprites, DrawPatchPicture, 256, 128, runs);
    std::printf("goal: the slowest wall texture preview under 2 ms\n");
    LeaveGraphics();
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
    return 0;
}
