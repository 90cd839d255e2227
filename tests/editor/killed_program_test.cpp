// Sessions ended by SIGKILL, which leaves the program no time for a recovery file: the autosave
// written before holds the edit and is named at the next start, and a save killed at any moment
// leaves its file either as it was or as the save made it, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/level_fixture.h"
#include "support/level_wad.h"
#include "support/program.h"
#include "support/wad_builder.h"

namespace {

// mav2 started in `dir` on freedoom2 with the headless display, `input` at the prompt and the
// script's keys in the editor; its output goes nowhere. The state folder is the test's own.
pid_t StartMav2(const std::string& dir, const std::vector<std::string>& arguments,
                const std::string& input, const std::string& script) {
    WriteFileBytes(dir + "/input.txt", input);
    WriteFileBytes(dir + "/script.txt", script);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(100);
    setenv("MAV2_DISPLAY", "headless", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MAV2_INPUT", "script.txt", 1);
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/no-config").c_str(), 1);
    if (!freopen("input.txt", "r", stdin) || !freopen("/dev/null", "w", stdout) ||
        !freopen("/dev/null", "w", stderr))
        _exit(101);
    std::vector<std::string> words = {MAV2_BINARY, "-w", Freedoom2Path()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(102);
}

void Kill(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Entry(const std::string& wadBytes, const std::string& name) {
    for (const auto& [entry, data] : WadEntries(wadBytes))
        if (entry == name) return data;
    return "(missing)";
}

// Many polls of the editor with nothing to do: some seconds of an idle editor.
std::string Idle(int lines) {
    std::string script;
    for (int i = 0; i < lines; i++)
        script += "idle 30000\n";
    return script;
}

// Looks every `poll` until the condition holds; false when `seconds` went by first.
bool WaitFor(const std::function<bool()>& condition, double seconds,
             std::chrono::microseconds poll = std::chrono::microseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(poll);
    }
    return condition();
}

} // namespace

// An idle editor writes nothing; a Thing inserted, the autosave interval (1 s here) later the
// autosave holds it, and nothing more is written while nothing changes. After kill -9 the file
// loads with -pw and the next start names it.
TEST(KilledProgram, TheAutosaveHoldsTheEditAndTheNextStartNamesIt) {
    const std::string dir = MakeTempDir();
    const std::string folder = dir + "/state/mav2/autosave";
    const std::string script = Idle(300) + "key t\nmouse 300 300\nkey ins\n" // a Thing
                               + Idle(3000) + "key esc\nkey y\n";
    const pid_t pid = StartMav2(dir, {"-autosaveseconds", "1"}, "E 1\nQ\n", script);
    const bool written = WaitFor([&] { return !FilesIn(folder).empty(); }, 60);
    // Long enough for a second autosave, were one written without a change.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    Kill(pid);
    ASSERT_TRUE(written);
    const std::vector<std::string> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u) << "one autosave, none before the edit or after it";
    const std::string name = files[0], path = folder + "/" + name;
    EXPECT_TRUE(name.starts_with("FREEDOOM2-MAP01-") && name.ends_with(".WAD")) << name;
    const std::string saved = ReadFileBytes(path);
    ASSERT_EQ(WadEntries(saved).size(), 11u);
    std::string stored;
    const auto main = WadEntries(ReadFileBytes(Freedoom2Path()));
    for (size_t i = 0; i + 1 < main.size(); i++)
        if (main[i].first == "MAP01") stored = main[i + 1].second;
    EXPECT_EQ(Entry(saved, "THINGS").size(), stored.size() + 10) << "the new Thing";
    // It opens with -pw, and the level in it is edited.
    const std::string open = dir + "/open";
    std::filesystem::create_directory(open);
    WriteFileBytes(open + "/script.txt", "key esc\n");
    ProgramRun run = RunProgramWithEnvironment(
        "MAV2_INPUT=script.txt XDG_STATE_HOME=" + ShellQuoted(dir + "/state") + " ", MAV2_BINARY,
        open, {"-w", Freedoom2Path(), "-pw", path}, "E 1\nQ\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Updating level MAP01]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot be edited"), std::string::npos) << run.output;
    // The next start names it.
    run = RunProgramWithEnvironment("XDG_STATE_HOME=" + ShellQuoted(dir + "/state") + " ",
                                    MAV2_BINARY, open, {"-w", Freedoom2Path()}, "Q\n");
    EXPECT_NE(run.output.find("Note: \"" + path + "\" is an autosave of MAP01 newer than \"" +
                              std::string(Freedoom2Path()) + "\"; open it with -pw " + path + "."),
              std::string::npos)
        << run.output;
}

// MAP12 of freedoom2 changed and saved with its nodes rebuilt over an older MAP12.WAD, the
// program killed at many moments of the save (from before the temporary file appears to after
// the rename): the file is always the old one or the one the whole save writes.
TEST(KilledProgram, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    const std::string dir = MakeTempDir();
    // A Vertex added, F2, past the DeathMatch warning, the proposed MAP12.WAD, rebuild: yes.
    const std::string script = "key v\nmouse 500 400\nkey ins\nkey f2\nkey space\nkey enter\n"
                               "key y\nkey esc\n";
    WadBuilder older;
    AddLevel(older, "MAP12", TwoRooms());
    const std::string old = older.Bytes();
    auto temporaryThere = [&] {
        for (const std::string& name : FilesIn(dir))
            if (name.starts_with(".mav2-")) return true;
        return false;
    };
    const auto fine = std::chrono::microseconds(50);
    // The whole save, once, for the file it makes and for how long its temporary file is there.
    WriteFileBytes(dir + "/MAP12.WAD", old);
    std::chrono::duration<double> window{};
    {
        const pid_t pid = StartMav2(dir, {}, "E 12\nQ\n", script);
        ASSERT_TRUE(WaitFor(temporaryThere, 30, fine));
        const auto begun = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitFor([&] { return !temporaryThere(); }, 60, fine));
        window = std::chrono::steady_clock::now() - begun;
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string made = ReadFileBytes(dir + "/MAP12.WAD");
    ASSERT_NE(made, old);
    ASSERT_EQ(WadEntries(made).size(), 11u);
    ASSERT_GT(Entry(made, "NODES").size(), 0u);
    int oldSeen = 0, newSeen = 0;
    constexpr int kKills = 40;
    for (int k = 0; k < kKills; k++) {
        SCOPED_TRACE("kill " + std::to_string(k));
        WriteFileBytes(dir + "/MAP12.WAD", old);
        for (const std::string& name : FilesIn(dir))
            if (name.starts_with(".mav2-")) std::filesystem::remove(dir + "/" + name);
        const pid_t pid = StartMav2(dir, {}, "E 12\nQ\n", script);
        // From the moment the save's temporary file appears to a little after it took the old
        // file's place.
        WaitFor(temporaryThere, 30, fine);
        // The last kill waits for the rename itself, so that a slow run (a sanitizer build, a
        // busy machine) cannot leave every kill before it.
        if (k == kKills - 1)
            WaitFor([&] { return !temporaryThere(); }, 60, fine);
        else
            std::this_thread::sleep_for(window * (1.25 * k / (kKills - 1)));
        Kill(pid);
        const std::string now = ReadFileBytes(dir + "/MAP12.WAD");
        EXPECT_TRUE(now == old || now == made) << "a file of " << now.size() << " bytes";
        oldSeen += now == old;
        newSeen += now == made;
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
    // The new file loads and its level is edited.
    WriteFileBytes(dir + "/MAP12.WAD", made);
    ProgramRun run = RunMav2WithScript(dir, {"-w", Freedoom2Path(), "-pw", "MAP12.WAD"},
                                       "E 12\nQ\n", "key esc\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Updating level MAP12]"), std::string::npos) << run.output;
}
