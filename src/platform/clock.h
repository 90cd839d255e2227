// The clock: timed waits and the local time for the log.
#pragma once
#include <cstdint>

// Waits that long in the `sdl` display; returns at once in the headless display, so tests and
// batch runs do not sit through pauses meant for a person.
void WaitMilliseconds(uint32_t milliseconds);

// The current local time as the 24-character calendar text ("Sun Dec 20 04:10:45 2026").
void LocalTimeText(char text[25]);

// The current local time for file names: "20270102-153012".
void LocalTimeStamp(char text[16]);

// Seconds on a steady clock from an arbitrary start, for measuring how long work takes.
double SteadySeconds();
