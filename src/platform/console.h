// The text console: line input and the single-key read of the paged listings.
#pragma once
#include <cstdio>

// Reads one line into `buffer` (at most size - 1 characters; the rest of a longer line is
// dropped) without its line end. Standard output is flushed first so that a prompt shows.
// Returns false at the end of the input when nothing was read.
bool ReadConsoleLine(char* buffer, int size);

// Waits for one key and returns its character code, without echo: on a terminal in raw mode
// (restored before returning, and on every way out of the program), from a pipe or file one
// character. Returns -1 at the end of the input.
int ReadConsoleKey();

// Where console input comes from (standard input unless a test sets another stream).
void SetConsoleInput(FILE* input);
