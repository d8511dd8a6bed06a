#include "app/run.h"

#include "app/application.h"
#include "app/application_file.h"
#include "app/closing_screens.h"
#include "app/command_line.h"
#include "app/draft.h"
#include "app/draft_question.h"
#include "app/form.h"
#include "app/introduction.h"
#include "app/opened_file.h"
#include "app/saving.h"
#include "editor/reasons_editor.h"
#include "runtime/heap.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

std::uint8_t SavedAttr = 0;

namespace {

void StartUp() {
  ConsoleStart();
  ResetPipeColor();
  ClearReasons(Application.Reasons);
  SavedAttr = TextAttribute;
  CtrlBreakCheckingOff();
  Application.SaveRequested = false;
  HideCursor();
  PipeColor = 9;
  Application.MailerCode = 0;
  Application.SystemCode = 0;
  Application.OtherMailer.Clear();
  Application.OtherSystem.Clear();
  Application.MaxBaud = 9600;
  for (auto& field : Application.TextFields) field.Clear();
  ClearScreen();
}

// The run ends by a successful save or without saving: the draft has served.
[[noreturn]] void EndOfRun() {
  DiscardDraft();
  RestoreScreen(BackdropSlot);
  ShowCursor();
  TextAttribute = SavedAttr;
  ClearScreen();
  ShowClosingLogo();
  SetCursor(1, 10);
  // The file is in place already: the instructions say it has been created.
  if (Application.SaveRequested) ShowSendingInstructions();
  TextAttribute = SavedAttr;
  // Leaving after a failed save tells a caller so, as the failure would have.
  if (!Application.SaveRequested && LastSaveFailure.Failed())
    EndRun(FailureExitCode(LastSaveFailure), FailureNote(LastSaveFailure, ApplicationFileName));
  EndRun(0);
}

// The record taken from a saved file or a draft: the form shows it, the introduction is
// skipped, and the run's own draft replaces the earlier one.
void StartFromRecord(const ApplicationRecord& record) {
  Application = record;
  ReplaceDraftAtNextWrite();
}

}  // namespace

void RunProgram() {
  StartUp();
  StartDrafts(!Arguments.NoDraft);
  ApplicationRecord draft;
  if (Arguments.Edit) {
    StartFromRecord(OpenedApplication);
    DrawBackdrop();
    RunForm(true);
  } else if (OfferDraft(draft)) {
    StartFromRecord(draft);
    RunForm(true);
  } else {
    ShowIntroduction();
    RunForm();
  }
  EndOfRun();
}

void ResetProgram() {
  ReleaseSaveSlots();
  ResetHeap();
  ConsoleStart();
  ResetPipeColor();
  Application = ApplicationRecord{};
  SavedAttr = 0;
  FormRow = 1;
  FormDone = false;
  ResetReasonsEditor();
  Arguments = RunArguments{};
  OpenedApplication = ApplicationRecord{};
  ResetDrafts();
  LastSaveFailure = FileFailure{};
}
