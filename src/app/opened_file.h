// The saved application that --edit opens: read before the terminal is touched, so that a
// file the program cannot take back is refused with the terminal as it was.
#pragma once

// With --edit, reads its file into the run's Opened record (RunState), which the run starts
// from. Returns -1 when the program is to
// run, or 2 after one line on standard error that names the file and why it is refused.
int OpenFileToEdit();
