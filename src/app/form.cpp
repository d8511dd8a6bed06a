#include "app/form.h"

#include "app/application.h"
#include "app/code_tables.h"
#include "app/draft.h"
#include "app/message_box.h"
#include "app/run_state.h"
#include "app/saving.h"
#include "app/typed_rows.h"
#include "dialogs/baud_picker.h"
#include "dialogs/list_bar.h"
#include "dialogs/mailer_type_picker.h"
#include "dialogs/modem_checklist.h"
#include "dialogs/nets_editor.h"
#include "dialogs/password_form.h"
#include "dialogs/system_type_picker.h"
#include "editor/reasons_editor.h"
#include "host/frame.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr BarMoves Moves{.Entries = FormRows, .Ends = BarEnds::Wrap, .Paging = true};
// Clicks take a row anywhere inside the form's frame; the footer's box is no row.
constexpr ListArea Area{FormBar.Column, ValueLastColumn, FormRows};

// The frame closes on the row below the last form row; the footer's box stands under it.
constexpr std::uint8_t FrameBottomRow = ScreenRowOfEntry(FormBar, FormRows) + 1;
constexpr std::uint8_t FooterRow = FrameBottomRow + 2;
static_assert(FooterRow + 1 <= PageRows, "the form and its footer fit the page");

void DrawFormScreen() {
  DrawBox(15, 5, 65, FrameBottomRow, 1);
  DrawBox(20, FooterRow - 1, 60, FooterRow + 1, 1);
  FastWrite(30, FooterRow, LabelAttr, " press escape to exit ");
  for (int row = 1; row <= FormRows; ++row)
    FastWrite(LabelColumn, ScreenRowOfEntry(FormBar, row), LabelAttr, FormLabels[row - 1]);
}

// Shows a picked value on a form row, cut at the form's inside: a typed "Other..." name
// may be longer than the 35 cells there and must not cover the frame and its shadow. The
// whole value column is blanked first, so a shorter value leaves no tail of a longer one.
void ShowValueOnRow(int formRow, std::string_view value) {
  const std::uint8_t row = ScreenRowOfEntry(FormBar, formRow);
  ClearWindow(ValueColumn, row, ValueLastColumn, row);
  FastWrite(ValueColumn, row, 15, value.substr(0, ValueLastColumn - ValueColumn + 1));
}

void ShowRowValue(std::string_view value) {
  ShowValueOnRow(ThisRun.FormRow, value);
}

// What the record holds, as the rows show it once typed or picked.
void ShowAnswers() {
  for (int row = 1; row <= TextFieldCount; ++row) ShowTypedRow(row);
  ShowValueOnRow(MailerRow, MailerDisplayName(Application.MailerCode));
  ShowValueOnRow(SystemTypeRow, SystemDisplayName(Application.SystemCode));
  ShowValueOnRow(MaxBaudRow, IntToStr(Application.MaxBaud));
}

void OpenRow() {
  // What the form waited for is over; a dialog sets its own. A draft still due from the row
  // closed before goes to the writer now, which takes it off the key loop, so that keys typed
  // ahead never leave it unwritten while this row is open.
  WriteDraft();
  ClearIdleAction();
  TextAttribute = 15;
  SetCursor(ValueColumn, ScreenRowOfEntry(FormBar, ThisRun.FormRow));
  ShowCursor();
  switch (ThisRun.FormRow) {
    case MailerRow:
      HideCursor();
      PickMailerType(MailerNames, Application.MailerCode, Application.OtherMailer);
      ShowRowValue(MailerDisplayName(Application.MailerCode));
      break;
    case SystemTypeRow:
      HideCursor();
      PickSystemType(SystemTypeNames, Application.SystemCode, Application.OtherSystem);
      ShowRowValue(SystemDisplayName(Application.SystemCode));
      break;
    case MaxBaudRow:
      HideCursor();
      PickBaud(BaudTable, Application.MaxBaud);
      ShowRowValue(IntToStr(Application.MaxBaud));
      break;
    case NetsRow:
      HideCursor();
      ScheduleDraftInDialog();
      EditNets(Application.Nets);
      break;
    case ReasonsRow:  // the form saves its own screen around the editor; the cursor stays shown
      SaveScreen(DialogSlot);
      ScheduleDraftWhileEditing();
      EditReasons(Application.Reasons);
      RestoreScreen(DialogSlot);
      break;
    case ModemRow:
      HideCursor();
      ScheduleDraftWhileEditing();
      EditModemCapabilities(CapabilityRows, Application.ModemFlags);
      break;
    case PasswordsRow:
      HideCursor();
      ScheduleDraftInDialog();
      EditPasswords(PasswordsOf(Application));
      break;
    default: EditTypedRow(ThisRun.FormRow); break;  // rows 1 to TextFieldCount
  }
  HideCursor();
  ScheduleDraft();
}

// A save writes the file at once, unless the nodelist line's box sends the user back to a
// row; when the write fails, the form comes back with its answers.
void SavePrompt() {
  SaveScreen(DialogSlot);
  RestoreScreen(BackdropSlot);
  SaveScreen(BackdropSlot);
  bool failed = false;
  int rowToFix = 0;
  switch (AskSave()) {
    case SaveAnswer::Save:
      rowToFix = RowToFixBeforeSave();
      if (rowToFix) break;
      failed = !SaveApplication();
      ThisRun.FormDone = !failed;
      Application.SaveRequested = !failed;
      break;
    case SaveAnswer::Leave:
      ThisRun.FormDone = true;
      Application.SaveRequested = false;
      break;
    case SaveAnswer::Continue: break;
  }
  RestoreScreen(DialogSlot);
  if (failed) ShowSaveFailure();
  if (rowToFix) ThisRun.FormRow = std::uint8_t(MoveBar(FormBar, ThisRun.FormRow, rowToFix));
}

}  // namespace

SaveAnswer AskSave() {
  DrawBox(19, 6, 60, 8, 1);
  FastWrite(21, 7, 15, "Save application, or continue? (Y/N/C)");
  switch (
      ReadAnswer("\x1B"
                 "CNY")) {
    case 'N': return SaveAnswer::Leave;
    case 'Y': break;
    default: return SaveAnswer::Continue;
  }
  DrawBox(10, 11, 69, 13, 1);
  FastWrite(12, 12, 15, "Can you accept mail 24 hours a day, 7 days a week? (Y/N)");
  Application.ContinuousMail = ReadAnswer("YN") == 'Y';
  DrawBox(10, 16, 70, 18, 1);
  FastWrite(12, 17, 15, "Use your real name or your handle in the nodelists? (R/H)");
  Application.ListRealName = ReadAnswer("RH") == 'R';
  return SaveAnswer::Save;
}

void RunForm(bool showAnswers) {
  DrawFormScreen();
  if (showAnswers) ShowAnswers();
  ThisRun.FormRow = 1;
  PaintBar(FormBar, ThisRun.FormRow);
  ThisRun.FormDone = false;
  while (!ThisRun.FormDone) {
    int selection = ThisRun.FormRow;
    const std::uint8_t key = NextListKey(FormBar, Area, selection);
    ThisRun.FormRow = std::uint8_t(selection);
    // Each code by itself (see NextKey): capital H, P, G, I, O, Q move the bar too. A click
    // on a row moves the bar there, and on the bar opens it, as Enter.
    switch (key) {
      case KeyCode::Escape: SavePrompt(); break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: OpenRow(); break;
      default:
        ThisRun.FormRow = std::uint8_t(MoveBarFor(FormBar, Moves, ThisRun.FormRow, key));
        break;
    }
  }
}
