#include "app/command_line.h"
#include "app/run.h"
#include "host/tty/terminal_host.h"

int main(int argc, char** argv) {
  RunChoices choices;
  if (const int exitCode = AnswerCommandLine(argc, argv, choices); exitCode >= 0) return exitCode;
  zud::host::TerminalOpen({.Mouse = choices.Mouse});
  RunProgram();
}
