// Running the program in tests: whole sessions of the mav2 binary, and fatal-exit expectations.
#include "support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/wad_builder.h"

namespace {

// Runs a program through the shell with its input and output redirected to files, and returns its
// exit status and text. RunMav2, RunMav2WithScript and RunProgram all end in RunWithEnvironment,
// which builds the command from parts passed through Quoted. Quoted wraps text in single quotes
// and writes an inner quote as close, escaped quote, reopen, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `environment`: assignments put before the program's name in the shell command.
ProgramRun RunWithEnvironment(const std::string& environment, const std::string& binary,
                              const std::string& directory,
                              const std::vector<std::string>& arguments, const std::string& input) {
    // The names are fixed, so two runs at the same time need different directories. The directory
    // should be an absolute path, because the redirections are resolved after the cd.
    std::string inputFile = directory + "/.session-input";
    std::string outputFile = directory + "/.session-output";
    WriteFileBytes(inputFile, input);
    std::string command =
        "cd " + Quoted(directory) + " && MAV2_DISPLAY=headless " + environment + Quoted(binary);
    for (const std::string& argument : arguments)
        command.append(" ").append(Quoted(argument));
    command.append(" <").append(Quoted(inputFile)).append(" >").append(Quoted(outputFile));
    // Must follow the output redirection, so that standard error goes to the same file.
    command.append(" 2>&1");
    int status = std::system(command.c_str());
    // The output is read here, before the file is removed below.
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(outputFile)};
    unlink(inputFile.c_str());
    unlink(outputFile.c_str());
    return run;
}

} // namespace

ProgramRun RunMav2(const std::string& directory, const std::vector<std::string>& arguments,
                   const std::string& input) {
    return RunProgram(MAV2_BINARY, directory, arguments, input);
}

ProgramRun RunMav2WithScript(const std::string& directory,
                             const std::vector<std::string>& arguments, const std::string& input,
                             const std::string& script) {
    WriteFileBytes(directory + "/script.txt", script);
    // The script's relative name works because the command changes to `directory` first. The
    // trailing space separates the assignment from the binary's name.
    return RunWithEnvironment("MAV2_INPUT=script.txt ", MAV2_BINARY, directory, arguments, input);
}

ProgramRun RunProgram(const std::string& binary, const std::string& directory,
                      const std::vector<std::string>& arguments, const std::string& input) {
    return RunWithEnvironment("", binary, directory, arguments, input);
}

// Flushing first sends text already buffered to the old destination. The redirection lasts for the
// rest of the process, which in EXPECT_FATAL is the death test's child.
void SendStdoutToStderr() {
    fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}
