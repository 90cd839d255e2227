// Running the program in tests: whole sessions of the mav2 binary, and fatal-exit expectations.
#include "support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/wad_builder.h"

// Runs a program through the shell in a test's folder and hands back its exit status and combined
// output. RunMav2, RunMav2WithScript and RunProgram all end in RunProgramWithEnvironment, which
// saves the input to a file, builds one command line and reads the captured output back before it
// removes both files. Every path and argument in that line goes through ShellQuoted, which closes
// the quotes around an apostrophe, so it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ProgramRun RunProgramWithEnvironment(const std::string& environment, const std::string& binary,
                                     const std::string& directory,
                                     const std::vector<std::string>& arguments,
                                     const std::string& input) {
    std::string inputFile = directory + "/.session-input";
    std::string outputFile = directory + "/.session-output";
    WriteFileBytes(inputFile, input);
    // The redirections added below belong to the program, so the shell opens them after the cd:
    // `directory` must be absolute. `environment` stands last among the assignments, so it
    // overrides the ones before it.
    std::string command =
        "cd " + ShellQuoted(directory) +
        " && MAV2_DISPLAY=headless XDG_CONFIG_HOME=" + ShellQuoted(directory + "/.no-user-config") +
        " " + environment + ShellQuoted(binary);
    for (const std::string& argument : arguments)
        command.append(" ").append(ShellQuoted(argument));
    command.append(" <")
        .append(ShellQuoted(inputFile))
        .append(" >")
        .append(ShellQuoted(outputFile));
    command.append(" 2>&1");
    int status = std::system(command.c_str());
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(outputFile)};
    unlink(inputFile.c_str());
    unlink(outputFile.c_str());
    return run;
}

ProgramRun RunMav2(const std::string& directory, const std::vector<std::string>& arguments,
                   const std::string& input) {
    return RunProgram(MAV2_BINARY, directory, arguments, input);
}

ProgramRun RunMav2WithScript(const std::string& directory,
                             const std::vector<std::string>& arguments, const std::string& input,
                             const std::string& script) {
    WriteFileBytes(directory + "/script.txt", script);
    return RunProgramWithEnvironment("MAV2_INPUT=script.txt ", MAV2_BINARY, directory, arguments,
                                     input);
}

ProgramRun RunProgram(const std::string& binary, const std::string& directory,
                      const std::vector<std::string>& arguments, const std::string& input) {
    return RunProgramWithEnvironment("", binary, directory, arguments, input);
}

void SendStdoutToStderr() {
    // Text still buffered belongs to the old standard output and must leave before the descriptor
    // is replaced.
    fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}
