// The program's start-up and shut-down around the command shell.
#pragma once

// Everything the program does, from the banner to the last log line; returns the exit status.
// Fatal errors end the process with status 5 from inside.
int StartUp(int argc, char** argv);
