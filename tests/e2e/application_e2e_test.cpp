// Whole runs of the program on a pseudo-terminal: the introduction, the form, the save
// prompt and the closing screens, as a user sees them through a terminal emulator.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace {

// The labels as the user must see them, written out here rather than taken from the
// program, so that a changed label fails this test.
constexpr std::string_view FormLabels[14] = {
    "Handle     :",
    "Real name  :",
    "System name:",
    "City, State:",
    "D.O.B      : ##/##/##",
    "Voice #    : ##-###-###-####",
    "System #   : ##-###-###-####",
    "Mailer type:",
    "System type:",
    "Max. Baud  :",
    "Any nets?  :",
    "Reasons    :",
    "Modem info :",
    "Passwords  :",
};

const std::string Rule = Repeat("\xC4", 79) + "\r\n";

// The cells of rows 4 to 25 that no box of the form covers, which keep the shaded fill.
std::string FillOutsideTheForm(const VtScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) {
    bool inForm = column >= 15 && column <= 65 && row >= 5 && row <= 20;
    bool inNotice = column >= 20 && column <= 60 && row >= 21 && row <= 23;
    if (!inForm && !inNotice) text += screen.Text(row, column, column);
  }
  return text;
}

void ExpectFormLabels(const VtScreen& screen) {
  for (int row = 1; row <= 14; ++row) {
    const std::string_view label = FormLabels[row - 1];
    EXPECT_EQ(screen.Text(row + 5, 17, 16 + static_cast<int>(label.size())), label)
        << "form row " << row;
  }
}

// The bar, white on blue, stands on form row barRow: the cell before the label and the
// label's twelve. The other rows are light blue on black.
void ExpectBarOn(const VtScreen& screen, int barRow) {
  for (int row = 1; row <= 14; ++row) {
    const std::string cells = ' ' + std::string(FormLabels[row - 1].substr(0, 12));
    EXPECT_EQ(CellColours(screen, row + 5, 16, 28),
              row == barRow ? CellColours(cells, 15, 4) : CellColours(cells, 12, 0))
        << "form row " << row;
  }
}

bool IsLogoBlock(char32_t c) {
  return c == U'█' || c == U'▄' || c == U'▀';
}

// Cells of the closing logo's picture rows that are out of place: anything but blanks
// outside columns 30 to 50 (30 to 34 on row 6), anything but light blue blocks and blanks
// inside, or a row with no block at all.
std::string LogoPictureFaults(const VtScreen& screen) {
  std::string faults;
  for (int row = 1; row <= 6; ++row) {
    const int last = row == 6 ? 34 : 50;
    int blocks = 0;
    for (int column = 1; column <= 80; ++column) {
      const char32_t c = screen.Char(column, row);
      const bool inPicture = column >= 30 && column <= last;
      const bool block = IsLogoBlock(c);
      blocks += block;
      if ((c != U' ' && !(inPicture && block)) ||
          (block && screen.ForegroundIndex(column, row) != 12)) {
        faults += "row " + std::to_string(row) + " column " + std::to_string(column) + ": '" +
                  screen.Text(row, column, column) + "' colour " +
                  CellColours(screen, row, column, column) + "\n";
      }
    }
    if (blocks == 0) faults += "row " + std::to_string(row) + ": no block\n";
  }
  return faults;
}

TEST(ApplicationRun, IntroductionLeadsToTheFormWhoseBarFollowsTheArrows) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  const VtScreen& screen = app.Screen();

  EXPECT_EQ(screen.Text(1, 1, 79), "╔" + Repeat("═", 77) + "╗");
  EXPECT_EQ(screen.Text(2, 1, 79),
            "║           Zud Programming Net - Made BY Programmers FOR Programmers         ║");
  EXPECT_EQ(screen.Text(3, 1, 79), "╚" + Repeat("═", 77) + "╝");
  ExpectFormLabels(screen);
  EXPECT_EQ(screen.Text(22, 30, 51), " press escape to exit ");
  for (int row = 4; row <= 25; ++row) {
    const std::string fill = FillOutsideTheForm(screen, row);
    EXPECT_EQ(fill, Repeat("░", static_cast<int>(fill.size() / 3))) << "row " << row;
  }
  ExpectBarOn(screen, 1);

  ASSERT_TRUE(app.Press(Down));
  ASSERT_TRUE(app.Press(Down));
  ExpectBarOn(screen, 3);
  ASSERT_TRUE(app.Press(Up));
  ExpectBarOn(screen, 2);
  EXPECT_FALSE(screen.CursorVisible());
}

TEST(ApplicationRun, LeavingWithoutSavingShowsTheLogoAndRestoresTheTerminal) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_NO_FATAL_FAILURE(LeaveUnsaved(app));

  const VtScreen& screen = app.Screen();
  EXPECT_EQ(LogoPictureFaults(screen), "") << app.ScreenDump();
  EXPECT_EQ(screen.RowText(7), Repeat(" ", 29) + " The Programmers Net!");
  EXPECT_EQ(CellColours(screen, 7, 30, 50), CellColours(" The Programmers Net!", 15, 0));
  for (int row = 8; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), "") << "row " << row;
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 10);
  EXPECT_TRUE(std::filesystem::is_empty(app.Directory()));
}

TEST(ApplicationRun, ContinuingKeepsTheFormAndSavingWritesTheFile) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press(Down));
  const VtScreen& screen = app.Screen();
  const std::string form = WholeScreen(screen);

  ASSERT_TRUE(app.Press(Escape));
  EXPECT_EQ(screen.Text(7, 21, 58), "Save application, or continue? (Y/N/C)");
  EXPECT_EQ(screen.Text(12, 17, 28), Repeat("░", 12)) << "the form is hidden by the backdrop";
  ASSERT_TRUE(app.Press("C"));
  EXPECT_EQ(WholeScreen(screen), form);

  ASSERT_TRUE(app.Press(Escape));
  ASSERT_TRUE(app.Press("Y"));
  EXPECT_EQ(screen.Text(12, 12, 67), "Can you accept mail 24 hours a day, 7 days a week? (Y/N)");
  ASSERT_TRUE(app.Press("Y"));
  EXPECT_EQ(screen.Text(17, 12, 68), "Use your real name or your handle in the nodelists? (R/H)");
  // Nothing typed that the nodelist line needs: the box it shows is passed with S.
  ASSERT_TRUE(app.Press("H"));
  app.SendKeys("S");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);

  EXPECT_EQ(screen.RowText(10), "The file Zud-NET.APP has been created. Send it to:")
      << app.ScreenDump();
  EXPECT_EQ(screen.RowText(18).substr(0, 13), "    Zud Net (");
  const std::string path = app.Directory() + "/Zud-NET.APP";
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0) << "no " << path;
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string file = ReadWholeFile(path);
  // Nothing filled in, but mail around the clock: the CM flag.
  const std::string end = "Hub,000,,,,,9600,CM,XZ,UZZ\r\n" + Rule;
  ASSERT_GE(file.size(), end.size());
  EXPECT_EQ(file.substr(file.size() - end.size()), end);
}

// Bytes no terminal should send: malformed, overlong and unknown sequences, replies to
// queries nobody asked, invalid UTF-8. None of them is Enter or a lone Escape.
constexpr std::string_view Malformed[] = {
    "\x1b[",
    "\x1b[[[[",
    "\x1b[999999999999999999999999A",
    "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28x",
    "\x1b[?1;2c",
    "\x1b[12;40R",
    "\x1b[?1u",
    "\x1b[M !!",
    "\x1b[<0;10;10M",
    "\x1b[I",
    "\x1b]0;a title\x07",
    "\x1b[200~pasted\x1b[201~",
    "\x1b[1;9Z",
    "\x1bO",
    "\xc3",
    "\xc3\x28",
    "\xe2\x82",
    "\xf0\x28\x8c\x28",
    "\xff\xfe",
    "\xed\xa0\x80",
    "\xc0\xaf",
    "\x80\x80\x80",
};

// A few KB of pseudo-random bytes, the same on every run. Enter (13, 10) is left out, since
// it would open a row, and so is Ctrl+Z (26), which suspends; every Escape starts a CSI
// sequence that is not a kitty key, so the form only moves its bar.
std::string RandomBytes() {
  std::mt19937 random(20261222);
  std::string bytes;
  while (bytes.size() < 4096) {
    const auto byte = static_cast<unsigned char>(random() & 0xff);
    if (byte == 13 || byte == 10 || byte == 26) continue;
    bytes += static_cast<char>(byte);
    if (byte == 0x1b) {
      bytes += '[';
      auto next = static_cast<unsigned char>(random() & 0xff);
      if ((next >= '0' && next <= '?') || next == 0x1b || next == 13 || next == 10) next = 'x';
      bytes += static_cast<char>(next);
    }
  }
  return bytes;
}

TEST(ApplicationRun, GarbageInputLeavesTheFormWorking) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  std::string garbage;
  for (std::string_view bytes : Malformed) garbage += bytes;
  garbage += RandomBytes();
  // Close whatever string or paste the random bytes may have opened.
  garbage += "\x07\x1b[201~x";
  ASSERT_TRUE(app.Press(garbage));

  const VtScreen& screen = app.Screen();
  ExpectFormLabels(screen);
  EXPECT_EQ(screen.Text(22, 30, 51), " press escape to exit ");
  ASSERT_TRUE(app.Press(Escape));
  EXPECT_EQ(screen.Text(7, 21, 58), "Save application, or continue? (Y/N/C)");
  app.SendKeys("N");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
}

TEST(ApplicationRun, TypedHandleIsCapitalisedAndSaved) {
  PtySession app;
  ASSERT_TRUE(PassIntroduction(app));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_TRUE(app.Screen().CursorVisible());
  EXPECT_EQ(app.Screen().CursorColumn(), 30);
  EXPECT_EQ(app.Screen().CursorRow(), 6);
  ASSERT_TRUE(app.Press("john smith"));
  ASSERT_TRUE(app.Press(Enter));
  EXPECT_EQ(app.Screen().Text(6, 30, 40), "John Smith ");
  EXPECT_FALSE(app.Screen().CursorVisible());

  // Only the handle typed: the nodelist line's box is passed with S.
  ASSERT_TRUE(SaveAndLeave(app, {.AsItIs = true}));
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
  EXPECT_NE(ReadWholeFile(app.Directory() + "/Zud-NET.APP").find("\r\nHandle: John Smith\r\n"),
            std::string::npos);
}

}  // namespace
