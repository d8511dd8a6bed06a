#include "app/saving.h"

#include <algorithm>

#include "app/application.h"
#include "app/message_box.h"
#include "app/nodelist_box.h"
#include "app/nodelist_check.h"
#include "app/nodelist_line.h"
#include "screen/save_slots.h"

FileFailure LastSaveFailure;

int RowToFixBeforeSave() {
  const std::vector<LineProblem> problems = NodelistProblems(Application);
  if (problems.empty()) return 0;
  RestoreScreen(DialogSlot);
  SaveScreen(DialogSlot);
  if (AskSaveAsItIs(problems, NodelistLine(Application))) return 0;
  return std::min_element(problems.begin(), problems.end(),
                          [](const LineProblem& a, const LineProblem& b) { return a.Row < b.Row; })
      ->Row;
}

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
