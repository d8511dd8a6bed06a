// The program's arguments: none runs it; --no-draft, --mouse, --no-mouse and --edit [FILE]
// say how;
// -h or --help, and --version, print their text and end. Everything here happens before the
// terminal is opened, so that a refused argument or a printed text leaves the terminal as it
// was.
#pragma once

#include <string>

#include "host/terminal_caps.h"

// What the arguments ask of the run.
struct RunArguments {
  bool NoDraft = false;  // --no-draft: no draft is read, written or removed
  // --mouse: mouse reporting on every terminal; --no-mouse: none
  zud::host::MouseChoice Mouse = zud::host::MouseChoice::Default;
  bool Edit = false;     // --edit: the run starts from a saved application file ...
  std::string EditFile;  // ... this one, Zud-NET.APP in the current directory by default
};

extern RunArguments Arguments;

// Acts on the arguments: returns -1 when the program is to run, with Arguments set; else
// prints the help or the version on standard output, or one line naming a refused argument
// on standard error, and returns the exit code: 0, 1 when standard output cannot be
// written, 2 for a refused argument.
int AnswerCommandLine(int argc, const char* const* argv);
