// The program's run: start-up, the introduction, the form, and the end.
#pragma once

#include <cstdint>

// The whole run, from the console's start to the end of the process.
[[noreturn]] void RunProgram();

// Puts every global of the program back to how a new process starts: the console started,
// no save slot filled, the heap whole, no file in place, the record zeroed, and the run's
// state (RunState) new. For running the program more than once in one process, as the tests
// do.
void ResetProgram();
