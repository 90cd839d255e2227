// The Debian package: CPack makes it from the build; its control fields and its files are where
// Debian wants them, lintian finds no error in it, and, unpacked, its mav2 started in an empty
// folder finds the installed Freedoom main WAD by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Has CPack build the .deb into a temporary folder, unpacks it there and inspects both the archive
// and the unpacked tree. The one test fills a Package step by step, folder, then deb, then root,
// and stops at the first step that fails, because the check functions read all these paths. The
// checks run the Debian tools through a shell, and Output and Field turn a command's text into a
// value to compare. Nothing is installed: the program is started from the unpacked tree.
ProgramRun Shell(const std::string& directory, const std::string& command) {
    return RunProgram("/bin/sh", directory, {"-c", command}, "");
}

// The output of a command that must succeed, without its last line end.
std::string Output(const std::string& directory, const std::string& command) {
    ProgramRun run = Shell(directory, command);
    // This is EXPECT because ASSERT needs a function that returns void. A failed command is
    // recorded with its output, and the caller goes on with whatever text came back.
    EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
    // One line end goes, so "amd64\n" becomes "amd64" and can be compared whole or put into a file
    // name. Line ends inside a value stay, as the Description row needs.
    if (run.output.ends_with('\n')) run.output.pop_back();
    return run.output;
}

// Width and height of a PNG file, from its header chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width, 4 of height. The text "PNG" starts at byte 1. The pair {0, 0} matches neither icon
    // size, so a missing or cut header fails the check.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto big32 = [&](size_t at) {
        uint32_t value = 0;
        // Most significant byte first: the bytes 0, 0, 1, 0 give 256. The cast to unsigned char
        // keeps a byte of 128 or more from being sign-extended over the bytes already gathered.
        for (size_t i = 0; i < 4; i++)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big32(16), big32(20)};
}

// The package made by CPack into a folder of its own (so that the build tree is left as it was;
// cmake --build --target package runs the same configuration), and its files unpacked.
struct Package {
    // All three are paths; deb and root lie inside folder, so removing folder removes everything.
    std::string folder, deb, root;
};

// The field name goes to the shell unquoted, so it must be a plain word.
std::string Field(const Package& package, const char* name) {
    return Output(package.folder, "dpkg-deb -f '" + package.deb + "' " + name);
}

void CheckControlFields(const Package& package) {
    // A row that is not "whole" asks only that its text occurs somewhere in the field. Depends has
    // three such rows, one for each library, so their order does not matter; the "(" asks for a
    // version condition after the name.
    const struct {
        const char* field;
        std::string value;
        bool whole; // the whole value, else a part of it
    } fields[] = {
        {"Package", "mav2", true},
        {"Version", MAV2_VERSION, true},
        {"Architecture", Output(package.folder, "dpkg --print-architecture"), true},
        {"Section", "devel", true},
        {"Priority", "optional", true},
        {"Recommends", "chocolate-doom", true},
        {"Suggests", "freedoom | doom-wad", true},
        {"Depends", "libsdl2-2.0-0 (", false},
        {"Depends", "libpng16-16 (", false},
        {"Depends", "libc6 (", false},
        {"Maintainer", "MAV II maintainers <", false},
        {"Description", "DOOM II level editor and WAD-file utility\n MAV II opens", false},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        const std::string value = Field(package, f.field);
        if (f.whole)
            EXPECT_EQ(value, f.value);
        else
            EXPECT_NE(value.find(f.value), std::string::npos) << value;
    }
}

void CheckFiles(const Package& package) {
    const std::string& root = package.root;
    const std::set<std::string> expected = {
        "usr/bin/mav2",
        "usr/bin/mavnodes",
        "usr/share/man/man6/mav2.6.gz",
        "usr/share/man/man6/mavnodes.6.gz",
        "usr/share/applications/mav2.desktop",
        "usr/share/icons/hicolor/64x64/apps/mav2.png",
        "usr/share/icons/hicolor/256x256/apps/mav2.png",
        "usr/share/icons/hicolor/scalable/apps/mav2.svg",
        "usr/share/doc/mav2/README.md",
        "usr/share/doc/mav2/copyright",
        "usr/share/doc/mav2/changelog.gz",
    };
    std::set<std::string> files;
    // Only entries that are not directories are gathered, as paths relative to root. The sets are
    // compared whole, so an extra file fails the test just as a missing one does.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), root).string());
    }
    EXPECT_EQ(files, expected);
    for (uint32_t size : {64u, 256u}) {
        const std::string icon = root + "/usr/share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/mav2.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
}

void CheckLintianAndMenuEntry(const Package& package) {
    const std::string& folder = package.folder;
    // Warnings do not change the exit status here; only errors do.
    ProgramRun lintian = Shell(folder, "lintian --fail-on error '" + package.deb + "' 2>&1");
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    EXPECT_EQ(lintian.output.find("\nE: "), std::string::npos) << lintian.output;
    // The search above needs a line end before "E: ", so it cannot see an error on the very first
    // line; this covers that one.
    EXPECT_FALSE(lintian.output.starts_with("E: ")) << lintian.output;

    const std::string entry = package.root + "/usr/share/applications/mav2.desktop";
    ProgramRun validate = Shell(folder, "desktop-file-validate '" + entry + "'");
    EXPECT_EQ(validate.status, 0) << validate.output;
    EXPECT_EQ(validate.output.find("error"), std::string::npos) << validate.output;
    const std::string text = ReadFileBytes(entry);
    // The line ends on both sides make each a whole line: "Exec=mav2 %f" or "TryExec=mav2" would
    // not do.
    for (const char* line : {"\nExec=mav2\n", "\nTerminal=true\n", "\nIcon=mav2\n",
                             "\nCategories=Game;Development;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

void CheckUnpackedProgramAndPage(const Package& package) {
    const std::string& root = package.root;
    ASSERT_TRUE(std::filesystem::exists(Freedoom2Path())) << "scripts/install-deps installs it";
    // This folder is both HOME and the working folder, so no settings or WAD file of the person
    // running the test can be picked up.
    const std::string empty = MakeTempDir();
    // A user with no configuration of their own and no DOOMWADDIR.
    ProgramRun run = RunProgramWithEnvironment(
        "HOME=" + ShellQuoted(empty) + " XDG_CONFIG_HOME= DOOMWADDIR= ", root + "/usr/bin/mav2",
        empty, {}, "w\nq\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Main WAD file found: /usr/share/games/doom/"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[? for help]> "), std::string::npos) << run.output;
    std::filesystem::remove_all(empty);

    const std::string man = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l '" + root +
                            "/usr/share/man/man6/mav2.6.gz'";
    // The order of the redirections matters: standard error is first sent to where the output is
    // captured, then standard output is dropped. The other way round both would be lost. The page
    // is therefore rendered twice, once for its warnings and once for its text.
    ProgramRun warnings = Shell(package.folder, man + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.output, "");
    ProgramRun page = Shell(package.folder, man + " 2>/dev/null");
    EXPECT_EQ(page.status, 0);
    for (const char* part : {"SYNOPSIS", "MAV2.INI", "XDG_CONFIG_HOME", "freedoom2.wad"})
        EXPECT_NE(page.output.find(part), std::string::npos) << part;
}

} // namespace

TEST(Package, CPackMakesADebianPackageThatInstallsAndRuns) {
#ifdef __SANITIZE_ADDRESS__
    // The package is made from the release build; these programs need the sanitizers' libraries.
    GTEST_SKIP() << "a sanitizer build is not packaged";
#endif
    Package package;
    package.folder = MakeTempDir();
    ProgramRun cpack = Shell(package.folder, std::string("cpack --config '") + MAV2_BUILD_DIR +
                                                 "/CPackConfig.cmake' -B '" + package.folder + "'");
    // Everything below needs the package, so a failure ends the test here.
    ASSERT_EQ(cpack.status, 0) << cpack.output;
    const std::string architecture = Output(package.folder, "dpkg --print-architecture");
    package.deb = package.folder + "/mav2_" + MAV2_VERSION + "_" + architecture + ".deb";
    ASSERT_TRUE(std::filesystem::exists(package.deb)) << cpack.output;
    package.root = package.folder + "/root";
    // This only extracts the files: no package scripts run and dpkg's database is not touched.
    ASSERT_EQ(
        Shell(package.folder, "dpkg-deb -x '" + package.deb + "' '" + package.root + "'").status,
        0);
    {
        // The braces end each trace with its check, so a failure is labelled with its own part
        // only.
        SCOPED_TRACE("control fields");
        CheckControlFields(package);
    }
    {
        SCOPED_TRACE("files");
        CheckFiles(package);
    }
    {
        SCOPED_TRACE("lintian and the menu entry");
        CheckLintianAndMenuEntry(package);
    }
    {
        SCOPED_TRACE("the unpacked program and its manual page");
        CheckUnpackedProgramAndPage(package);
    }
    std::filesystem::remove_all(package.folder);
}
