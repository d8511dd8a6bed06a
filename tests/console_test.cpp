// The console: text at the cursor, keys, and the error stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/video.h"
#include "support/page_view.h"
#include "support/scripted_host.h"

namespace {

class Console : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(Console, StartsInLightGreyOnABlankPage) {
  EXPECT_EQ(TextAttribute, 7);
  EXPECT_EQ(PageText(13), std::string(80, ' '));
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(Console, WriteWrapsAfterColumn80AndScrollsBelowRow25) {
  TextAttribute = 14;
  SetCursor(79, 24);
  ConsoleWrite("abc");
  EXPECT_EQ(PageText(24, 79, 80), "ab");
  EXPECT_EQ(CharAt(1, 25), 'c');
  EXPECT_EQ(AttrAt(1, 25), 14);
  EXPECT_EQ(CursorColumn(), 2);
  EXPECT_EQ(CursorRow(), 25);

  SetCursor(1, 2);
  ConsoleWrite("two");
  TextAttribute = 31;
  SetCursor(80, 25);
  ConsoleWrite("z");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(PageText(1, 1, 3), "two") << "row 2 moved up to row 1";
  EXPECT_EQ(CharAt(80, 24), 'z');
  EXPECT_EQ(CharAt(1, 24), 'c');
  EXPECT_EQ(PageText(25), std::string(80, ' '));
  EXPECT_EQ(AttrAt(40, 25), 31) << "the new bottom row is blank in TextAttribute";
}

TEST_F(Console, ControlCodesMoveTheCursor) {
  SetCursor(10, 5);
  ConsoleWrite("AB\b \b");
  EXPECT_EQ(PageText(5, 10, 11), "A ") << "backspace, blank, backspace blanks the cell";
  EXPECT_EQ(CursorColumn(), 11);
  SetCursor(1, 5);
  ConsoleWrite('\b');
  EXPECT_EQ(CursorColumn(), 1) << "not past column 1";
  SetCursor(30, 25);
  ConsoleWriteLine("x");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CharAt(30, 24), 'x') << "the line feed on row 25 scrolled";
  const auto before = VideoMemory;
  SetCursor(5, 5);
  ConsoleWrite('\a');
  EXPECT_EQ(Scripted.Bells, 1);
  EXPECT_EQ(VideoMemory, before);
  EXPECT_EQ(CursorColumn(), 5);
}

TEST_F(Console, ClearScreenAndCursorLimits) {
  TextAttribute = 31;
  SetCursor(40, 12);
  ClearScreen();
  EXPECT_EQ(AttrAt(80, 25), 31);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  SetCursor(81, 3);
  SetCursor(3, 26);
  SetCursor(0, 3);
  EXPECT_EQ(CursorColumn(), 1) << "positions off the screen are ignored";
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(Console, NextKeyGivesZeroThenTheScanCodeAndShowsThePageBeforeWaiting) {
  AddKeys({HostKey{'a', 0}, KeyUp, HostKey{13, 0}});
  SetCursor(1, 1);
  ConsoleWrite("hi");
  EXPECT_EQ(NextKey(), 'a');
  ASSERT_EQ(Scripted.Presented.size(), 1u);
  EXPECT_EQ(FrameText(Scripted.Presented[0], 1, 1, 2), "hi");
  EXPECT_EQ(NextKey(), 0);
  EXPECT_EQ(NextKey(), 72);
  EXPECT_EQ(Scripted.Presented.size(), 2u) << "the scan code is pending: no wait";
  EXPECT_EQ(NextKey(), 13);
}

TEST_F(Console, MouseEventsComeThroughNextInputAndNextKeyPassesThemOver) {
  AddKeys({Click(5, 6), HostKey{'a', 0}, Mouse(MouseAction::WheelDown, 1, 2), KeyUp});
  const ConsoleInput click = NextInput();
  ASSERT_TRUE(click.IsMouse());
  EXPECT_EQ(click.Mouse.Action, MouseAction::Click);
  EXPECT_EQ(click.Mouse.Column, 5);
  EXPECT_EQ(click.Mouse.Row, 6);
  EXPECT_EQ(NextInput().Code, 'a');
  EXPECT_EQ(NextKey(), 0) << "the wheel passed over";
  EXPECT_EQ(NextKey(), 72);
}

// The reports as the terminal sends them: a click is the left button's press and release on
// one cell (the old release form names no button); a drag, a release elsewhere, another
// button or a release without its press is none.
TEST_F(Console, AClickIsAPressAndAReleaseOnOneCell) {
  using enum MouseAction;
  struct Case {
    const char* What;
    std::vector<HostKey> Reports;
    bool Clicks;
  };
  const HostKey press = Mouse(Press, 5, 6), release = Mouse(Release, 5, 6);
  const Case cases[] = {
      {"press and release", {press, release}, true},
      {"the old release form", {press, Mouse(Release, 5, 6, MouseButton::Unknown)}, true},
      {"a key between them", {press, HostKey{'a', 0}, release}, true},
      {"released on the next cell", {press, Mouse(Release, 6, 6)}, false},
      {"dragged and back", {press, Mouse(Drag, 7, 6), Mouse(Drag, 5, 6), release}, false},
      {"the right button",
       {Mouse(Press, 5, 6, MouseButton::Right), Mouse(Release, 5, 6, MouseButton::Right)},
       false},
      {"a release alone", {release}, false},
      {"a release twice", {press, release, release}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ResetProgramState();
    for (const HostKey& key : c.Reports) AddKeys({key});
    int clicks = 0;
    for (std::size_t i = 0; i < c.Reports.size(); ++i) {
      const ConsoleInput input = NextInput();
      if (IsClick(input.Mouse)) {
        ++clicks;
        EXPECT_EQ(input.Mouse.Column, 5);
        EXPECT_EQ(input.Mouse.Row, 6);
      }
    }
    EXPECT_EQ(clicks, c.Clicks ? 1 : 0);
  }
}

// The focus on a bar's entry goes to the host with the wait it was set for, and no further:
// a prompt drawn over the page afterwards has none; the cursor stays where it was.
TEST_F(Console, TheFocusHoldsForOneWait) {
  AddKeys({HostKey{'a', 0}, HostKey{'b', 0}, HostKey{'c', 0}});
  SetFocus(5, 6, 19);
  EXPECT_EQ(NextKey(), 'a');
  EXPECT_EQ(NextKey(), 'b');
  SetFocus(5, 7, 19);
  SetCursor(9, 9);
  EXPECT_EQ(NextKey(), 'c');
  ASSERT_EQ(Scripted.Presented.size(), 3u);
  EXPECT_EQ(Scripted.Presented[0].FocusWidth, 19);
  EXPECT_EQ(Scripted.Presented[0].Cursor.Column, 5);
  EXPECT_EQ(Scripted.Presented[1].FocusWidth, 0) << "a later wait";
  EXPECT_EQ(Scripted.Presented[1].Cursor.Row, 6);
  EXPECT_EQ(Scripted.Presented[2].FocusWidth, 0) << "the cursor moved off the bar";
}

int IdleRuns = 0;

TEST_F(Console, TheIdleActionRunsOnceAfterAPauseAndAgainAfterTheNextKey) {
  IdleRuns = 0;
  SetIdleAction([] { ++IdleRuns; }, 2000);
  AddKeys({HostKey{'a', 0}, Pause, Pause, HostKey{'b', 0}, HostKey{'c', 0}, Pause, KeyUp});
  EXPECT_EQ(NextKey(), 'a');
  EXPECT_EQ(IdleRuns, 0);
  EXPECT_EQ(NextKey(), 'b');
  EXPECT_EQ(IdleRuns, 1) << "once for the pause, not again while nothing was typed";
  EXPECT_EQ(NextKey(), 'c');
  EXPECT_EQ(NextKey(), 0);
  EXPECT_EQ(IdleRuns, 2);
  EXPECT_EQ(NextKey(), 72) << "the scan code is pending: no wait";
  ClearIdleAction();
  AddKeys({Pause, HostKey{'d', 0}});
  EXPECT_EQ(NextKey(), 'd');
  EXPECT_EQ(IdleRuns, 2) << "no action once it is cleared";
}

TEST_F(Console, ErrorStopWritesItsMessageAndEndsWithTheCode) {
  SetCursor(1, 19);
  try {
    ErrorStop(101, 0x0001'00A2, "cannot write");
    FAIL() << "the error stop returned";
  } catch (const RunEnded& end) {
    EXPECT_EQ(end.ExitCode, 101);
    EXPECT_EQ(end.Note, "cannot write");
    EXPECT_EQ(FrameText(end.FinalFrame, 19, 1, 31), "Runtime error 101 at 0001:00A2.");
    EXPECT_EQ(end.FinalFrame.Cursor.Row, 20);
    EXPECT_EQ(end.FinalFrame.Cursor.Column, 1);
  }
}

}  // namespace
