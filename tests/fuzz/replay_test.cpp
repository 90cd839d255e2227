// The fuzz targets over many inputs that end in a fatal error: what each leaves behind (streams,
// buffers, tones) is released, so that long runs do not run out of memory; and the private folder
// goes when the run ends.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// A patch WAD whose last entry reaches 2 MB past the end of the file: the directory tools read
// the first entries, then building a WAD from the directory fails half-way.
std::string EntryPastTheEnd() {
    const std::string data = "abcdefghabcdefghabcdefgh";
    std::string directory;
    const struct {
        const char* name;
        int start, size;
    } entries[] = {
        {"AAAA", 12, 8}, {"BBBB", 20, 8}, {"CCCC", 28, 8}, {"DDDD", 36, 0}, {"EEEE", 12, 2 << 20}};
    for (const auto& e : entries)
        directory += Le32(e.start) + Le32(e.size) + std::string(e.name) + std::string(4, '\0');
    return "PWAD" + Le32(std::size(entries)) + Le32(12 + int(data.size())) + data + directory;
}

TEST(FuzzTargets, InputsEndingInAFatalErrorLeaveNothingBehind) {
    const struct {
        const char* target;
        std::vector<std::string> inputs; // the first ends in a fatal error
    } cases[] = {
        {"wad", {EntryPastTheEnd(), WadBuilder().Add("PLAYPAL", std::string(768, '\1')).Bytes()}},
        {"config", {"zoom = 2\ndebug = maybe\n", "zoom = 3\n"}},
        // A folder as the raw file: its size cannot be read.
        {"shell", {"I . NAME", "W"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string dir = MakeTempDir(), tmp = MakeTempDir();
        std::vector<std::string> arguments = {"-repeat", "300"};
        for (size_t i = 0; i < c.inputs.size(); i++) {
            arguments.push_back(dir + "/input" + std::to_string(i));
            WriteFileBytes(arguments.back(), c.inputs[i]);
        }
        const ProgramRun run = RunProgramWithEnvironment(
            "TMPDIR=" + ShellQuoted(tmp) + " ",
            std::string(MAV2_BUILD_DIR) + "/fuzz_replay_" + c.target, dir, arguments, "");
        ASSERT_EQ(run.status, 0) << run.output;
        std::smatch grown;
        ASSERT_TRUE(std::regex_search(run.output, grown, std::regex("(-?[0-9]+) bytes more heap")))
            << run.output;
        // Before, a fatal input kept its streams (about 4.5 KB each) and the tones it sounded.
        EXPECT_LT(std::stol(grown[1]), 64 * 1024) << run.output;
        std::smatch folder;
        ASSERT_TRUE(std::regex_search(run.output, folder, std::regex("folder (.*)\n")));
        EXPECT_EQ(folder[1].str().rfind(tmp + "/mav2fuzz.", 0), 0u) << folder[1];
        EXPECT_FALSE(FileExists(folder[1].str().c_str())) << "the run's folder is gone";
    }
}

} // namespace
