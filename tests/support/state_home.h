// The HOME and XDG_STATE_HOME of the program run in-process: a temporary directory of the
// test process's own, emptied before every run, so that no test reads or leaves the drafts
// of the machine's user, and no test sees another's.
#pragma once

#include <string>

// Points HOME and XDG_STATE_HOME into the directory, made at the first call and removed
// when the process ends, and empties it.
void ResetStateHome();

// $XDG_STATE_HOME and the draft's file in it, as the program finds them.
std::string StateHome();
std::string DraftFile();
