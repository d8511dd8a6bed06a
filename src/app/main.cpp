#include "app/run.h"
#include "host/tty/terminal_host.h"

int main() {
  TerminalOpen();
  RunProgram();
}
