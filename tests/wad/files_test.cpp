// File names matched ignoring case per path component, and files replaced only when complete.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <filesystem>

#include "platform/files.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// Checks that names are matched to existing files ignoring case, and that an output file takes the
// place of its target only once it is finished. Each test starts from a fresh folder with one file
// in Maps and three in Maps/old whose names differ only in case, so the tests need a file system
// that tells case apart. The name tests compare resolved paths as text. The output tests take an
// OutputFile through begin, write and finish, then read the target back and look for leftover
// temporary files.
class FilesTest : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        dir = MakeTempDir();
        std::filesystem::create_directories(dir + "/Maps/old");
        WriteFileBytes(dir + "/Maps/mymap.wad", "lower");
        // In byte order BOTH.WAD sorts before Both.wad and both.Wad, because capitals come first.
        // It is created second, so picking the first one created would give a different answer.
        WriteFileBytes(dir + "/Maps/old/Both.wad", "mixed");
        WriteFileBytes(dir + "/Maps/old/BOTH.WAD", "upper");
        WriteFileBytes(dir + "/Maps/old/both.Wad", "other");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

} // namespace

TEST_F(FilesTest, NamesThatDoNotExistAreMatchedIgnoringCase) {
    struct {
        std::string given, resolved;
    } cases[] = {
        {"/MAPS/MYMAP.WAD", "/Maps/mymap.wad"},
        {"/maps/MyMap.Wad", "/Maps/mymap.wad"},
        {"/Maps/mymap.wad", "/Maps/mymap.wad"},
        {"/MAPS/OLD/BOTH.WAD", "/Maps/old/BOTH.WAD"}, // an exact match wins
        {"/MAPS/OLD/bOtH.wAd", "/Maps/old/BOTH.WAD"}, // several: the first in sorted order
        {"/MAPS/NEW.WAD", "/Maps/NEW.WAD"},           // a new file keeps the name given
        {"/NOPE/SUB/X.WAD", "/NOPE/SUB/X.WAD"},
        {"/MAPS/./OLD/../MYMAP.WAD", "/Maps/./old/../mymap.wad"},
        {"/MAPS//MYMAP.WAD", "/Maps//mymap.wad"},
        {"/MAPS/", "/Maps/"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.given);
        // The folder is put before both sides, so its own part of the path must come back
        // unchanged too.
        EXPECT_EQ(ResolveFileName((dir + c.given).c_str()), dir + c.resolved);
    }
    FILE* file = OpenFile((dir + "/MAPS/MYMAP.WAD").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    EXPECT_EQ(fread(text, 1, 5, file), 5u);
    EXPECT_STREQ(text, "lower");
    fclose(file);
    // None of the three files is spelled exactly like this, so only a match ignoring case finds
    // one.
    EXPECT_TRUE(FileExists((dir + "/maps/OLD/both.wad").c_str()));
    EXPECT_FALSE(FileExists((dir + "/maps/none.wad").c_str()));
    // The two texts differ both in case and in the detour through "..", so comparing them as
    // strings would not do.
    EXPECT_TRUE(
        SameFile((dir + "/MAPS/MYMAP.WAD").c_str(), (dir + "/Maps/../Maps/mymap.wad").c_str()));
    EXPECT_FALSE(SameFile((dir + "/MAPS/MYMAP.WAD").c_str(), (dir + "/Maps/old/Both.wad").c_str()));
}

TEST_F(FilesTest, RelativeNamesResolveFromTheCurrentFolder) {
    // The current folder belongs to the whole process. It is put back at the end because TearDown
    // deletes this one, and later tests would otherwise run from a folder that is gone.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    EXPECT_EQ(ResolveFileName("MAPS/MYMAP.WAD"), "Maps/mymap.wad");
    EXPECT_EQ(ResolveFileName("./MAPS/OLD/BOTH.WAD"), "./Maps/old/BOTH.WAD");
    EXPECT_EQ(ResolveFileName("NEW.WAD"), "NEW.WAD");
    std::filesystem::current_path(previous);
}

TEST_F(FilesTest, AnOutputFileTakesThePlaceOfTheTargetOnlyWhenFinished) {
    std::string target = dir + "/Maps/mymap.wad";
    auto file = std::make_unique<OutputFile>();
    ASSERT_TRUE(BeginOutputFile(file.get(), (dir + "/MAPS/MYMAP.WAD").c_str()));
    // The record holds the spelling found on disk, not the one given. Otherwise finishing would
    // create a second file beside the old one.
    EXPECT_EQ(std::string(file->target), target);
    // More than the buffer holds, in pieces, so that some of it reaches the temporary file.
    const std::string big(kOutputBufferSize + 100, 'x');
    OutputBytes(file.get(), "new ", 4);
    OutputBytes(file.get(), big.data(), big.size());
    // More than a buffer's worth has been written by now, so this change at offset 0 must work
    // even when those bytes have left the buffer. Three bytes change and the space stays: "new "
    // becomes "NEW ".
    OutputBytesAt(file.get(), 0, "NEW", 3);
    EXPECT_EQ(ReadFileBytes(target), "lower") << "the old file stays until the end";
    EXPECT_TRUE(FinishOutputFile(file.get()));
    EXPECT_EQ(ReadFileBytes(target), "NEW " + big);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask 0044 picks the read bits of group and others: mode 0644 gives 044, while 0600,
    // which mkstemp uses, gives 0. A umask that takes away both bits would fail this check.
    EXPECT_NE(info.st_mode & 0044, 0u) << "readable like any other new file";

    // An unfinished one is removed when the program ends by a fatal error.
    ASSERT_TRUE(BeginOutputFile(file.get(), target.c_str()));
    OutputBytes(file.get(), big.data(), big.size());
    const std::string temporary = file->temporary;
    EXPECT_TRUE(std::filesystem::exists(temporary));
    // Called directly in place of a real fatal error, so that the test lives on to look at the
    // folder.
    RemovePendingReplacements();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(ReadFileBytes(target), "NEW " + big);
    // The temporary file is already gone, but the record was never finished. It is ended here
    // before the next begin uses it again.
    AbandonOutputFile(file.get());

    EXPECT_FALSE(BeginOutputFile(file.get(), (dir + "/none/X.WAD").c_str()));
    EXPECT_EQ(file->error, ENOENT);
}

TEST_F(FilesTest, AnOutputFileKeepsTheOldOneAsItsBackupOrNeverReplacesOne) {
    const std::string target = dir + "/Maps/mymap.wad", backup = dir + "/Maps/mymap.BAK";
    auto file = std::make_unique<OutputFile>();
    // The second round puts a backup in place first, so finishing has to overwrite it. The text of
    // each round also becomes the new contents of the target, which is why the target holds "an
    // older backup" after the loop.
    for (const char* older : {"", "an older backup"}) {
        SCOPED_TRACE(older);
        if (older[0]) WriteFileBytes(backup, older);
        const std::string before = ReadFileBytes(target);
        ASSERT_TRUE(BeginOutputFile(file.get(), target.c_str()));
        OutputBytes(file.get(), older, strlen(older));
        EXPECT_TRUE(FinishOutputFile(file.get(), backup.c_str()));
        EXPECT_EQ(ReadFileBytes(backup), before);
        EXPECT_EQ(ReadFileBytes(target), older);
    }
    // A file that must not be replaced: the new one is not put there, and nothing is left.
    ASSERT_TRUE(BeginOutputFileExactly(file.get(), target.c_str(), true));
    OutputBytes(file.get(), "new", 3);
    // The begin succeeds although the target exists; the refusal comes only here, as EEXIST.
    EXPECT_FALSE(FinishOutputFile(file.get()));
    EXPECT_EQ(file->error, EEXIST);
    EXPECT_EQ(ReadFileBytes(target), "an older backup");
    // A backup whose place is taken by a folder: no save, the old file as it was.
    std::filesystem::remove(backup);
    // The folder is not empty, so neither a rename nor a plain remove can clear the name for the
    // backup.
    std::filesystem::create_directories(backup + "/inside");
    ASSERT_TRUE(BeginOutputFile(file.get(), target.c_str()));
    OutputBytes(file.get(), "newer", 5);
    EXPECT_FALSE(FinishOutputFile(file.get(), backup.c_str()));
    EXPECT_TRUE(file->backupFailed);
    EXPECT_EQ(ReadFileBytes(target), "an older backup");
    for (const auto& e : std::filesystem::directory_iterator(dir + "/Maps"))
        EXPECT_EQ(e.path().filename().string().find(".mav2-"), std::string::npos) << e.path();
}

TEST_F(FilesTest, DevicesAreWrittenInPlaceAndLinksFollowedNeverReplaced) {
    namespace fs = std::filesystem;
    // Never the system's own /dev/null itself: a program that replaced it would break the
    // machine. A null device of the test's own where the system lets it make one.
    const bool ownDevice = mknod((dir + "/dev.wad").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::create_symlink("/dev/null", dir + "/null.wad");
    fs::create_symlink(dir + "/Maps/mymap.wad", dir + "/link.wad");
    // Nobody reads from this pipe, so a blocking open for writing only would wait for ever. The
    // begin has to refuse it without getting stuck.
    ASSERT_EQ(mkfifo((dir + "/pipe.wad").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string target;
        bool written;
        int error; // when not written
    } cases[] = {
        {"a device", dir + "/dev.wad", true, 0},
        {"a link to a device", dir + "/null.wad", true, 0},
        {"a link to a file", dir + "/link.wad", true, 0},
        {"a pipe", dir + "/pipe.wad", false, ESPIPE},
        {"a folder", dir + "/Maps", false, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target == dir + "/dev.wad" && !ownDevice) continue;
        auto file = std::make_unique<OutputFile>();
        const bool begun = BeginOutputFile(file.get(), c.target.c_str());
        // Targets that cannot be written must be refused at the begin, before any output is made.
        if (!c.written) {
            EXPECT_FALSE(begun);
            EXPECT_EQ(file->error, c.error);
            continue;
        }
        ASSERT_TRUE(begun);
        OutputBytes(file.get(), "new contents", 12);
        EXPECT_TRUE(FinishOutputFile(file.get()));
    }
    if (ownDevice) {
        EXPECT_TRUE(fs::is_character_file(dir + "/dev.wad"));
    }
    // is_symlink looks at the name itself without following it, so a regular file renamed over the
    // link would fail here.
    EXPECT_TRUE(fs::is_symlink(dir + "/null.wad"));
    EXPECT_EQ(fs::read_symlink(dir + "/null.wad"), "/dev/null");
    EXPECT_TRUE(fs::is_symlink(dir + "/link.wad"));
    EXPECT_EQ(ReadFileBytes(dir + "/Maps/mymap.wad"), "new contents") << "the file linked to";
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe.wad"));
    EXPECT_TRUE(fs::is_directory(dir + "/Maps"));
    // Nothing was left behind in the folders written to.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".mav2-", 0), std::string::npos) << e.path();
}
