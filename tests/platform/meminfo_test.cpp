// The room the process's memory cgroup leaves it: versions 1 and 2, limits above its own cgroup,
// a cgroup the mount does not show, and no limit at all.
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/meminfo.h"
#include "support/wad_builder.h"

namespace {

// Builds a small cgroup tree in a temporary folder for each case, points ProcessMemoryRoom at it
// and checks the number of bytes it reports. The room is the limit less the usage, taken where it
// is smallest on the way up from the process's own cgroup. UINT64_MAX stands for no limit.
constexpr uint64_t MB = 1 << 20;

// Only the soft limit counts, and a failed getrlimit is treated as no limit.
bool ResourceLimited(int resource) {
    struct rlimit limit;
    return getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

TEST(ProcessMemoryRoom, TheMemoryCgroupLimitsIt) {
    if (ResourceLimited(RLIMIT_AS) || ResourceLimited(RLIMIT_DATA))
        GTEST_SKIP() << "ulimit -v or -d set: the room is theirs";
    struct File {
        const char* path; // under the cgroup folder
        std::string text;
    };
    // In the first case /a leaves 100 - 90 = 10 MB and /a/b leaves 200 - 50 = 150 MB, so the
    // answer is 10 MB. In the second no folder matches /elsewhere/x, and the files at the top of
    // the mount give 1024 - 300 = 724 MB. With 12 MB used of 10 the unsigned difference would wrap
    // round, so 0 is wanted.
    struct {
        const char* what;
        const char* selfCgroups; // null: no such file
        std::vector<File> files;
        uint64_t room;
    } cases[] = {
        {"version 1, the cgroup above is tighter",
         "9:pids:/\n4:cpu,memory:/a/b\n0::/\n",
         {{"memory/a/memory.limit_in_bytes", std::to_string(100 * MB)},
          {"memory/a/memory.usage_in_bytes", std::to_string(90 * MB)},
          {"memory/a/b/memory.limit_in_bytes", std::to_string(200 * MB)},
          {"memory/a/b/memory.usage_in_bytes", std::to_string(50 * MB)}},
         10 * MB},
        {"version 1, a cgroup the container does not show",
         "4:memory:/elsewhere/x\n",
         {{"memory/memory.limit_in_bytes", std::to_string(1024 * MB)},
          {"memory/memory.usage_in_bytes", std::to_string(300 * MB)}},
         724 * MB},
        {"version 1 without a limit",
         "4:memory:/\n",
         {{"memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"memory/memory.usage_in_bytes", std::to_string(300 * MB)}},
         UINT64_MAX},
        {"version 2, the limit on the parent",
         "0::/user/app\n",
         {{"user/app/memory.max", "max\n"},
          {"user/app/memory.current", std::to_string(5 * MB)},
          {"user/memory.max", std::to_string(50 * MB) + "\n"},
          {"user/memory.current", std::to_string(20 * MB) + "\n"}},
         30 * MB},
        {"version 2 beside version 1",
         "4:memory:/\n0::/app\n",
         {{"unified/app/memory.max", std::to_string(10 * MB)},
          {"unified/app/memory.current", std::to_string(4 * MB)}},
         6 * MB},
        {"used beyond the limit",
         "0::/\n",
         {{"memory.max", std::to_string(10 * MB)}, {"memory.current", std::to_string(12 * MB)}},
         0},
        {"no cgroup file", nullptr, {}, UINT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDir(), folder = dir + "/cgroup", self = dir + "/self";
        std::filesystem::create_directories(folder);
        // Without this file the path in self leads nowhere, which is what the last case needs.
        if (c.selfCgroups) WriteFileBytes(self, c.selfCgroups);
        for (const File& f : c.files) {
            const std::string path = folder + "/" + f.path;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            WriteFileBytes(path, f.text);
        }
        // Both strings outlive the override, which is lifted at the end of the round. The check
        // between is an EXPECT, so a failure still reaches that reset.
        OverrideCgroupFiles(folder.c_str(), self.c_str());
        EXPECT_EQ(ProcessMemoryRoom(), c.room);
        OverrideCgroupFiles(nullptr, nullptr);
    }
}

} // namespace
