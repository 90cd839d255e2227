// Benchmark of waiting dialogs: the processor time a menu and a question use while they wait.

#include <chrono>
#include <cstdio>

#include "base/settings.h"
#include "platform/input.h"
#include "timing.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace {

// Runs the dialog (ended from outside by a key) and prints its share of one core while open.
template <typename Dialog> void Report(const char* what, Dialog dialog) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    dialog();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processor = ProcessorSeconds() - processorStart;
    std::printf("%-36s open %5.2f s  processor %5.3f s  %5.1f %% of a core\n", what, wall,
                processor, 100 * processor / wall);
    std::fflush(stdout);
}

} // namespace

int main() {
    settings.video = 0;
    EnterGraphics();
    DetectMouse();
    ConfineMouseToScreen();
    ShowMouse();
    Report("numbered menu (polls the mouse)",
           [] { NumberedMenu(-1, -1, "Waiting menu", "First", "Second", "Third", nullptr); });
    Report("confirmation box (waits for a key)",
           [] { ConfirmBox(-1, -1, "Waiting for a key", nullptr); });
    LeaveGraphics();
    return 0;
}
