#include "app/run_state.h"

#include "app/saving.h"

RunState ThisRun;

// The names the command line and the save use for their parts of the run.
RunArguments& Arguments = ThisRun.Arguments;
FileFailure& LastSaveFailure = ThisRun.LastSaveFailure;
