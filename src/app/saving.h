// Saving from the save prompt: the application file is written before any closing screen.
// A failure is shown over the form, which then comes back with every answer, and is kept
// for the end of a run that leaves without a later successful save.
#pragma once

#include "app/application_file.h"

// The last save's failure; Step None once a save has succeeded.
extern FileFailure& LastSaveFailure;  // the run's (RunState)

// Writes "Zud-NET.APP" in the current directory; whether it is in place.
bool SaveApplication();

// The box over the form that says what failed and that the answers are kept, until a key;
// the form's screen comes back as it was.
void ShowSaveFailure();
