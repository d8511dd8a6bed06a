// Saving from the save prompt: the application file is written before any closing screen.
// A failure is shown over the form, which then comes back with every answer, and is kept
// for the end of a run that leaves without a later successful save.
#pragma once

#include "app/application_file.h"

// The last save's failure; Step None once a save has succeeded.
extern FileFailure LastSaveFailure;

// Before the file is written: when the nodelist line breaks a rule, the box that says so
// stands over the form (which the save prompt keeps in DialogSlot, and keeps there). 0: go
// on and save, every rule holding or S given; else the row to fix, the lowest one named.
int RowToFixBeforeSave();

// Writes "Zud-NET.APP" in the current directory; whether it is in place.
bool SaveApplication();

// The box over the form that says what failed and that the answers are kept, until a key;
// the form's screen comes back as it was.
void ShowSaveFailure();
