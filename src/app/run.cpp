#include "app/run.h"

#include "screen/console.h"

void RunProgram() {
  ConsoleStart();
  EndRun(0);
}
