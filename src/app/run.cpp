#include "app/run.h"

#include <string>

#include "app/application.h"
#include "app/application_file.h"
#include "app/closing_screens.h"
#include "app/command_line.h"
#include "app/draft.h"
#include "app/draft_question.h"
#include "app/form.h"
#include "app/introduction.h"
#include "app/run_state.h"
#include "app/saving.h"
#include "runtime/file_output.h"
#include "runtime/heap.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

void StartUp() {
  ConsoleStart();
  ResetPipeColor();
  ClearReasons(Application.Reasons);
  ThisRun.SavedAttr = TextAttribute;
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

// What standard error says at the end about the draft: where a failed save left it, or
// why there was none.
std::string DraftNote(const std::string& kept) {
  if (!kept.empty()) return "the answers are kept in " + kept + ", which the next start offers";
  if (!DraftProblem().empty()) return "no draft was kept: " + DraftProblem();
  return {};
}

// Notes for standard error, one line each.
std::string Joined(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + "\nzudapp: " + second;
}

// The run ends by a successful save or without saving: the draft has served, unless a
// save failed and none succeeded since, when it holds the only copy of the answers.
[[noreturn]] void EndOfRun() {
  const bool keep = !Application.SaveRequested && LastSaveFailure.Failed();
  std::string kept;
  if (keep)
    kept = KeepDraft();
  else
    DiscardDraft();
  const std::string draftNote = DraftNote(kept);
  RestoreScreen(BackdropSlot);
  ShowCursor();
  TextAttribute = ThisRun.SavedAttr;
  ClearScreen();
  ShowClosingLogo();
  SetCursor(1, 10);
  // The file is in place already: the instructions say it has been created.
  if (Application.SaveRequested) ShowSendingInstructions();
  if (!kept.empty()) {
    ConsoleWriteLine("Nothing was saved. Your answers, but for the passwords, are kept in");
    ConsoleWriteLine(kept + ", which the next start offers.");
  }
  TextAttribute = ThisRun.SavedAttr;
  // Leaving after a failed save tells a caller so, as the failure would have.
  if (keep)
    EndRun(FailureExitCode(LastSaveFailure),
           Joined(FailureNote(LastSaveFailure, ApplicationFileName), draftNote));
  EndRun(0, draftNote);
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
    SayDraftProblemAtStart();
    StartFromRecord(ThisRun.Opened);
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
  ForgetFileInPlace();
  ThisRun = RunState{};
}
