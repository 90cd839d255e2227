// Starting another program with an argument list and waiting for it; splitting argument settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"

namespace {

// Runs real programs through RunProgramAndWait and checks what comes back: the words the child
// received, its exit status, or the reason it did not start. SplitArguments is checked apart, as a
// table of setting texts and expected words.
TEST(Process, ArgumentsReachTheProgramUnchanged) {
    const std::string out = testing::TempDir() + "process_args.txt";
    // Blanks, quotes and shell characters are plain text in an argument list.
    const std::vector<std::string> args = {"-c", "printf '%s\\n' \"$@\" > \"$0\"", out,
                                           "a b", "$(touch /tmp/mav2-never)", ";", "x\"y"};
    // With sh -c, the word after the script becomes $0, here the output path, and the four after
    // that become $@. printf repeats its format for each, so every argument ends up on its own
    // line.
    ProgramResult r = RunProgramAndWait("sh", args);
    ASSERT_TRUE(r.started) << r.why;
    EXPECT_EQ(r.exitStatus, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "a b\n$(touch /tmp/mav2-never)\n;\nx\"y\n");
    std::remove(out.c_str());
}

TEST(Process, ExitStatusAndMissingProgram) {
    EXPECT_EQ(RunProgramAndWait("sh", {"-c", "exit 7"}).exitStatus, 7);
    ProgramResult missing = RunProgramAndWait("mav2-no-such-engine", {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.why.empty());
}

TEST(Process, SplitArguments) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {nullptr, {}},
        {"  -skill 3  -nomonsters ", {"-skill", "3", "-nomonsters"}},
        {"-config \"my file.cfg\" \"\"", {"-config", "my file.cfg", ""}},
    };
    for (const Case& c : cases) {
        // The null case needs a substitute text for the trace.
        SCOPED_TRACE(c.text ? c.text : "(none)");
        EXPECT_EQ(SplitArguments(c.text), c.words);
    }
}

} // namespace
