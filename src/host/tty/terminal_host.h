// The terminal host's own entry, called by main before anything else.
#pragma once

// Opens the controlling terminal and puts it into the program's mode, or prints why it
// cannot and exits 1.
namespace zud::host {

void TerminalOpen();

}  // namespace zud::host
