// Running the program in tests: whole sessions of the mav2 binary, and fatal-exit expectations.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct ProgramRun {
    int status;         // exit status, or -1 when it did not exit normally
    std::string output; // standard output and standard error together
};

// Runs mav2 in `directory` with the arguments, feeding `input` as its standard input, with the
// headless display.
ProgramRun RunMav2(const std::string& directory, const std::vector<std::string>& arguments,
                   const std::string& input);

// The same with the graphics screens' keys and mouse actions from `script` (MAV2_INPUT; the
// script is written to `directory`/script.txt).
ProgramRun RunMav2WithScript(const std::string& directory,
                             const std::vector<std::string>& arguments, const std::string& input,
                             const std::string& script);

// The same for another program of the project.
ProgramRun RunProgram(const std::string& binary, const std::string& directory,
                      const std::vector<std::string>& arguments, const std::string& input);

// The same with more environment variables: shell assignments ("HOME='/x' DOOMWADDIR= "), each
// followed by a blank. Every run has XDG_CONFIG_HOME set to a folder in `directory` that does
// not exist, so that no test reads the user's own configuration; these assignments may change it.
ProgramRun RunProgramWithEnvironment(const std::string& environment, const std::string& binary,
                                     const std::string& directory,
                                     const std::vector<std::string>& arguments,
                                     const std::string& input);

// A text quoted for the shell.
std::string ShellQuoted(const std::string& text);

// Makes a death test's standard output visible to its matcher, which reads standard error.
void SendStdoutToStderr();

// The statement ends the program through FatalError: exit status 5 and a message matching regex.
#define EXPECT_FATAL(statement, regex)                                                             \
    EXPECT_EXIT(                                                                                   \
        {                                                                                          \
            SendStdoutToStderr();                                                                  \
            statement;                                                                             \
        },                                                                                         \
        ::testing::ExitedWithCode(5), regex)
