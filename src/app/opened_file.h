// The saved application that --edit opens: read before the terminal is touched, so that a
// file the program cannot take back is refused with the terminal as it was.
#pragma once

#include "app/application.h"

// The answers of the file, which the run starts from.
extern ApplicationRecord OpenedApplication;

// With --edit, reads its file into OpenedApplication. Returns -1 when the program is to
// run, or 2 after one line on standard error that names the file and why it is refused.
int OpenFileToEdit();
