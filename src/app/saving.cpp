#include "app/saving.h"

#include "app/application.h"
#include "app/message_box.h"
#include "screen/save_slots.h"

FileFailure LastSaveFailure;

bool SaveApplication() {
  LastSaveFailure = WriteApplicationFile(ApplicationFileName, Application, Passwords::Written);
  return !LastSaveFailure.Failed();
}

void ShowSaveFailure() {
  SaveScreen(DialogSlot);
  DrawMessageBox({FailureSentence(LastSaveFailure, ApplicationFileName), "",
                  "Your answers are kept. Set right what stopped the save, from another",
                  "terminal if need be, and save again; or leave without saving.", "",
                  "Press any key"});
  WaitForKey();
  RestoreScreen(DialogSlot);
}
