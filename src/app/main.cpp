#include "app/run.h"
#include "host/tty/terminal_host.h"

int main() {
  zud::host::TerminalOpen();
  RunProgram();
}
