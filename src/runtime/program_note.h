// The program's one way of telling the user something on standard error: a line that starts
// with its name, "zudapp: cannot open x.app: No such file or directory". (The signal
// handlers have a writer of their own that calls write alone, in host/tty.)
#pragma once

#include <string_view>

// Writes "zudapp: ", text and a line end to standard error.
void PrintNote(std::string_view text);
