// The mouse through a terminal emulator's own mouse input, and the hidden cursor that
// follows the bar: the modes the program sets and puts back, clicks and the wheel in the
// form and the lists, and where the terminal's cursor stands while a bar shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <vterm.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

// Mouse reporting as the terminal has it: libvterm's mode, and the SGR form from the bytes.
std::string MouseReporting(const PtySession& app) {
  return "mode " + std::to_string(app.Screen().MouseMode()) +
         (SgrMouseReportsOn(app.Output()) ? " sgr" : "");
}

const std::string ClickReports = "mode " + std::to_string(VTERM_PROP_MOUSE_CLICK) + " sgr";
const std::string NoReports = "mode 0";

enum class WayOut { Normal, Sigterm, CtrlZThenNormal, ErrorStop };

class MouseModes : public testing::TestWithParam<WayOut> {};

TEST_P(MouseModes, OnWhileThePageShowsAndOffAfterwards) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  EXPECT_EQ(MouseReporting(app), ClickReports);
  switch (GetParam()) {
    case WayOut::Sigterm:
      app.Signal(SIGTERM);
      EXPECT_EQ(ExitText(app.WaitExit()), "signal 15 (Terminated)");
      break;
    case WayOut::CtrlZThenNormal:
      app.SendTerminalKey("\x1a");
      ASSERT_TRUE(app.WaitStopped());
      EXPECT_EQ(MouseReporting(app), NoReports) << "while stopped";
      app.Signal(SIGCONT);
      ASSERT_TRUE(app.WaitFrame());
      EXPECT_EQ(MouseReporting(app), ClickReports) << "after fg";
      [[fallthrough]];
    case WayOut::Normal:
      ASSERT_TRUE(app.Press(Escape));
      app.SendKeys("N");
      EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
      break;
    case WayOut::ErrorStop:  // Zud-NET.APP cannot be replaced by a file: a directory
      std::filesystem::create_directory(app.Directory() + "/Zud-NET.APP");
      // Nothing typed: the nodelist line's box is passed with S.
      ASSERT_TRUE(SaveAndLeave(app, {.Mail = "Y", .AsItIs = true}));
      ASSERT_TRUE(app.WaitFrame());
      EXPECT_EQ(MouseReporting(app), ClickReports) << "the failure's box over the form";
      ASSERT_TRUE(app.Press(" "));
      ASSERT_TRUE(app.Press(Escape));
      app.SendKeys("N");
      EXPECT_EQ(ExitText(app.WaitExit()), "exit 21");
      break;
  }
  EXPECT_EQ(MouseReporting(app), NoReports);
}

std::string WayOutName(const testing::TestParamInfo<WayOut>& info) {
  constexpr const char* names[] = {"NormalEnd", "Sigterm", "CtrlZ", "ErrorStop"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseModes,
                         testing::Values(WayOut::Normal, WayOut::Sigterm, WayOut::CtrlZThenNormal,
                                         WayOut::ErrorStop),
                         WayOutName);

// The colours of the 13 bar cells of form row r: white on blue on the bar.
std::string FormBarColours(const VtScreen& screen, int formRow) {
  return CellColours(screen, formRow + 5, 16, 28);
}

TEST(Mouse, ASecondClickOnRow10OpensTheBaudPicker) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();
  ASSERT_TRUE(app.Click(40, 15));
  EXPECT_EQ(FormBarColours(screen, 10), CellColours(" Max. Baud  :", 15, 4)) << app.ScreenDump();
  EXPECT_EQ(FormBarColours(screen, 1), CellColours(" Handle     :", 12, 0));
  EXPECT_NE(screen.Text(10, 13, 21), "┌───────┐") << "no picker yet";

  ASSERT_TRUE(app.Click(40, 15));
  EXPECT_EQ(screen.Text(10, 13, 21), "┌───────┐") << app.ScreenDump();
  EXPECT_EQ(screen.Text(11, 13, 21), "│   300 │");
  EXPECT_EQ(CellColours(screen, 11, 14, 20), CellColours("   300 ", 15, 4));
  ASSERT_TRUE(app.Click(17, 14));  // the bar to 4800, and again to choose it
  ASSERT_TRUE(app.Click(17, 14));
  EXPECT_EQ(screen.Text(15, 30, 33), "4800") << app.ScreenDump();
}

TEST(Mouse, TheWheelScrollsTheSystemTypeListToItsEnd) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();
  ASSERT_TRUE(app.Click(40, 14));
  ASSERT_TRUE(app.Click(40, 14));
  EXPECT_EQ(screen.Text(5, 4, 30), "│ CNet-Amiga              │") << app.ScreenDump();
  ASSERT_TRUE(app.Wheel(15, 12, true, 45));
  EXPECT_EQ(screen.Text(23, 4, 30), "│ Other...                │") << app.ScreenDump();
  EXPECT_EQ(CellColours(screen, 23, 5, 29), CellColours(" Other...                ", 15, 4));
  EXPECT_EQ(screen.Text(5, 4, 30), "↑ SuperBBS                ↑");
  ASSERT_TRUE(app.Wheel(15, 12, true));
  EXPECT_EQ(screen.Text(23, 4, 30), "│ Other...                │") << "the end stays the end";
  ASSERT_TRUE(app.Wheel(15, 12, false));
  EXPECT_EQ(CellColours(screen, 22, 5, 29), CellColours(" WWIV                    ", 15, 4))
      << app.ScreenDump();
}

// With --no-mouse, or on the Linux console, no mode is set: the terminal keeps the mouse
// for itself, and a report that comes anyway is dropped whole.
TEST(Mouse, NoMouseAndTheLinuxConsoleSetNoMode) {
  const PtyOptions runs[] = {{.Args = {"--no-mouse"}}, {.Env = {{"TERM", "linux"}}}};
  for (const PtyOptions& options : runs) {
    PtySession app(options);
    ASSERT_TRUE(PassIntroduction(app));
    EXPECT_EQ(MouseReporting(app), NoReports);
    EXPECT_EQ(app.Output().find("\x1b[?1000h"), std::string::npos);
    ASSERT_TRUE(app.Click(40, 15));
    ASSERT_TRUE(app.Press("\x1b[<0;40;15M\x1b[<0;40;15m\x1b[M H/"));
    EXPECT_EQ(FormBarColours(app.Screen(), 1), CellColours(" Handle     :", 15, 4))
        << "the bar stays\n"
        << app.ScreenDump();
    ASSERT_TRUE(app.Press(Escape));
    EXPECT_EQ(app.Screen().Text(7, 21, 58), "Save application, or continue? (Y/N/C)");
    app.SendKeys("N");
    EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  }
}

// After each move of the bar, the terminal's hidden cursor stands on the first cell of the
// highlighted entry.
TEST(Focus, TheHiddenCursorFollowsTheBar) {
  struct Step {
    std::string_view Keys;
    int Column, Row;
  };
  struct Page {
    const char* Name;
    std::string Opening;  // from the form with the bar on row 1
    std::vector<Step> Steps;
  };
  const std::string twentyDowns = Repeat(Down, 20);
  const Page pages[] = {
      {"form", "", {{Down, 16, 7}, {Down, 16, 8}, {End, 16, 19}, {Down, 16, 6}, {Up, 16, 19}}},
      {"mailer", Repeat(Down, 7) + "\r", {{Down, 5, 7}, {Up, 5, 6}, {Up, 5, 19}}},
      {"system type", Repeat(Down, 8) + "\r", {{Down, 5, 6}, {twentyDowns, 5, 23}, {Up, 5, 22}}},
      {"baud", Repeat(Down, 9) + "\r", {{Down, 14, 12}, {Down, 14, 13}, {Up, 14, 12}}},
      {"nets", Repeat(Down, 10) + "\r", {{Down, 6, 13}, {Up, 6, 12}, {Up, 6, 20}}},
      {"modem", Repeat(Down, 12) + "\r", {{Down, 5, 5}, {" ", 5, 5}, {End, 5, 23}}},
      {"passwords", Repeat(Down, 13) + "\r", {{Down, 6, 10}, {Up, 6, 9}, {Up, 6, 13}}},
  };
  for (const Page& page : pages) {
    PtySession app;
    ASSERT_TRUE(PassIntroduction(app));
    ASSERT_TRUE(app.Press(page.Opening)) << page.Name;
    const VtScreen& screen = app.Screen();
    for (const Step& step : page.Steps) {
      ASSERT_TRUE(app.Press(step.Keys)) << page.Name;
      EXPECT_EQ(screen.CursorColumn(), step.Column) << page.Name << "\n" << app.ScreenDump();
      EXPECT_EQ(screen.CursorRow(), step.Row) << page.Name << "\n" << app.ScreenDump();
      EXPECT_FALSE(screen.CursorVisible()) << page.Name;
      EXPECT_EQ(screen.BackgroundIndex(step.Column, step.Row), 4)
          << page.Name << ": the cursor's cell is on the bar\n"
          << app.ScreenDump();
    }
  }
}

}  // namespace
