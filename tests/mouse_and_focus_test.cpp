// Clicks and the wheel on every page of the program, and the hidden cursor on the bar of
// every list, run in-process through the scripted host: where the bar stands, where the
// cursor is, and what changed in the record.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/code_tables.h"
#include "screen/video.h"
#include "support/dialog_view.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/working_temp_directory.h"

namespace {

// The cells a list's bar paints: Width from Column, on one of the rows First to Last.
struct BarPlace {
  int Column = 0, Width = 0, First = 0, Last = 0;
};

constexpr BarPlace FormBar{16, 13, 6, 19}, MailerBar{5, 19, 6, 19}, SystemBar{5, 25, 5, 23},
    BaudBar{14, 7, 11, 20}, NetsBar{6, 7, 12, 20}, PasswordBar{6, 18, 9, 13},
    ModemBar{5, 47, 4, 23}, NoBar{};

// The record at the start of a run, which a case's Change turns into the one it leaves.
ApplicationRecord StartRecord() {
  ApplicationRecord a;
  a.MaxBaud = 9600;
  return a;
}

// Where the bar stands on the page (when place has one) and where the cursor is:
// "bar 15, cursor 16,15".
std::string PageState(const BarPlace& place) {
  std::string text;
  if (place.Width > 0)
    text += "bar " +
            std::to_string(BarScreenRow(place.Column, place.Width, place.First, place.Last)) + ", ";
  text +=
      "cursor " + std::to_string(HardwareCursor.Column) + "," + std::to_string(HardwareCursor.Row);
  if (CursorVisible(HardwareCursor)) text += " shown";
  return text;
}

struct PageCase {
  const char* Name;
  std::vector<HostKey> Keys;                     // from the start of the run
  BarPlace Place;                                // where the page's bar is looked for
  std::string State;                             // as PageState says it after the keys
  void (*Change)(ApplicationRecord&) = nullptr;  // what the keys changed in the record
};

// Runs each case from the start of the program and compares the state it leaves.
void ExpectStates(std::span<const PageCase> cases) {
  for (const PageCase& c : cases) {
    const RunOutcome outcome = RunProgramWith(c.Keys);
    ASSERT_FALSE(outcome.Ended) << c.Name;
    EXPECT_EQ(PageState(c.Place), c.State) << c.Name << "\n" << DumpRegion(1, 1, 80, 25);
    ApplicationRecord expected = StartRecord();
    if (c.Change) c.Change(expected);
    EXPECT_EQ(Application, expected) << c.Name;
  }
}

const HostKey RightClick = Click(20, 15, MouseButton::Right);
const HostKey WheelUp = Mouse(MouseAction::WheelUp, 40, 12),
              WheelDown = Mouse(MouseAction::WheelDown, 40, 12);

std::vector<HostKey> Times(int n, HostKey key) {
  return std::vector<HostKey>(std::size_t(n), key);
}

std::vector<HostKey> OnForm(const std::vector<HostKey>& keys) {
  return Keys({PastIntroduction, keys});
}

TEST(Mouse, ClicksAndTheWheelOnEveryPage) {
  WorkingTempDirectory directory;
  const PageCase cases[] = {
      // The introduction: a click is a key; nothing else is.
      {"three clicks pass the introduction", Times(3, Click(1, 1)), FormBar, "bar 6, cursor 16,6"},
      {"other buttons, releases and the wheel are no keys there",
       Keys({{RightClick, Click(5, 5, MouseButton::Middle), Mouse(MouseAction::Release, 5, 5),
              WheelDown},
             Typed("  "),
             {Click(70, 24)}}),
       FormBar, "bar 6, cursor 16,6"},

      // The form: a click on a row moves the bar there, on the bar opens the row.
      {"a click on a row moves the bar", OnForm({Click(40, 15)}), FormBar, "bar 15, cursor 16,15"},
      {"a click anywhere in the frame's inside", OnForm({Click(64, 19), Click(16, 7)}), FormBar,
       "bar 7, cursor 16,7"},
      {"a second click opens the row", OnForm({Click(40, 15), Click(30, 15)}), BaudBar,
       "bar 11, cursor 14,11"},
      {"a click on the bar opens its typed row", OnForm({Click(20, 6), {'J', 0}, {'o', 0}}), NoBar,
       "cursor 32,6 shown"},
      {"the frame, the footer, outside and beyond the page take no clicks",
       OnForm({Click(15, 10), Click(65, 10), Click(40, 5), Click(40, 20), Click(35, 22),
               Click(5, 10), Click(100, 10), Click(40, 40)}),
       FormBar, "bar 6, cursor 16,6"},
      {"the right button, drags and releases do nothing",
       OnForm({RightClick, Mouse(MouseAction::Drag, 40, 15), Mouse(MouseAction::Release, 40, 15)}),
       FormBar, "bar 6, cursor 16,6"},
      {"the wheel is Up and Down, wrapping", OnForm({WheelUp, WheelUp, WheelDown}), FormBar,
       "bar 19, cursor 16,19"},
      {"no click in an open line field",
       OnForm({KeyEnter, Click(40, 8), Click(40, 8), {'x', 0}, KeyEnter}), FormBar,
       "bar 6, cursor 16,6", [](ApplicationRecord& a) { a.TextFields[0].Assign("X"); }},
      {"no click at the save question", OnForm({KeyEsc, Click(40, 7), Click(40, 7), {'c', 0}}),
       FormBar, "bar 6, cursor 16,6"},

      // The mailer picker.
      {"mailer: a click moves the bar", OnFormRow(8, {Click(10, 8)}), MailerBar,
       "bar 8, cursor 5,8"},
      {"mailer: a second click chooses", OnFormRow(8, {Click(10, 8), Click(23, 8)}), FormBar,
       "bar 13, cursor 16,13", [](ApplicationRecord& a) { a.MailerCode = 3; }},
      {"mailer: the wheel wraps as Up does", OnFormRow(8, {WheelUp}), MailerBar,
       "bar 19, cursor 5,19"},
      {"mailer: outside the box and on its frame nothing",
       OnFormRow(8, {Click(30, 8), Click(4, 8), Click(24, 8), Click(10, 20)}), MailerBar,
       "bar 6, cursor 5,6"},
      {"mailer: Other... asks the name, where clicks do nothing",
       OnFormRow(8, {Click(10, 19), Click(10, 19), Click(20, 7), {'Z', 0}, KeyEnter}), FormBar,
       "bar 13, cursor 16,13", [](ApplicationRecord& a) { a.OtherMailer.Assign("Z"); }},

      // The system type picker, 19 rows over 46 entries.
      {"system: a click moves the bar in the window", OnFormRow(9, {Click(10, 9)}), SystemBar,
       "bar 9, cursor 5,9"},
      {"system: a second click chooses", OnFormRow(9, {Click(10, 9), Click(10, 9)}), FormBar,
       "bar 14, cursor 16,14", [](ApplicationRecord& a) { a.SystemCode = 5; }},
      {"system: the wheel scrolls as Down does",
       OnFormRow(9, Keys({Times(19, WheelDown), {KeyEnter}})), FormBar,
       "bar 14, cursor 16,14", [](ApplicationRecord& a) { a.SystemCode = 20; }},
      {"system: the wheel to the end", OnFormRow(9, Times(50, WheelDown)), SystemBar,
       "bar 23, cursor 5,23"},
      {"system: the down arrow is Down", OnFormRow(9, {Click(30, 23), Click(4, 23)}), SystemBar,
       "bar 7, cursor 5,7"},
      {"system: no up arrow at the top", OnFormRow(9, {Click(30, 5), Click(4, 5)}), SystemBar,
       "bar 5, cursor 5,5"},
      {"system: the up arrow is Up once scrolled",
       OnFormRow(9, Keys({Times(20, WheelDown), {Click(4, 5), Click(30, 5), KeyEnter}})), FormBar,
       "bar 14, cursor 16,14", [](ApplicationRecord& a) { a.SystemCode = 19; }},

      // The baud rate picker.
      {"baud: a click moves the bar", OnFormRow(10, {Click(15, 14)}), BaudBar,
       "bar 14, cursor 14,14"},
      {"baud: a second click chooses", OnFormRow(10, {Click(15, 14), Click(20, 14)}), FormBar,
       "bar 15, cursor 16,15", [](ApplicationRecord& a) { a.MaxBaud = 4800; }},
      {"baud: the wheel stops at the ends", OnFormRow(10, {WheelUp, WheelDown}), BaudBar,
       "bar 12, cursor 14,12"},
      {"baud: the frame takes no clicks", OnFormRow(10, {Click(13, 14), Click(21, 14)}), BaudBar,
       "bar 11, cursor 14,11"},

      // The nets editor.
      {"nets: a click moves the bar", OnFormRow(11, {Click(50, 14)}), NetsBar,
       "bar 14, cursor 6,14"},
      {"nets: a second click opens the entry, where clicks do nothing",
       OnFormRow(11, Keys({{Click(50, 14), Click(10, 14), Click(40, 17)}, Typed("Fido\r1:2/3\r")})),
       NetsBar, "bar 14, cursor 6,14", [](ApplicationRecord& a) {
a.Nets[2].NetName.Assign("Fido");
a.Nets[2].Aka.Assign("1:2/3");
}},
      {"nets: the wheel wraps", OnFormRow(11, {WheelUp}), NetsBar, "bar 20, cursor 6,20"},
      {"nets: outside the box nothing", OnFormRow(11, {Click(56, 14), Click(50, 21)}), NetsBar,
       "bar 12, cursor 6,12"},

      // The passwords.
      {"passwords: a click moves the bar", OnFormRow(14, {Click(70, 11)}), PasswordBar,
       "bar 11, cursor 6,11"},
      {"passwords: a second click types the password",
       OnFormRow(14, Keys({{Click(70, 11), Click(6, 11)}, Typed("abc\r")})), PasswordBar,
       "bar 11, cursor 6,11", [](ApplicationRecord& a) { a.AreafixPassword.Assign("ABC"); }},
      {"passwords: the wheel wraps", OnFormRow(14, {WheelUp, WheelUp}), PasswordBar,
       "bar 12, cursor 6,12"},

      // The modem checklist: a click moves the bar and switches the row.
      {"modem: a click switches the row", OnFormRow(13, {Click(30, 6)}), ModemBar,
       "bar 6, cursor 5,6",
       [](ApplicationRecord& a) { a.ModemFlags = 1u << CapabilityRows[2].Number; }},
      {"modem: a click on the bar switches it back", OnFormRow(13, {Click(30, 6), Click(5, 6)}),
       ModemBar, "bar 6, cursor 5,6"},
      {"modem: the wheel moves without switching", OnFormRow(13, {WheelDown, WheelDown, WheelUp}),
       ModemBar, "bar 5, cursor 5,5"},
      {"modem: the right button and the frame do nothing",
       OnFormRow(13, {Click(30, 6, MouseButton::Right), Click(52, 6), Click(30, 24)}), ModemBar,
       "bar 4, cursor 5,4"},

      // The Reasons editor: a click puts the cursor, at most one past the line's end.
      {"reasons: a click in a line",
       OnFormRow(12, Keys({Typed("Hello\rWorld"), {Click(3, 1), {'X', 0}}})), NoBar,
       "cursor 4,1 shown", [](ApplicationRecord& a) {
a.Reasons[0].Assign("HeXllo");
a.Reasons[1].Assign("World");
}},
      {"reasons: past the end as End would",
       OnFormRow(12, Keys({Typed("Hello\rWorld"), {Click(40, 1)}})), NoBar,
       "cursor 6,1 shown", [](ApplicationRecord& a) {
a.Reasons[0].Assign("Hello");
a.Reasons[1].Assign("World");
}},
      {"reasons: on an empty line at its start",
       OnFormRow(12, Keys({Typed("Hello"), {Click(40, 9)}})), NoBar,
       "cursor 1,9 shown", [](ApplicationRecord& a) { a.Reasons[0].Assign("Hello"); }},
      {"reasons: the footer and beyond the page take no clicks",
       OnFormRow(12, Keys({Typed("Hello"), {Click(3, 25), Click(90, 1), Click(3, 30)}})), NoBar,
       "cursor 6,1 shown", [](ApplicationRecord& a) { a.Reasons[0].Assign("Hello"); }},
      {"reasons: the wheel is Up and Down",
       OnFormRow(12, Keys({Typed("Hello\rWorld\r"), {WheelUp, WheelUp, WheelDown, WheelUp}})),
       NoBar, "cursor 1,1 shown", [](ApplicationRecord& a) {
a.Reasons[0].Assign("Hello");
a.Reasons[1].Assign("World");
}},
  };
  ExpectStates(cases);
}

// Whatever moved the bar or the cursor, the hidden cursor stands on the bar's first cell
// when a list waits for a key.
TEST(Focus, TheHiddenCursorStandsOnTheBar) {
  WorkingTempDirectory directory;
  const PageCase cases[] = {
      {"form: Down", OnForm({KeyDown}), FormBar, "bar 7, cursor 16,7"},
      {"form: End", OnForm({KeyEnd}), FormBar, "bar 19, cursor 16,19"},
      {"form: after a typed row", OnForm(Keys({{KeyDown, KeyEnter}, Typed("Joe\r")})), FormBar,
       "bar 7, cursor 16,7", [](ApplicationRecord& a) { a.TextFields[1].Assign("Joe"); }},
      {"form: after the save prompt", OnForm({KeyDown, KeyEsc, {'C', 0}}), FormBar,
       "bar 7, cursor 16,7"},
      {"form: after the reasons editor", OnFormRow(12, {{'x', 0}, KeyF10}), FormBar,
       "bar 17, cursor 16,17", [](ApplicationRecord& a) { a.Reasons[0].Assign("x"); }},
      {"form: after the nets editor", OnFormRow(11, {KeyDown, KeyEsc}), FormBar,
       "bar 16, cursor 16,16"},
      {"mailer: End", OnFormRow(8, {KeyEnd}), MailerBar, "bar 19, cursor 5,19"},
      {"system: scrolled", OnFormRow(9, Times(25, KeyDown)), SystemBar, "bar 23, cursor 5,23"},
      {"system: back up", OnFormRow(9, Keys({Times(25, KeyDown), {KeyUp}})), SystemBar,
       "bar 22, cursor 5,22"},
      {"baud: Down", OnFormRow(10, {KeyDown, KeyDown}), BaudBar, "bar 13, cursor 14,13"},
      {"nets: after an entry", OnFormRow(11, Keys({{KeyDown, KeyEnter}, Typed("Fido\r1:1/1\r")})),
       NetsBar, "bar 13, cursor 6,13",
       [](ApplicationRecord& a) {
         a.Nets[1].NetName.Assign("Fido");
         a.Nets[1].Aka.Assign("1:1/1");
       }},
      {"passwords: Up", OnFormRow(14, {KeyUp}), PasswordBar, "bar 13, cursor 6,13"},
      {"passwords: after a password",
       OnFormRow(14, {KeyUp, KeyUp, KeyUp, KeyEnter, {'A', 0}, KeyEnter}), PasswordBar,
       "bar 11, cursor 6,11", [](ApplicationRecord& a) { a.AreafixPassword.Assign("A"); }},
      {"modem: PgDn", OnFormRow(13, {KeyPgDn}), ModemBar, "bar 23, cursor 5,23"},
      {"modem: switched", OnFormRow(13, {KeyDown, {' ', 0}}), ModemBar, "bar 5, cursor 5,5",
       [](ApplicationRecord& a) { a.ModemFlags = 1u << CapabilityRows[1].Number; }},
  };
  ExpectStates(cases);
}

}  // namespace
