#include "app/run.h"
#include "host/terminal_host.h"

int main() {
  TerminalOpen();
  RunProgram();
}
