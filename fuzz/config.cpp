// Fuzz target: a configuration file read into the settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/memory.h"
#include "base/settings.h"
#include "support.h"

namespace {

// The program reads its configuration once and keeps the texts for good; a fuzz run reads it
// again and again, so it frees the texts the settings refer to that differ from those before
// (texts replaced within one file stay lost, as in the program).
void FreeConfigTexts(const Settings& before) {
    for (const OptionRow* row = optionTable; row->kind != ARG_LAST; row++) {
        const ptrdiff_t offset =
            static_cast<const char*>(row->target) - reinterpret_cast<const char*>(&settings);
        const char* old = reinterpret_cast<const char*>(&before) + offset;
        if (row->kind == ARG_TEXT && row->textRoom == 0) {
            auto* text = static_cast<const char**>(row->target);
            const char* previous = *reinterpret_cast<const char* const*>(old);
            if (*text != previous) MemFree(const_cast<char*>(*text));
            *text = previous;
        } else if (row->kind == ARG_ADD_ONE || row->kind == ARG_ADD_MANY) {
            auto* list = static_cast<char***>(row->target);
            if (!*list) continue;
            for (char** name = *list; *name; name++)
                MemFree(*name);
            MemFree(*list);
            *list = nullptr;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    static std::string name;
    name = WriteFuzzFile("MAV2.INI", data, size);
    const Settings before = settings;
    RunGuarded([] { ReadConfigFile(name.c_str()); });
    FreeConfigTexts(before);
    ResetProgram();
    return 0;
}
