// What one run of the program changes, in one value: a run starts from RunState{}, so that
// running the program again in one process (as the tests do) is one assignment. The named
// globals of the layers below (Application, the video memory, TextAttribute, the heap, the
// save slots) keep their own names and resets.
#pragma once

#include <cstdint>

#include "app/application.h"
#include "app/application_file.h"
#include "app/command_line.h"
#include "app/draft.h"

struct RunState {
  RunArguments Arguments;       // from the command line (Arguments)
  ApplicationRecord Opened;     // --edit's file, read before the terminal is touched
  std::uint8_t SavedAttr = 0;   // the text attribute at the start, put back at the end
  std::uint8_t FormRow = 1;     // the form's selection, the row under its bar, 1 to 14
  bool FormDone = false;        // the save prompt ended the form
  FileFailure LastSaveFailure;  // the last save's failure; none once one succeeded
  DraftState Draft;
};

extern RunState ThisRun;
