// The option table read from the command line and from the configuration file.
#include <filesystem>
#include <functional>
#include <list>

#include "base/settings.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Checks how the global settings are filled from command-line arguments and from a configuration
// file, and what is printed on the way. Tables of cases drive most tests: each row is fed to
// ReadCommandLine or ReadConfigFile through the fixture's helpers, then the captured output and
// the resulting settings are compared. Since the settings are shared by all cases, they are put
// back to their defaults before each row that reads them. Input that must end the program is
// checked by the message it ends with.
class SettingsTest : public ::testing::Test {
  protected:
    // A list never moves its elements as it grows, so the data() pointers handed out earlier stay
    // valid. In a vector, short strings would move along with their characters.
    std::list<std::string> storage; // the settings point at the arguments: keep them alive
    std::string dir;

    void SetUp() override {
        // The settings are global, so without this a test would start with the values left by the
        // one before.
        settings = Settings{};
        dir = MakeTempDir();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Builds an argument array that starts with the first option: there is no program name in
    // front and no null pointer at the end, so callers pass the size along. The characters belong
    // to storage, not to the caller's strings, and live as long as the test.
    std::vector<char*> Arguments(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            storage.push_back(arg);
            argv.push_back(storage.back().data());
        }
        return argv;
    }

    // Returns what was printed while the arguments were read; the effect on the settings stays
    // behind for the caller to check.
    std::string CommandLine(const std::vector<std::string>& args) {
        std::vector<char*> argv = Arguments(args);
        testing::internal::CaptureStdout();
        ReadCommandLine(int(argv.size()), argv.data());
        return testing::internal::GetCapturedStdout();
    }

    std::string ConfigPath(const std::string& content) {
        std::string path = dir + "/MAV2.INI";
        WriteFileBytes(path, content);
        storage.push_back(path);
        return path;
    }

    // Reads the content as a configuration file and returns what was printed. Both the content and
    // the path may be gone once this returns, so settings checked afterwards must not depend on
    // them.
    std::string Config(const std::string& content) {
        std::string path = ConfigPath(content);
        testing::internal::CaptureStdout();
        ReadConfigFile(path.c_str());
        return testing::internal::GetCapturedStdout();
    }
};

// The list ends with a null pointer, and is itself null when no patch was named; both a null and
// an empty list give an empty vector.
std::vector<std::string> PatchWads() {
    std::vector<std::string> names;
    for (char** name = settings.patchwads; name && *name; name++)
        names.emplace_back(*name);
    return names;
}

using Check = std::function<void()>;

// One row of a table: the input, the exact text it must print, and the checks to run on the
// settings afterwards.
struct OptionCase {
    std::vector<std::string> args; // command line, or one configuration file per element
    std::string printed;
    Check check;
};

} // namespace

// Nothing is read here: the values are those SetUp leaves by assigning a fresh Settings.
TEST_F(SettingsTest, DefaultsAreThoseOfTheOptionTable) {
    EXPECT_EQ(settings.debug, 0);
    EXPECT_EQ(settings.infobar, 1);
    EXPECT_EQ(settings.select0, 1);
    EXPECT_EQ(settings.zoom, 8);
    EXPECT_EQ(settings.splitfactor, 8);
    EXPECT_EQ(settings.ceilheight, 128);
    EXPECT_STREQ(settings.main, "DOOM2.WAD");
    EXPECT_STREQ(settings.config, "MAV2.INI");
    EXPECT_STREQ(settings.bgi, "VESA");
    EXPECT_STREQ(settings.walltexture, "GRAY4");
    EXPECT_STREQ(settings.uppertexture, "ICKWALL2");
    EXPECT_EQ(settings.patchwads, nullptr);
    EXPECT_STREQ(settings.game, "doom2");
    EXPECT_STREQ(settings.gameprogram, ""); // follows the game
    EXPECT_STREQ(settings.gameargs, "");
}

TEST_F(SettingsTest, CommandLineOptions) {
    // Options apply from left to right and each reports itself, so "-d", "+d" prints two lines and
    // ends with 0. Numbers keep their low 16 bits: 70000 - 65536 = 4464. Text that does not start
    // with a number gives 0, and "12abc" gives 12.
    OptionCase cases[] = {
        {{"-d"}, "Debug mode ON.\n", [] { EXPECT_EQ(settings.debug, 1); }},
        {{"-d", "+d"}, "Debug mode ON.\nDebug mode OFF.\n", [] { EXPECT_EQ(settings.debug, 0); }},
        {{"-DEBUG"}, "Debug mode ON.\n", [] { EXPECT_EQ(settings.debug, 1); }},
        {{"-c"},
         "Alternate Things color set.\n",
         [] {
             EXPECT_EQ(settings.color2, 1) << "short name c is color2, not config";
             EXPECT_EQ(settings.cirruscursor, 0);
         }},
        {{"-cc", "+i"},
         "Cirrus hardware cursor ON.\nInfo bar hidden.\n",
         [] {
             EXPECT_EQ(settings.cirruscursor, 1);
             EXPECT_EQ(settings.infobar, 0);
         }},
        {{"-qq"}, "Quieter mode ON.\n", [] { EXPECT_EQ(settings.quieter, 1); }},
        {{"-z", "12", "+sf", "-3"},
         "Initial zoom factor: 12.\nSplit factor: -3.\n",
         [] {
             EXPECT_EQ(settings.zoom, 12);
             EXPECT_EQ(settings.splitfactor, -3) << "'+' acts as '-' for numbers";
         }},
        {{"-z", "abc"}, "Initial zoom factor: 0.\n", [] { EXPECT_EQ(settings.zoom, 0); }},
        {{"-z", "70000"},
         "Initial zoom factor: 4464.\n",
         [] { EXPECT_EQ(settings.zoom, 4464) << "kept to 16 bits"; }},
        {{"-z", "12abc"}, "Initial zoom factor: 12.\n", [] { EXPECT_EQ(settings.zoom, 12); }},
        {{"-w", "foo.wad"},
         "Main WAD file: foo.wad.\n",
         [] { EXPECT_STREQ(settings.main, "foo.wad"); }},
        {{"-walltexture", "STARTAN3"},
         "Default wall texture: STARTAN3.\n",
         [] { EXPECT_STREQ(settings.walltexture, "STARTAN3"); }},
        {{"-floortexture", "LONGERTHAN8"},
         "Default floor texture: LONGERTH.\n",
         [] { EXPECT_STREQ(settings.floortexture, "LONGERTH") << "cut to 8 characters"; }},
        {{"-file", "a.wad", "b.wad", "-pw", "c.wad"},
         "Patch WAD file: a.wad.\nPatch WAD file: b.wad.\nPatch WAD file: c.wad.\n",
         [] {
             // One -file takes names up to the next option, and a later -pw adds to the same list
             // instead of replacing it.
             EXPECT_EQ(PatchWads(), (std::vector<std::string>{"a.wad", "b.wad", "c.wad"}));
         }},
        {{"-file", "-d"},
         "Debug mode ON.\n",
         [] {
             EXPECT_EQ(settings.patchwads, nullptr) << "-file then an option adds nothing";
             EXPECT_EQ(settings.debug, 1);
         }},
        {{"-config", "other.ini"}, "Config file: other.ini.\n", [] {}},
        {{"-gameprogram", "/opt/doom/engine", "-gameargs", "-skill 4 -nomonsters"},
         "Game engine: /opt/doom/engine.\nGame engine options: -skill 4 -nomonsters.\n",
         [] {
             EXPECT_STREQ(settings.gameprogram, "/opt/doom/engine");
             EXPECT_STREQ(settings.gameargs, "-skill 4 -nomonsters") << "options as one text";
         }},
    };
    for (OptionCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // SetUp runs once per test, not per row, so each row needs its own reset; otherwise debug
        // set by the first row would still be on in later ones.
        settings = Settings{};
        EXPECT_EQ(CommandLine(c.args), c.printed);
        c.check();
    }
}

TEST_F(SettingsTest, BadCommandLinesAreFatal) {
    // The messages are regular expressions, hence the escaped plus signs. The row with "+h" shows
    // that help is accepted only with a minus, and the last row that a valid option in front does
    // not hide the missing argument.
    struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"foo"}, "options must start with '-' or '\\+'"},
        {{"-nonsense"}, "invalid argument: \"-nonsense\""},
        {{"+h"}, "invalid argument: \"\\+h\""},
        {{"-file"}, "missing argument after \"-file\""},
        {{"-z"}, "missing argument after \"-z\""},
        {{"-d", "-w"}, "missing argument after \"-w\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<char*> argv = Arguments(c.args);
        EXPECT_FATAL(ReadCommandLine(int(argv.size()), argv.data()), c.message);
    }
}

TEST_F(SettingsTest, HelpPrintsTheUsageAndEndsWithStatusZero) {
    for (const char* help : {"-?", "-h", "-H", "-help", "-HeLp"}) {
        SCOPED_TRACE(help);
        // The help option stands between a valid and an invalid one. Ending with status 0 shows
        // that reading stops at it, before "-nonsense" can be reported.
        std::vector<char*> argv = Arguments({"-d", help, "-nonsense"});
        // EXPECT_EXIT runs the statement in a child process and matches only its standard error,
        // so the usage text, printed to standard output, has to be redirected first. The closing $
        // requires the usage to be the last thing printed.
        EXPECT_EXIT(
            {
                SendStdoutToStderr();
                ReadCommandLine(int(argv.size()), argv.data());
            },
            ::testing::ExitedWithCode(0),
            "Usage:\nMAV2 \\[-w <main_wad_file>\\].*Default is DOOM.WAD\n.*"
            "   -game The game the levels are made for: doom2 \\(default\\), boom or mbf21.\n.*"
            "Put a '\\+' instead of a '-' before boolean options to reverse their effect.\n$");
    }
}

TEST_F(SettingsTest, ConfigurationFileLines) {
    // Names match in any case and may have blanks around them, and the last line needs no line
    // end. A carriage return is dropped even when the file ends right after it, as in "video =
    // 3\r". Two blanks between patch names do not produce an empty name.
    OptionCase cases[] = {
        {{"debug = yes\n"}, "Debug mode ON.\n", [] { EXPECT_EQ(settings.debug, 1); }},
        {{"debug=ON\n"}, "Debug mode ON.\n", [] { EXPECT_EQ(settings.debug, 1); }},
        {{"  Debug   =1"}, "Debug mode ON.\n", [] { EXPECT_EQ(settings.debug, 1); }},
        {{"infobar = off\nselect0 = False\n"},
         "Info bar hidden.\nNo default selection.\n",
         [] {
             EXPECT_EQ(settings.infobar, 0);
             EXPECT_EQ(settings.select0, 0);
         }},
        {{"# a comment\n\nzoom = 5\n"},
         "Initial zoom factor: 5.\n",
         [] { EXPECT_EQ(settings.zoom, 5); }},
        {{"zoom = none\n"}, "Initial zoom factor: 0.\n", [] { EXPECT_EQ(settings.zoom, 0); }},
        {{"main = my main.wad  \n"},
         "Main WAD file: my main.wad  .\n",
         [] { EXPECT_STREQ(settings.main, "my main.wad  ") << "trailing blanks are kept"; }},
        {{"walltexture = BRICK1\r\n"},
         "Default wall texture: BRICK1.\n",
         [] { EXPECT_STREQ(settings.walltexture, "BRICK1") << "CR LF line ends"; }},
        {{"\r\n# Windows line ends\r\n\r\nzoom = 5\r\n\r\nvideo = 3\r"},
         "Initial zoom factor: 5.\nDefault video mode: 3.\n",
         [] {
             EXPECT_EQ(settings.zoom, 5) << "blank CR LF lines are skipped";
             EXPECT_EQ(settings.video, 3);
         }},
        {{"file = a.wad  b.wad\npwad = c.wad\n"},
         "Patch WAD file: a.wad.\nPatch WAD file: b.wad.\nPatch WAD file: c.wad.\n",
         [] {
             EXPECT_EQ(PatchWads(), (std::vector<std::string>{"a.wad", "b.wad", "c.wad"}));
         }},
        {{"gameargs = -config \"my doom.cfg\" -fast\n"},
         "Game engine options: -config \"my doom.cfg\" -fast.\n",
         [] { EXPECT_STREQ(settings.gameargs, "-config \"my doom.cfg\" -fast"); }},
        {{"ceilheight=-8"},
         "Default ceiling height: -8.\n",
         [] { EXPECT_EQ(settings.ceilheight, -8); }},
    };
    for (OptionCase& c : cases) {
        SCOPED_TRACE(c.args[0].substr(0, 40));
        settings = Settings{};
        // The whole file of a case is in its first element, with as many lines as it needs.
        EXPECT_EQ(Config(c.args[0]), c.printed);
        c.check();
    }
}

// The values must outlive the read: by the time they are checked, the file is deleted or the text
// it was made from is gone.
TEST_F(SettingsTest, ConfigurationTextsAreCopies) {
    Config("bgi = SVGA\n");
    std::filesystem::remove(dir + "/MAV2.INI");
    EXPECT_STREQ(settings.bgi, "SVGA");
    Config("pwad = x.wad\n");
    ASSERT_NE(settings.patchwads, nullptr);
    settings.patchwads[0][0] = 'Y'; // start-up upper-cases patch names in place
    EXPECT_STREQ(settings.patchwads[0], "Y.wad");
}

// A line of blanks only is an error, while an entirely empty one is skipped (see
// ConfigurationFileLines). Short names such as "d" work on the command line but not here. The last
// row fails on its second line, after a valid first one.
TEST_F(SettingsTest, BadConfigurationLinesAreFatal) {
    struct {
        std::string content;
        const char* message;
    } cases[] = {
        {"debug\n", "invalid line in .*MAV2.INI \\(ends prematurely\\)"},
        {"   \n", "invalid line in .*MAV2.INI \\(ends prematurely\\)"},
        {"debug yes\n", "invalid line in .*MAV2.INI \\(no '='\\)"},
        {"d = yes\n", "Invalid option in .*MAV2.INI: \"d\""},
        {"nonsense = 1\n", "Invalid option in .*MAV2.INI: \"nonsense\""},
        {"debug = maybe\n", "invalid value for option debug: \"maybe\""},
        {"zoom = 2\nquiet = \n", "invalid value for option quiet: \"\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.content);
        std::string path = ConfigPath(c.content);
        EXPECT_FATAL(ReadConfigFile(path.c_str()), c.message);
    }
    // A line too long for the buffer, cut, would lose names without a word.
    std::string names = "file =";
    // The 300 names take 3790 characters, which puts the line far over the limit of 1023.
    for (int i = 0; i < 300; i++)
        names += " LEVEL" + std::to_string(i) + ".WAD";
    // The limit must hold however the line ends: LF, CR LF, or the end of the file.
    for (const std::string ending : {"\n", "\r\n", ""}) {
        SCOPED_TRACE(ending.size());
        EXPECT_FATAL(ReadConfigFile(ConfigPath("zoom = 2\n" + names + ending).c_str()),
                     "invalid line in .*MAV2.INI \\(line 2 is longer than 1023 characters\\)");
        // One character too many: "bgi = " is 6 characters, and 6 + 1018 = 1024.
        EXPECT_FATAL(ReadConfigFile(ConfigPath("bgi = " + std::string(1018, 'X') + ending).c_str()),
                     "\\(line 1 is longer than 1023 characters\\)");
    }
    // No line end ever comes: the file is no text at all.
    EXPECT_FATAL(ReadConfigFile("/dev/zero"), "invalid line in /dev/zero \\(not a text file\\)");
    // The explicit length 11 covers "zoom = 2\n" (9), the zero byte and the last line end. Without
    // it the string would stop at the zero byte and the file would be valid.
    EXPECT_FATAL(ReadConfigFile(ConfigPath(std::string("zoom = 2\n\0\n", 11)).c_str()),
                 "\\(not a text file\\)");
}

TEST_F(SettingsTest, LinesUpTo1023CharactersAndLongCommentsAreRead) {
    for (const std::string ending : {"\n", "\r\n", ""}) {
        SCOPED_TRACE(ending.size());
        settings = Settings{};
        // With "bgi = " in front this makes 6 + 1017 = 1023 characters, exactly the longest line
        // allowed; line ends do not count.
        const std::string longest = std::string(1017, 'X');
        // The comment is 3002 characters long, beyond the limit for other lines. The setting after
        // it shows that the rest of a long comment is skipped too, not taken for a line of its
        // own.
        Config("# " + std::string(3000, '#') + ending + "\nbgi = " + longest + ending);
        EXPECT_EQ(settings.bgi, longest);
    }
}

// Unlike a bad line, a missing file does not end the program: it prints a warning and the defaults
// stay.
TEST_F(SettingsTest, MissingConfigurationFileIsAWarning) {
    std::string path = dir + "/NONE.INI";
    testing::internal::CaptureStdout();
    ReadConfigFile(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: Configuration file not found (" + path + ")\n");
    EXPECT_EQ(settings.debug, 0);
}

TEST_F(SettingsTest, AddToNameListKeepsTheTextsThemselvesInOrder) {
    char a[] = "A", b[] = "B", c[] = "C";
    char** list = nullptr;
    AddToNameList(&list, a);
    AddToNameList(&list, b);
    AddToNameList(&list, c);
    // Comparing char pointers with EXPECT_EQ compares addresses, not texts, so this fails if the
    // list holds copies.
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], c);
    // The null pointer must follow the last name, because readers of the list, such as PatchWads,
    // stop there.
    EXPECT_EQ(list[3], nullptr);
    // Lists of any length: more names than 16-bit sizes of the list can count.
    std::vector<std::string> many(9000);
    // The strings are created at full count beforehand, since a growing vector would move them and
    // their data() pointers with them. With 8-byte pointers, 9000 names take 72000 bytes, more
    // than the 65535 that 16 bits can hold.
    char** longList = nullptr;
    for (size_t i = 0; i < many.size(); i++) {
        many[i] = "P" + std::to_string(i) + ".WAD";
        AddToNameList(&longList, many[i].data());
    }
    // Checked only after the last addition, so a name lost while the list grew is noticed.
    for (size_t i = 0; i < many.size(); i++)
        ASSERT_EQ(longList[i], many[i].data()) << i;
    EXPECT_EQ(longList[many.size()], nullptr);
}

TEST(Banner, IsBlankLineTitleLineBlankLine) {
    testing::internal::CaptureStdout();
    PrintBanner(stdout);
    std::string banner = testing::internal::GetCapturedStdout();
    // Only the two ends are compared, which leaves the title's wording between them free.
    EXPECT_TRUE(banner.starts_with("\nMAV II: ")) << banner;
    EXPECT_TRUE(banner.ends_with(" for DooM II, ver 1.00.\n\n")) << banner;
}
