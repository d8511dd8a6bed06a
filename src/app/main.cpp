#include "app/command_line.h"
#include "app/netmail_command.h"
#include "app/opened_file.h"
#include "app/run.h"
#include "host/tty/terminal_host.h"

int main(int argc, char** argv) {
  if (const int exitCode = AnswerCommandLine(argc, argv); exitCode >= 0) return exitCode;
  if (const int exitCode = SendByNetmail(); exitCode >= 0) return exitCode;
  if (const int exitCode = OpenFileToEdit(); exitCode >= 0) return exitCode;
  zud::host::TerminalOpen({.Mouse = Arguments.Mouse});
  RunProgram();
}
