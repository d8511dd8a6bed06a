#include "app/run.h"

#include "app/application.h"
#include "app/application_file.h"
#include "app/closing_screens.h"
#include "app/form.h"
#include "app/introduction.h"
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

[[noreturn]] void EndOfRun() {
  RestoreScreen(BackdropSlot);
  ShowCursor();
  TextAttribute = SavedAttr;
  ClearScreen();
  ShowClosingLogo();
  SetCursor(1, 10);
  // The file first: the instructions say it has been created, which only then is true.
  // A failure ends the run here, and its message stands where they would have.
  if (Application.SaveRequested) {
    WriteApplicationFile();
    ShowSendingInstructions();
  }
  TextAttribute = SavedAttr;
  EndRun(0);
}

}  // namespace

void RunProgram() {
  StartUp();
  ShowIntroduction();
  RunForm();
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
}
