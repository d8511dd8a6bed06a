// The program's run: start-up, the introduction, the form, and the end.
#pragma once

#include <cstdint>

// The text attribute when the run started; put back at its end.
extern std::uint8_t SavedAttr;

// The whole run, from the console's start to the end of the process.
[[noreturn]] void RunProgram();

// Puts every global of the program back to how a new process starts: the console started,
// no save slot filled, the heap whole, no file faults, the record, the form's and the
// reasons editor's state zeroed. For running the program more than once in one process, as
// the tests do.
void ResetProgram();
