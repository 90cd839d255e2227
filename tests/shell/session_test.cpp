// Whole sessions of the mav2 program: start-up, the prompt's commands and their files.
#include <strings.h>

#include <filesystem>

#include "support/program.h"
#include "support/time_stamp.h"
#include "support/wad_builder.h"

namespace {

// The leading line end belongs to the prompt, so a response cut out between two prompts keeps its
// own final line end and nothing more.
const char* const kPrompt = "\n[? for help]> ";

// One line typed at the prompt, without its line end, and the exact whole text expected back.
// Converse adds the line end and compares in full, so a stray blank line fails the test.
struct Exchange {
    const char* typed;
    std::string response;
};

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own and leaves nothing for the next. The program gets file names relative to that folder, while
// the test reaches the same files through Path.
class SessionTest : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override { dir = MakeTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        WriteFileBytes(Path(name), bytes);
    }
    // The name must have the case the program gave the file on disk. The shell upper-cases typed
    // names, so a file typed as pal.wad is read back as PAL.WAD.
    std::string Read(const std::string& name) const { return ReadFileBytes(Path(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // The input is the program's whole standard input, fixed before it starts, so a test can't
    // react to an answer halfway. The output is looked at after the program has ended.
    ProgramRun Run(const std::vector<std::string>& args, const std::string& input) const {
        return RunMav2(dir, args, input);
    }

    // Types each exchange's line (then `more`) at the prompt of mav2 on main.wad and checks what
    // each command answered.
    template <size_t N>
    void Converse(const Exchange (&session)[N], const std::string& more = "") const;
};

// What each command printed: the text after each prompt and its line end, up to the next.
std::vector<std::string> Responses(const std::string& output) {
    // Text before the first prompt, which is the start-up messages, is left out. Output without a
    // prompt gives an empty list.
    std::vector<std::string> responses;
    size_t at = output.find(kPrompt);
    while (at != std::string::npos) {
        // The prompt has 15 characters, so one found at 0 has its response starting at 16.
        // Skipping the line end here also keeps it from being taken as the first character of the
        // next prompt, so a command that prints nothing gives an empty response.
        size_t start = at + strlen(kPrompt) + 1; // the prompt is followed by a line end
        size_t next = output.find(kPrompt, start);
        // For the last prompt next is npos, which substr takes as "up to the end". Otherwise the
        // length is the distance to the next prompt.
        responses.push_back(output.substr(start, next == std::string::npos ? next : next - start));
        at = next;
    }
    return responses;
}

// A small stand-in main WAD with a level, a palette and a few more entries.
WadBuilder SmallMain() {
    // There are 13 entries: MAP01, its ten level entries, PLAYPAL and COLORMAP. The test that
    // builds a new main WAD expects one size message for each, so a change here must be carried
    // over there. MAP01 must stay, as the program ends at start-up when the main WAD lacks it.
    WadBuilder wad;
    wad.kind = "IWAD";
    wad.Add("MAP01");
    for (const char* name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS",
                             "NODES", "SECTORS", "REJECT", "BLOCKMAP"})
        wad.Add(name, std::string("map01 ") + name);
    return wad.Add("PLAYPAL", std::string(768, '\x10')).Add("COLORMAP", "colormap");
}

// The kind is left at the builder's default, which the program lists as PWAD, so the result can be
// loaded as a patch. SmallMain has to set IWAD itself.
std::string OneEntryWad(const std::string& name, const std::string& data) {
    return WadBuilder{}.Add(name, data).Bytes();
}

} // namespace

// All lines go to a single run, so the exchanges share its state and their order matters: a patch
// read by one line is open for those after it. The session has to end with a quit command, because
// the end of input would otherwise bring one more prompt and a "Goodbye..." that has no exchange.
template <size_t N>
void SessionTest::Converse(const Exchange (&session)[N], const std::string& more) const {
    std::string input;
    for (const Exchange& exchange : session)
        input += std::string(exchange.typed) + "\n";
    ProgramRun run = Run({"-w", "main.wad"}, input + more);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> responses = Responses(run.output);
    // This guards the indexing below. A failed ASSERT returns from Converse alone, so the calling
    // test still goes on to its own file checks.
    ASSERT_EQ(responses.size(), N) << run.output;
    for (size_t i = 0; i < N; i++)
        EXPECT_EQ(responses[i], session[i].response) << "typed: " << session[i].typed;
}

// Nearly every line here is refused or just prints, so one long session can hold them all without
// one spoiling the next.
TEST_F(SessionTest, ShellAnswersEveryCommandAndComplaint) {
    Write("main.wad", SmallMain().Bytes());
    // The raw file has to exist so that the insert lines get as far as the complaint about the
    // object name.
    Write("raw.bin", "raw");
    const std::string help =
        "?                                 -- to display this text\n"
        "B[uild] <WadFile>                 -- to build a new main WAD file\n"
        "C[reate] [Level]                  -- to create and edit a new (empty) level\n"
        "D[ump] <DirEntry> [outfile]       -- to dump a directory entry in hex\n"
        "E[dit] [Level]                    -- to edit a game level saving results to\n"
        "                                          a patch wad file\n"
        "G[roup] <WadFile>                 -- to group all patch wads in a file\n"
        "I[nsert] <RawFile> <DirEntry>     -- to insert a raw file in a patch wad file\n"
        "L[ist] <WadFile> [outfile]        -- to list the directory of a wadfile\n"
        "M[aster] [outfile]                -- to list the master directory\n"
        "Q[uit]                            -- to quit\n"
        "R[ead] <WadFile>                  -- to read a new wad patch file\n"
        "S[ave] <DirEntry> <WadFile>       -- to save one object to a separate file\n"
        "V[iew] [SpriteName]               -- to display the sprites\n"
        "W[ads]                            -- to display the open wads\n"
        "X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file\n";
    // The second line of the answer is the same for a number below the range, one above it and a
    // word that isn't a number.
    const std::string invalidLevel = "[Use level numbers from 1 to 32.]\n";
    // Typed words come back upper-cased, while the open main WAD keeps the case of the command
    // line. The check for an open file therefore has to match MAIN.WAD and ./MAIN.WAD with
    // main.wad. Leading spaces and extra words are ignored, but a tab is part of the word. An
    // object name is refused when longer than 8 characters ("ninechars" has 9) or when it has a
    // dot. "extract" is taken as the X command although "e" alone means edit.
    Exchange session[] = {
        {"", "[Please enter a command or ? for help.]\n"},
        {"     ", "[Please enter a command or ? for help.]\n"},
        {"hello world", "[Unknown command \"HELLO\"!]\n"},
        {"\tW", "[Unknown command \"\tW\"!]\n"},
        {"WADSX", "[Unknown command \"WADSX\"!]\n"},
        {"?", help},
        {"w", "main.wad              IWAD  (Main wad file)\n"},
        {"  wads   extra words", "main.wad              IWAD  (Main wad file)\n"},
        {"e 0", "[Invalid game level number (0).]\n" + invalidLevel},
        {"edit 33", "[Invalid game level number (33).]\n" + invalidLevel},
        {"c x7", "[Invalid game level number (X7).]\n" + invalidLevel},
        {"b", "[Wad file name argument missing.]\n"},
        {"build main.wad", "[File \"MAIN.WAD\" is opened and cannot be overwritten.]\n"},
        {"b ./Main.Wad", "[File \"./MAIN.WAD\" is opened and cannot be overwritten.]\n"},
        {"g", "[You need at least two open wad files if you want to group them.]\n"},
        {"group g.wad", "[You need at least two open wad files if you want to group them.]\n"},
        {"l", "[Wad file name argument missing.]\n"},
        {"list other.wad", "[Wad file \"OTHER.WAD\" is not open.]\n"},
        {"l main.wad main.wad", "[File \"MAIN.WAD\" is opened and cannot be overwritten.]\n"},
        {"m ./main.wad", "[File \"./MAIN.WAD\" is opened and cannot be overwritten.]\n"},
        {"d playpal main.wad", "[File \"MAIN.WAD\" is opened and cannot be overwritten.]\n"},
        {"r", "[Wad file name argument missing.]\n"},
        {"r absent.wad", "Warning: patch WAD file \"ABSENT.WAD\" doesn't exist.  Ignored.\n"},
        {"d", "[Object name argument missing.]\n"},
        {"dump nosuch", "[Entry not in master directory]\n"},
        {"s", "[Object name argument missing.]\n"},
        {"s ninechars x.wad", "[Invalid object name.]\n"},
        {"s play.pal x.wad", "[Invalid object name.]\n"},
        {"save playpal", "[Wad file name argument missing.]\n"},
        {"s playpal main.wad", "[This Wad file is already in use.  You may not overwrite it.]\n"},
        {"i", "[Raw file name argument missing.]\n"},
        {"i raw.bin", "[Object name argument missing.]\n"},
        {"insert raw.bin toolong12", "[Invalid object name.]\n"},
        {"x", "[Object name argument missing.]\n"},
        {"x playpal", "[Raw file name argument missing.]\n"},
        {"extract thing.s a.raw", "[Invalid object name.]\n"},
        {"xtract playpal main.wad", "[You may not overwrite an opened Wad file with raw data.]\n"},
        {"q", "Goodbye...\n"},
    };
    // Were the extra "w" answered, there would be one response more than there are exchanges and
    // the count check in Converse would fail.
    Converse(session, "w\n"); // after QUIT nothing more is read
    // A malformed object name is refused before the output file is made. A well-formed name that
    // isn't in the directory does leave an empty file, as the next test shows.
    EXPECT_FALSE(Exists("X.WAD"));
    EXPECT_FALSE(Exists("A.RAW"));
}

// The steps build on each other: mymap.wad is loaded before COLORMAP is extracted, and the
// inserted MYLUMP.WAD has to be read in before it can be listed, dumped or grouped.
TEST_F(SessionTest, FileCommandsWriteTheirFiles) {
    WadBuilder main = SmallMain();
    Write("main.wad", main.Bytes());
    Write("raw.bin", "raw data");
    // COLORMAP is also in the main WAD, so loading this patch reports an update. MYLUMP is in no
    // open WAD, so loading that one reports a new entry.
    Write("mymap.wad", OneEntryWad("COLORMAP", "patched colormap"));
    // Inserting writes MYLUMP.WAD but doesn't open it. Once "r" has opened it, the same insert is
    // refused. The group command prints one size for each of the two patch entries, both under 1K,
    // and then wipes "Outputting directory 0000..." with 28 spaces, exactly the length of that
    // text.
    Exchange session[] = {
        {"r mymap.wad", "Loading patch WAD file: MYMAP.WAD...\n   [Updating entry COLORMAP]\n"},
        {"w", "main.wad              IWAD  (Main wad file)\n"
              "MYMAP.WAD             PWAD  (Patch wad file for COLORMAP)\n"},
        {"s playpal pal.wad", "Saving directory entry data to \"PAL.WAD\".\n"},
        {"s nosuch empty.wad",
         "Saving directory entry data to \"EMPTY.WAD\".\n[Entry not in master directory]\n"},
        {"x colormap cm.raw", "Saving directory entry data to \"CM.RAW\".\n"},
        {"i raw.bin mylump", "Including new object MYLUMP in \"MYLUMP.WAD\".\n"},
        {"r mylump.wad", "Loading patch WAD file: MYLUMP.WAD...\n   [Adding new entry MYLUMP]\n"},
        {"i raw.bin mylump",
         "[This Wad file is already in use (MYLUMP.WAD).  You may not overwrite it.]\n"},
        {"g group.wad", "Building a compound Patch Wad file \"GROUP.WAD\".\n"
                        "Size: 0K\rSize: 0K\rOutputting directory 0000...\r" +
                            std::string(28, ' ') + "\r"},
        {"m master.txt", "Outputting master directory to \"MASTER.TXT\".\n"},
        {"l mylump.wad list.txt", "Outputting directory of \"MYLUMP.WAD\" to \"LIST.TXT\".\n"},
        {"d mylump dump.txt", "Outputting directory entry data to \"DUMP.TXT\".\n"},
        {"q", "Goodbye...\n"},
    };
    Converse(session);

    // This spells out the layout of a one-entry WAD: a 12-byte header with the count 1 and the
    // directory's position 12, then a 16-byte directory entry, then the data at 12 + 16 = 28.
    // PLAYPAL has 7 letters, so one zero byte fills the name to 8. It is added as a char because a
    // zero in a string literal would end the literal.
    EXPECT_EQ(Read("PAL.WAD"), "PWAD" + Le32(1) + Le32(12) + Le32(28) + Le32(768) + "PLAYPAL" +
                                   '\0' + std::string(768, '\x10'));
    EXPECT_EQ(Read("EMPTY.WAD"), "") << "the file is made before the entry is looked up";
    EXPECT_EQ(Read("CM.RAW"), "patched colormap") << "from the patch that replaced it";
    EXPECT_EQ(WadEntries(Read("MYLUMP.WAD")),
              (std::vector<std::pair<std::string, std::string>>{{"MYLUMP", "raw data"}}));
    // The group holds the entries of the patches alone, in the order they were opened, and nothing
    // from the main WAD.
    EXPECT_EQ(WadEntries(Read("GROUP.WAD")),
              (std::vector<std::pair<std::string, std::string>>{{"COLORMAP", "patched colormap"},
                                                                {"MYLUMP", "raw data"}}));
    std::string banner = "\nMAV II: ";
    // All three listings share the same frame. Only the fixed start of the banner and the closing
    // line are compared, not what follows the banner's start.
    for (const char* listing : {"MASTER.TXT", "LIST.TXT", "DUMP.TXT"}) {
        SCOPED_TRACE(listing);
        std::string text = Read(listing);
        EXPECT_TRUE(text.starts_with(banner)) << text;
        EXPECT_TRUE(text.ends_with("\nEnd of file.\n")) << text;
    }
    // The start x0000001c is 28, just past the 12-byte header and the single 16-byte directory
    // entry.
    EXPECT_NE(Read("MASTER.TXT").find("\nMYLUMP    MYLUMP.WAD                 8  x0000001c\n"),
              std::string::npos)
        << Read("MASTER.TXT");
    // The end is the position of the last byte, not one past it: 28 + 8 - 1 = 35, which is
    // x00000023.
    EXPECT_NE(Read("LIST.TXT")
                  .find("Wad File: MYLUMP.WAD\n\nNAME____  SIZE__  START____  END______\n"
                        "MYLUMP         8  x0000001c  x00000023\n"),
              std::string::npos);
    EXPECT_NE(Read("DUMP.TXT")
                  .find("Contents of entry MYLUMP (size = 8 bytes):\n"
                        "0000:  72 61 77 20 64 61 74 61   raw data\n"),
              std::string::npos);
}

TEST_F(SessionTest, FailedCommandsLeaveTheirOutputFilesAsTheyWere) {
    // BROKEN's data lies beyond the end of the file: reading it fails, which is fatal.
    WadBuilder main = SmallMain();
    // BROKEN has to be added last, because the patching below finds its directory entry by
    // counting back from the end of the file.
    main.Add("BROKEN", "0123456789");
    std::string bytes = main.Bytes();
    // A directory entry takes 16 bytes and begins with the 4-byte position of its data. With the
    // directory at the end of the file, the last 16 bytes are BROKEN's entry. Its position becomes
    // 1 << 30, far past the end of this small file, while its size stays 10.
    bytes.replace(bytes.size() - 16, 4, Le32(1 << 30));
    Write("main.wad", bytes);
    // The failure ends the program, so each command needs a run of its own, and the "q" after it
    // is there for the case that the program goes on.
    for (const char* typed : {"x broken out.raw", "s broken out.raw", "d broken out.raw"}) {
        SCOPED_TRACE(typed);
        // The old contents are put back for each command, so that damage done by one can't be
        // blamed on the next.
        Write("OUT.RAW", "old contents");
        ProgramRun run = Run({"-w", "main.wad"}, std::string(typed) + "\nq\n");
        EXPECT_EQ(run.status, 5) << run.output;
        EXPECT_EQ(Read("OUT.RAW"), "old contents");
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            files.push_back(e.path().filename().string());
        // The order of a directory listing is unspecified, so it is sorted. Upper-case letters
        // come before lower-case ones, which puts OUT.RAW ahead of main.wad.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"OUT.RAW", "main.wad"})) << "no temporary";
    }
}

// Two outputs that need care: a raw file that is itself the patch to be made, since THINGS.WAD and
// things.wad count as the same file, and a target that is a link to a device.
TEST_F(SessionTest, AFileIsNeverItsOwnOutputNorReplacedWhenSpecial) {
    Write("main.wad", SmallMain().Bytes());
    std::string sizes; // one line per entry of the 13
    // Each entry is far smaller than 1K and so is their sum, so the size shown stays at 0K for all
    // 13.
    for (int i = 0; i < 13; i++)
        sizes += "Size: 0K\r";
    Write("things.wad", "raw things");
    std::filesystem::create_symlink("/dev/null", Path("null.wad"));
    Exchange session[] = {
        {"i things.wad things",
         "[The raw file is the patch wad to be made (THINGS.WAD).  You may not overwrite it.]\n"},
        {"b null.wad", "Building a new Main Wad file \"NULL.WAD\" (size approx 10000K)\n" + sizes +
                           "Outputting directory 0000...\r" + std::string(28, ' ') + "\r"},
        {"q", "Goodbye...\n"},
    };
    Converse(session);
    EXPECT_EQ(Read("things.wad"), "raw things");
    // is_symlink looks at the name itself and doesn't follow it. Had a finished file been renamed
    // over it, a regular file would stand here instead of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("null.wad"))) << "written through, not replaced";
}

TEST_F(SessionTest, LongLinesAreCutAndTheEndOfInputQuits) {
    Write("main.wad", SmallMain().Bytes());
    // The line has 205 characters. Cut at 119, it is "w" and 118 spaces, a plain "w" command. If
    // the other 86 were read as a line of their own, they would bring a fourth response
    // complaining about JUNK.
    std::string longLine = "w" + std::string(200, ' ') + "junk";
    // Run is called directly because Converse would put a line end after the last "w" and would
    // expect one response for each line, while the end of input adds a third here.
    ProgramRun run = Run({"-w", "main.wad"}, longLine + "\nw");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> responses = Responses(run.output);
    ASSERT_EQ(responses.size(), 3u) << run.output;
    EXPECT_EQ(responses[0], "main.wad              IWAD  (Main wad file)\n")
        << "the part past 119 characters is dropped, not read as another line";
    EXPECT_EQ(responses[1], responses[0]) << "a last line without line end still counts";
    EXPECT_EQ(responses[2], "Goodbye...\n");
}

TEST_F(SessionTest, StartUpWithoutConfigurationOrDebugMode) {
    Write("main.wad", SmallMain().Bytes());
    ProgramRun run = Run({"-w", "main.wad", "+d"}, "q\n");
    EXPECT_EQ(run.status, 0);
    std::string banner = "\nMAV II: ";
    EXPECT_TRUE(run.output.starts_with(banner)) << run.output;
    // The part of the banner between "MAV II: " and this text isn't checked. From here on the
    // output is compared exactly to its end, so any extra start-up message fails the test.
    size_t afterBanner = run.output.find(" for DooM II, ver 1.00.\n\n");
    ASSERT_NE(afterBanner, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(afterBanner),
              " for DooM II, ver 1.00.\n\n"
              "Warning: Configuration file not found (MAV2.INI)\n"
              "Main WAD file: main.wad.\nDebug mode OFF.\n\n"
              "Loading main WAD file: main.wad...\n\n[? for help]> \nGoodbye...\n");
    // Without debug mode no log file is made.
    EXPECT_FALSE(Exists("MAV2.LOG"));
}

TEST_F(SessionTest, ConfigurationFileThenCommandLineWithPatchNamesUpperCased) {
    Write("main.wad", SmallMain().Bytes());
    Write("a.wad", OneEntryWad("ALUMP", "a"));
    Write("b.wad", OneEntryWad("BLUMP", "b"));
    Write("c.wad", OneEntryWad("CLUMP", "c"));
    // One setting can name several patches, and both "file" and "pwad" name them.
    Write("MAV2.INI", "# test settings\nmain = main.wad\nfile = a.wad b.wad\nzoom = 3\n");
    Write("other.ini", "pwad = b.wad\n");
    ProgramRun run = Run({"-pw", "c.wad", "-z", "4"}, "q\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // The settings are echoed as they are read, file first and command line after it. Patches add
    // up to a, b and c, while the later zoom 4 comes after the 3. Names are shown here as written
    // and upper-cased only when the patches are loaded.
    EXPECT_NE(run.output.find("Main WAD file: main.wad.\nPatch WAD file: a.wad.\n"
                              "Patch WAD file: b.wad.\nInitial zoom factor: 3.\n"
                              "Patch WAD file: c.wad.\nInitial zoom factor: 4.\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loading patch WAD file: A.WAD...\n   [Adding new entry ALUMP]\n"
                              "Loading patch WAD file: B.WAD...\n   [Adding new entry BLUMP]\n"
                              "Loading patch WAD file: C.WAD...\n   [Adding new entry CLUMP]\n"),
              std::string::npos)
        << run.output;

    ProgramRun other = Run({"-config", "other.ini", "-w", "main.wad"}, "q\n");
    // The settings inside the named file are echoed before the line that names the file itself.
    EXPECT_NE(other.output.find("Patch WAD file: b.wad.\nConfig file: other.ini.\n"),
              std::string::npos)
        << other.output;
    EXPECT_EQ(other.output.find("Configuration file not found"), std::string::npos);
}

TEST_F(SessionTest, UserConfigurationServesWhenThereIsNoneHere) {
    Write("main.wad", SmallMain().Bytes());
    std::filesystem::create_directories(Path("xdg/mav2"));
    std::filesystem::create_directories(Path("home/.config/mav2"));
    std::filesystem::create_directories(Path("empty"));
    Write("xdg/mav2/MAV2.INI", "main = main.wad\nzoom = 3\n");
    Write("home/.config/mav2/MAV2.INI", "main = main.wad\nzoom = 5\n");
    Write("other.ini", "main = main.wad\nzoom = 6\n");
    // These assignments are put in front of the command, so each needs its closing space to stay
    // apart from what follows.
    const std::string xdg = "XDG_CONFIG_HOME=" + ShellQuoted(Path("xdg")) + " ";
    const std::string home = "HOME=" + ShellQuoted(Path("home")) + " ";
    // Each file sets its own zoom: 3 in the XDG folder, 5 under HOME, 4 in the working folder and
    // 6 in other.ini, so the zoom echoed tells which file was read. An empty XDG_CONFIG_HOME falls
    // back to HOME. The relative "xdg" does exist and would give 3, so seeing 5 shows that it was
    // passed over.
    const struct {
        std::string environment;
        bool iniHere; // a MAV2.INI with zoom 4 in the working folder
        std::vector<std::string> args;
        std::string config; // the file named at start, or "" for none
        std::string seen;   // what the settings show
    } cases[] = {
        {xdg + home, false, {}, Path("xdg/mav2/MAV2.INI"), "Initial zoom factor: 3.\n"},
        {"XDG_CONFIG_HOME= " + home,
         false,
         {},
         Path("home/.config/mav2/MAV2.INI"),
         "Initial zoom factor: 5.\n"},
        {"XDG_CONFIG_HOME=xdg " + home,
         false,
         {},
         Path("home/.config/mav2/MAV2.INI"),
         "Initial zoom factor: 5.\n"}, // a relative folder is not taken
        {xdg + home, true, {}, "", "Initial zoom factor: 4.\n"},
        {xdg + home, false, {"-config", "other.ini"}, "", "Initial zoom factor: 6.\n"},
        {"XDG_CONFIG_HOME=" + ShellQuoted(Path("empty")) + " HOME=" + ShellQuoted(Path("empty")) +
             " ",
         false,
         {"-w", "main.wad"},
         "",
         "Warning: Configuration file not found (MAV2.INI)\n"},
        {"XDG_CONFIG_HOME= HOME= ",
         false,
         {"-w", "main.wad"},
         "",
         "Warning: Configuration file not found (MAV2.INI)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment + (c.iniHere ? " with MAV2.INI here" : ""));
        // This clears what an earlier case wrote. Removing a file that isn't there is no error.
        std::filesystem::remove(Path("MAV2.INI"));
        if (c.iniHere) Write("MAV2.INI", "main = main.wad\nzoom = 4\n");
        ProgramRun run = RunProgramWithEnvironment(c.environment, MAV2_BINARY, dir, c.args, "q\n");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.seen), std::string::npos) << run.output;
        // This line appears just for a file found in the user's folders. With the colon and space,
        // the search matches neither "Configuration file not found" nor the "Config file: " line
        // of the -config option.
        size_t named = run.output.find("Configuration file: ");
        if (c.config.empty())
            EXPECT_EQ(named, std::string::npos) << run.output;
        else
            EXPECT_NE(run.output.find("Configuration file: " + c.config + ".\n"), std::string::npos)
                << run.output;
    }
}

// Whether the game's own main WAD is installed where start-up looks for it.
bool SystemHasDoom2() {
    // Names are compared without regard to case, so DOOM2.WAD counts as well.
    for (const char* folder : {"/usr/share/games/doom", "/usr/local/share/games/doom"}) {
        std::error_code error; // a folder that is not there has no entries
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (strcasecmp(entry.path().filename().c_str(), "doom2.wad") == 0) return true;
    }
    return false;
}

TEST_F(SessionTest, MainWadIsSearchedForWhenNoneIsNamedOrHere) {
    const std::string system = "/usr/share/games/doom/freedoom2.wad";
    ASSERT_TRUE(std::filesystem::exists(system)) << "scripts/install-deps installs freedoom";
    const bool systemDoom2 = SystemHasDoom2();
    std::filesystem::create_directories(Path("wads"));
    std::filesystem::create_directories(Path("freedoom"));
    std::filesystem::create_directories(Path("empty"));
    Write("wads/doom2.wad", SmallMain().Bytes());
    // This shares a folder with doom2.wad and has to lose to it.
    Write("wads/FREEDOOM2.WAD", SmallMain().Bytes());
    Write("freedoom/freedoom2.wad", SmallMain().Bytes());
    Write("main.wad", SmallMain().Bytes());
    const auto wadDir = [&](const char* folder) {
        return "DOOMWADDIR=" + ShellQuoted(Path(folder)) + " ";
    };
    // The rows show the order of the search: a doom2.wad in the working folder comes first, then
    // one in DOOMWADDIR or the system folders, and only then a freedoom2.wad, DOOMWADDIR again
    // before the system. An empty DOOMWADDIR acts like a folder with nothing in it. A main WAD
    // given by an option or by MAV2.INI stops the search.
    const struct {
        std::string environment;
        std::vector<std::string> args;
        const char* here;   // a file put in the working folder first, or null
        std::string loaded; // the main WAD opened
        bool found;         // named as found by the search
        bool needsNoSystemDoom2;
    } cases[] = {
        {wadDir("wads"), {}, nullptr, Path("wads/doom2.wad"), true, false},
        {wadDir("freedoom"), {}, nullptr, Path("freedoom/freedoom2.wad"), true, true},
        {wadDir("empty"), {}, nullptr, system, true, true},
        {"DOOMWADDIR= ", {}, nullptr, system, true, true},
        {wadDir("wads"), {}, "doom2.wad", "DOOM2.WAD", false, false}, // any case, as ever
        {wadDir("wads"), {"-w", "main.wad"}, nullptr, "main.wad", false, false},
        {wadDir("wads"), {}, "MAV2.INI", "main.wad", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment + (c.here ? c.here : "") + " -> " + c.loaded);
        // With doom2.wad in a system folder, the three rows that expect a freedoom2.wad can't
        // hold, so they are skipped.
        if (c.needsNoSystemDoom2 && systemDoom2) continue; // the game's own WAD would come first
        // Both files go before each case, since either one left over would keep the search from
        // running.
        std::filesystem::remove(Path("doom2.wad"));
        std::filesystem::remove(Path("MAV2.INI"));
        if (c.here)
            Write(c.here,
                  c.here == std::string("MAV2.INI") ? "main = main.wad\n" : SmallMain().Bytes());
        ProgramRun run = RunProgramWithEnvironment(c.environment, MAV2_BINARY, dir, c.args, "q\n");
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string loading = "Loading main WAD file: " + c.loaded + "...\n";
        // The found message has to stand directly before the loading line. When nothing was
        // searched for, it must not appear at all.
        if (c.found)
            EXPECT_NE(run.output.find("Main WAD file found: " + c.loaded + ".\n\n" + loading),
                      std::string::npos)
                << run.output;
        else
            EXPECT_EQ(run.output.find("Main WAD file found"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(loading), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(kPrompt), std::string::npos) << run.output;
    }
    std::filesystem::remove(Path("doom2.wad"));
    std::filesystem::remove(Path("MAV2.INI"));
    // wads/doom2.wad is still there, so the search would have succeeded. The failure shows that -w
    // takes the name as given.
    ProgramRun named =
        RunProgramWithEnvironment(wadDir("wads"), MAV2_BINARY, dir, {"-w", "DOOM2.WAD"}, "q\n");
    EXPECT_EQ(named.status, 5) << "a main WAD named on the command line is not searched for";
    EXPECT_TRUE(named.output.ends_with("error opening \"DOOM2.WAD\" ***\n")) << named.output;
}

TEST_F(SessionTest, DebugModeAppendsToTheLog) {
    Write("main.wad", SmallMain().Bytes());
    Write("MAV2.LOG", "earlier\n");
    // The empty input ends the session at the first prompt, and the closing log entry is still
    // written.
    ProgramRun run = Run({"-w", "main.wad", "-d"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Debug mode ON.\n"), std::string::npos);
    std::string log = Read("MAV2.LOG");
    const std::string welcome = ": Welcome to MAV II!\n", end = ": The end!\n\n\n";
    // Each time stamp is 24 characters wide and the welcome text 21, so the stamps stand at 8 and
    // 53, the end text at 77, and the whole log has 90 bytes. Checking the size first keeps the
    // cuts below inside the string.
    ASSERT_EQ(log.size(), 8 + 24 + welcome.size() + 24 + end.size()) << log;
    EXPECT_EQ(log.substr(0, 8), "earlier\n");
    EXPECT_TRUE(IsTimeStampAt(log, 8)) << log;
    EXPECT_EQ(log.substr(32, welcome.size()), welcome);
    EXPECT_TRUE(IsTimeStampAt(log, 32 + welcome.size())) << log;
    EXPECT_EQ(log.substr(56 + welcome.size()), end);
}

// This start prints an error yet exits with 0, unlike the failures that exit with 5. As the output
// ends with that error, the patch was not loaded and the "w" was not answered.
TEST_F(SessionTest, MainWadWithoutMap01EndsNormallyWithoutOpeningPatches) {
    Write("main.wad", WadBuilder{"IWAD", {{"PLAYPAL", "p"}}}.Bytes());
    Write("p.wad", OneEntryWad("X", "x"));
    ProgramRun run = Run({"-w", "main.wad", "-pw", "p.wad"}, "w\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output.ends_with("Loading main WAD file: main.wad...\nError: The Main WAD File "
                                     "is not the DooM II WAD File!\n"))
        << run.output;
}

TEST_F(SessionTest, StartUpFailuresExitWithFive) {
    Write("main.wad", SmallMain().Bytes());
    // The file has 12 bytes, enough for a whole WAD header, so it isn't refused for being too
    // short.
    Write("bad.wad", "JUNKJUNKJUNK");
    // Each tail has to be the very end of the output, so no prompt may follow it. The main WAD's
    // name is shown as typed, while the patch name is upper-cased, hence MAIN.WAD in the third
    // case.
    struct {
        std::vector<std::string> args;
        std::string tail;
    } cases[] = {
        {{"-w", "absent.wad"}, "\nProgram Error: *** error opening \"absent.wad\" ***\n"},
        {{"-w", "bad.wad"}, "\nProgram Error: *** \"bad.wad\" is not a valid WAD file ***\n"},
        {{"-w", "main.wad", "-pw", "main.wad"},
         "\nProgram Error: *** \"MAIN.WAD\" is not a patch WAD file ***\n"},
        {{"-w", "main.wad", "oops"},
         "\nProgram Error: *** options must start with '-' or '+' ***\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tail);
        ProgramRun run = Run(c.args, "q\n");
        EXPECT_EQ(run.status, 5);
        EXPECT_TRUE(run.output.ends_with(c.tail)) << run.output;
    }
}

// The game is named on the command line or in MAV2.INI; another name ends the start.
TEST_F(SessionTest, TheGameSettingTakesTheThreeGamesOnly) {
    Write("main.wad", SmallMain().Bytes());
    // MBF21 is in capitals to show that the case of the value doesn't matter.
    for (const char* game : {"doom2", "boom", "MBF21"}) {
        SCOPED_TRACE(game);
        ProgramRun run = Run({"-w", "main.wad", "-game", game}, "q\n");
        EXPECT_EQ(run.status, 0) << run.output;
    }
    ProgramRun bad = Run({"-w", "main.wad", "-game", "heretic"}, "q\n");
    EXPECT_EQ(bad.status, 5) << bad.output;
    EXPECT_NE(bad.output.find("invalid value for option game: \"heretic\" (doom2, boom or mbf21)"),
              std::string::npos)
        << bad.output;
}
