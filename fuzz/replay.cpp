// Runs a fuzz target without libFuzzer, so that any build can replay inputs: each file given is
// one input, and all of them run `-repeat N` times. It then tells, on standard error, how much
// more heap memory the process holds after the last round than after the first (inputs that end
// in a fatal error must not leave memory behind, or hour-long runs run out of it), and names the
// run's private folder.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

int main(int argc, char** argv) {
    long repeat = 1;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-repeat") == 0 && i + 1 < argc) {
            repeat = std::max(1L, strtol(argv[++i], nullptr, 10));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            fprintf(stderr, "%s: cannot read \"%s\"\n", argv[0], argv[i]);
            return 1;
        }
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t afterFirst = 0;
    for (long round = 0; round < repeat; round++) {
        for (const std::string& input : inputs)
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        if (round == 0) afterFirst = HeapInUse();
    }
    const long later = (repeat - 1) * long(inputs.size());
    const long grown = long(HeapInUse()) - long(afterFirst);
    fprintf(stderr,
            "%zu inputs, %ld rounds: %ld bytes more heap after the first round (%ld per input); "
            "folder %s\n",
            inputs.size(), repeat, grown, later > 0 ? grown / later : 0, FuzzFolder().c_str());
    return 0;
}
