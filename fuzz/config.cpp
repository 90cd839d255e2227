// Fuzz target: a configuration file read into the settings.
#include <cstdint>
#include <string>

#include "shell/settings.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUp();
    static std::string name;
    name = WriteFuzzFile("MAV2.INI", data, size);
    RunGuarded([] { ReadConfigFile(name.c_str()); });
    // The texts the file set are the program's for good (it reads the file once): not freed.
    ResetProgram();
    return 0;
}
