// The terminal host's own entry, called by main before anything else.
#pragma once

#include "host/terminal_caps.h"

namespace zud::host {

// What the command line chose for the terminal.
struct TerminalOptions {
  MouseChoice Mouse = MouseChoice::Default;
};

// Opens the controlling terminal and puts it into the program's mode, or prints why it
// cannot and exits 1.
void TerminalOpen(const TerminalOptions& options = {});

}  // namespace zud::host
