// The program's run: start-up, the introduction, the form, and the end.
#pragma once

#include <cstdint>

// The text attribute when the run started; put back at its end.
extern std::uint8_t SavedAttr;

// The whole run, from the console's start to the end of the process.
[[noreturn]] void RunProgram();
