// The program's arguments: none runs it; -h or --help, and --version, print their text and end.
// Everything here happens before the terminal is opened, so that a refused argument or a
// printed text leaves the terminal as it was.
#pragma once

// Acts on the arguments: returns -1 when the program is to run; else prints the help or the
// version on standard output, or one line naming a refused argument on standard error, and
// returns the exit code: 0, 1 when standard output cannot be written, 2 for a refused
// argument.
int AnswerCommandLine(int argc, const char* const* argv);
