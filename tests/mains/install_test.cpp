// Installing the programs: cmake --install puts mav2 and mavnodes in bin/ and their manual pages
// (compressed, as Debian keeps them) in share/man/man6/, and the pages read without a warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Runs a shell command line in `directory`; its output and status.
ProgramRun Shell(const std::string& directory, const std::string& command) {
    return RunProgram("/bin/sh", directory, {"-c", command}, "");
}

} // namespace

TEST(Install, ProgramsAndManualPagesGoToBinAndShareManMan6) {
    const std::string prefix = MakeTempDir();
    ProgramRun install = Shell(prefix, std::string("cmake --install '") + MAV2_BUILD_DIR +
                                           "' --prefix '" + prefix + "'");
    ASSERT_EQ(install.status, 0) << install.output;
    const struct {
        const char* program;
        std::vector<const char*> parts; // what the page must tell
    } pages[] = {
        {"mav2",
         {"SYNOPSIS", "OPTIONS", "COMMANDS", "MAV2.INI", "MAV2.LOG", "MAV2_DISPLAY", "MAV2_INPUT",
          "EXIT STATUS", "Program Error"}},
        {"mavnodes", {"SYNOPSIS", "OPTIONS", "-splitfactor", "EXIT STATUS"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.program);
        const std::string binary = prefix + "/bin/" + p.program;
        EXPECT_EQ(access(binary.c_str(), X_OK), 0) << binary;
        const std::string page = prefix + "/share/man/man6/" + p.program + ".6.gz";
        ASSERT_EQ(access(page.c_str(), R_OK), 0) << page;
        // man-db and groff report every problem of a page on the error output.
        const std::string man =
            "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l '" + page + "'";
        ProgramRun warnings = Shell(prefix, man + " 2>&1 >/dev/null");
        EXPECT_EQ(warnings.status, 0) << warnings.output;
        EXPECT_EQ(warnings.output, "");
        ProgramRun text = Shell(prefix, man + " 2>/dev/null");
        ASSERT_EQ(text.status, 0);
        for (const char* part : p.parts)
            EXPECT_NE(text.output.find(part), std::string::npos) << part;
    }
    ProgramRun usage = RunProgram(prefix + "/bin/mav2", prefix, {"-h"}, "");
    EXPECT_NE(usage.output.find("Usage:"), std::string::npos) << "the installed program runs";
}
