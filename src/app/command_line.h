// The program's arguments: none runs it; --no-draft, --mouse or --no-mouse, and --edit [FILE]
// say how;
// --netmail [FILE] with --net, --from and --with-passwords writes a saved application as a
// netmail packet instead; -h or --help, and --version, print their text and end. One table
// of the options drives both the parsing and the usage text. Everything here happens before
// the terminal is opened, so that a refused argument or a printed text leaves the terminal
// as it was.
#pragma once

#include <string>

#include "host/terminal_caps.h"

// What the arguments ask of the run.
struct RunArguments {
  bool NoDraft = false;  // --no-draft: no draft is read, written or removed
  // --mouse: mouse reporting on every terminal, GNU screen included; --no-mouse: none
  zud::host::MouseChoice Mouse = zud::host::MouseChoice::Default;
  bool Edit = false;           // --edit: the run starts from a saved application file ...
  std::string EditFile;        // ... this one, Zud-NET.APP in the current directory by default
  bool Netmail = false;        // --netmail: no run; the file (EditFile) becomes a netmail packet
  std::string NetName;         // --net NAME: on this of the coordinator's nets; empty: not given
  std::string From;            // --from ADDRESS: from this address; empty: not given
  bool WithPasswords = false;  // --with-passwords: the passwords go into the netmail
};

extern RunArguments& Arguments;  // the run's (RunState)

// Acts on the arguments: returns -1 when the program is to go on, with Arguments set; else
// prints the help or the version on standard output, or one line naming a refused argument
// on standard error, and returns the exit code: 0, 1 when standard output cannot be
// written, 2 for a refused argument. -h and --help anywhere print the help; after "--"
// every argument is a file's name.
int AnswerCommandLine(int argc, const char* const* argv);
