// The clean-up list, run by fatal errors, normal ends and exit().
#include "base/cleanup.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace {

// Never freed: it is still needed by the exit handlers that run after static destructors start.
std::vector<CleanUp>& CleanUps() {
    static auto* list = new std::vector<CleanUp>;
    return *list;
}

void RunAtExit() {
    RunCleanUps(Ending::Quit);
}

} // namespace

void AddCleanUp(CleanUp cleanUp) {
    std::vector<CleanUp>& list = CleanUps();
    if (std::find(list.begin(), list.end(), cleanUp) == list.end()) list.push_back(cleanUp);
}

void RunCleanUps(Ending ending) {
    RemovePendingReplacements();
    RemovePendingFolders();
    std::vector<CleanUp>& list = CleanUps();
    while (!list.empty()) {
        CleanUp cleanUp = list.back();
        list.pop_back();
        cleanUp(ending);
    }
}

void RunCleanUpsOnEveryExit() {
    atexit(RunAtExit);
}
