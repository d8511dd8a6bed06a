// The program's arguments: none runs it; --no-draft, --no-mouse and --edit [FILE] say how;
// -h or --help, and --version, print their text and end. Everything here happens before the
// terminal is opened, so that a refused argument or a printed text leaves the terminal as it
// was.
#pragma once

#include <string>

// What the arguments ask of the run.
struct RunArguments {
  bool NoDraft = false;  // --no-draft: no draft is read, written or removed
  bool Mouse = true;     // false with --no-mouse: no mouse reporting
  bool Edit = false;     // --edit: the run starts from a saved application file ...
  std::string EditFile;  // ... this one, Zud-NET.APP in the current directory by default
};

extern RunArguments& Arguments;  // the run's (RunState)

// Acts on the arguments: returns -1 when the program is to run, with Arguments set; else
// prints the help or the version on standard output, or one line naming a refused argument
// on standard error, and returns the exit code: 0, 1 when standard output cannot be
// written, 2 for a refused argument.
int AnswerCommandLine(int argc, const char* const* argv);
