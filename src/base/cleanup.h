// The one list of clean-ups that every way out of the program runs.
#pragma once

// How the program ends; a clean-up may differ by it (a fatal error leaves the screen up a moment).
enum class Ending { Quit, Fatal };
using CleanUp = void (*)(Ending ending);

// Each layer registers what it must undo (WADs closed, graphics left, lists freed) when it first
// takes it on; registering a clean-up again does nothing. They run newest first.
void AddCleanUp(CleanUp cleanUp);
// Removes pending replacement files and private folders, then runs and forgets every registered
// clean-up. Each is forgotten before it runs, so a clean-up that fails fatally is not run again.
void RunCleanUps(Ending ending);
// For the programs (not the tests): every exit() runs the list too, so a used-up input script
// (status 3) tidies up like a quit. The stop signals (fatal.h, RescueOnEndingSignals) remove the
// replacement files, all a signal handler can safely do.
void RunCleanUpsOnEveryExit();
