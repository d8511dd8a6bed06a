// The form, its bar and its save prompt, run in-process through the scripted host.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/closing_logo.h"
#include "app/form.h"
#include "app/run.h"
#include "app/run_state.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/video.h"
#include "support/dialog_view.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/working_temp_directory.h"

namespace {

class Form : public ::testing::Test {
 protected:
  WorkingTempDirectory directory_;  // a saving run writes its file here
};

// The form row whose bar cells (columns 16 to 28) show attribute 31, or 0 when none or many.
int BarredRow() {
  const int row = BarScreenRow(16, 13, 6, 5 + FormRows);
  return row == 0 ? 0 : row - 5;
}

TEST_F(Form, DrawsFourteenLabelsInAFrameWithTheBarOnRowOne) {
  const RunOutcome outcome = RunProgramWith(PastIntroduction);
  ASSERT_FALSE(outcome.Ended);
  for (int row = 1; row <= FormRows; ++row) {
    const std::string_view label = FormLabels[row - 1];
    EXPECT_EQ(PageText(row + 5, 17, 16 + int(label.size())), label) << "row " << row;
    EXPECT_EQ(CharAt(28, row + 5), ':') << "row " << row;
    for (int column = 17; column < 17 + int(label.size()); ++column)
      ASSERT_EQ(AttrAt(column, row + 5), row == 1 && column <= 28 ? 31 : 9)
          << DumpRegion(15, 5, 67, 21);
  }
  EXPECT_EQ(BarredRow(), 1) << DumpRegion(15, 5, 67, 21);
  EXPECT_EQ(AttrAt(16, 7), 7) << "a row the bar never left keeps the start attribute in cell 1";
  EXPECT_EQ(PageText(5, 15, 65), "\xDA" + std::string(49, '\xC4') + "\xBF");
  EXPECT_EQ(PageText(20, 15, 65), "\xC0" + std::string(49, '\xC4') + "\xD9");
  EXPECT_EQ(AttrAt(50, 12), 7) << "the inside shows in the start attribute";
  EXPECT_EQ(PageText(22, 30, 51), " press escape to exit ");
  EXPECT_EQ(AttrAt(30, 22), 9);
  EXPECT_EQ(PageText(21, 20, 60), "\xDA" + std::string(39, '\xC4') + "\xBF");
  EXPECT_EQ(AttrAt(66, 6), 1) << "the shadow";
  EXPECT_EQ(AttrAt(67, 21), 1);
  EXPECT_EQ(AttrAt(61, 24), 1);
  EXPECT_EQ(Application.MaxBaud, 9600);
  EXPECT_EQ(Application.MailerCode, 0);
  EXPECT_EQ(ThisRun.SavedAttr, 7);
  EXPECT_FALSE(CursorVisible(HardwareCursor));
}

// How the keys move the bar: tests/list_bar_test.cpp. The row under it is the one Enter opens.
TEST_F(Form, FormRowIsTheRowUnderTheBar) {
  const BarCase cases[] = {
      {"Up wraps to 14", {KeyUp}, 14},
      {"Down, Down, Up", {KeyDown, KeyDown, KeyUp}, 2},
      {"capital O is End", {{'O', 0}}, 14},
  };
  for (const BarCase& c : cases) {
    RunProgramWith(Keys({PastIntroduction, c.Keys}));
    EXPECT_EQ(ThisRun.FormRow, c.Bar) << c.Name;
    EXPECT_EQ(BarredRow(), c.Bar) << c.Name << "\n" << DumpRegion(15, 5, 30, 20);
  }
}

TEST_F(Form, HomeOnTheFirstRowAndEndOnTheLastChangeNothing) {
  RunProgramWith(Keys({PastIntroduction, {KeyHome, KeyPgUp, KeyEnd, KeyEnd, KeyPgDn}}));
  const auto& frames = Scripted.Presented;
  ASSERT_GE(frames.size(), 7u);
  const std::size_t first = frames.size() - 6;  // the wait before Home
  EXPECT_EQ(frames[first].Cells, frames[first + 1].Cells);
  EXPECT_EQ(frames[first].Cells, frames[first + 2].Cells);
  EXPECT_NE(frames[first + 2].Cells, frames[first + 3].Cells);
  EXPECT_EQ(frames[first + 3].Cells, frames[first + 4].Cells);
  EXPECT_EQ(frames[first + 3].Cells, frames[first + 5].Cells);
}

TEST_F(Form, OpeningARowSetsWhiteTextAndHidesTheCursorAfterwards) {
  for (const HostKey enter : {KeyEnter, KeyLineFeed}) {
    // Row 8, and Enter again to choose the first mailer and close the picker.
    RunProgramWith(Keys(
        {PastIntroduction, {KeyUp, KeyUp, KeyUp, KeyUp, KeyUp, KeyUp, KeyUp, enter, KeyEnter}}));
    EXPECT_EQ(ThisRun.FormRow, 8);
    EXPECT_EQ(TextAttribute, 15);
    EXPECT_EQ(CursorColumn(), 16) << "the hidden cursor back on the bar";
    EXPECT_EQ(CursorRow(), 13);
    EXPECT_FALSE(CursorVisible(HardwareCursor));
    EXPECT_EQ(BarredRow(), 8);
  }
}

TEST_F(Form, SavePromptOverTheBackdropAndBackToTheFormUnchanged) {
  const std::vector<HostKey> back[] = {{{'C', 0}}, {{'c', 0}}, {KeyEsc}, {{'x', 0}, Ext(67)}};
  for (const auto& answer : back) {
    const RunOutcome outcome =
        RunProgramWith(Keys({PastIntroduction, {KeyDown, KeyDown, KeyEsc}, answer}));
    ASSERT_FALSE(outcome.Ended);
    const auto& frames = Scripted.Presented;
    const Frame& form = frames[frames.size() - 2 - answer.size()];
    const Frame& prompt = frames[frames.size() - 1 - answer.size()];
    EXPECT_EQ(FrameText(prompt, 7, 21, 58), "Save application, or continue? (Y/N/C)");
    EXPECT_EQ(prompt.Cells[CellOffset(21, 7) + 1], 15);
    EXPECT_EQ(FrameText(prompt, 6, 19, 60), "\xDA" + std::string(40, '\xC4') + "\xBF");
    EXPECT_EQ(FrameText(prompt, 12, 15, 66), std::string(52, '\xB0')) << "no trace of the form";
    EXPECT_EQ(frames.back().Cells, form.Cells) << "the form is back as it was";
    EXPECT_EQ(ThisRun.FormRow, 3);
    EXPECT_FALSE(SlotFilled(2));
    EXPECT_TRUE(SlotFilled(1));
  }
}

TEST_F(Form, NoEndsWithTheLogoOnACleanScreen) {
  const RunOutcome outcome = RunProgramWith(Keys({PastIntroduction, {KeyEsc, {'n', 0}}}));
  ASSERT_TRUE(outcome.Ended);
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_FALSE(Application.SaveRequested);
  const Frame& screen = outcome.FinalFrame;
  EXPECT_EQ(FrameText(screen, 1, 30, 32), "\xDB\xDB\xDB");
  EXPECT_EQ(FrameText(screen, 7, 30, 50), " The Programmers Net!");
  EXPECT_EQ(screen.Cells[CellOffset(30, 1) + 1], 9);
  EXPECT_EQ(screen.Cells[CellOffset(31, 7) + 1], 15);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(FrameText(screen, k + 1, 30, 30 + int(ClosingLogo[k].size()) - 4),
              ClosingLogo[k].substr(3))
        << "logo line " << k + 1;
  EXPECT_EQ(FrameText(screen, 1, 1, 29), std::string(29, ' '));
  for (int row = 8; row <= 25; ++row) EXPECT_EQ(FrameText(screen, row), std::string(80, ' '));
  EXPECT_EQ(screen.Cells[CellOffset(1, 20) + 1], 7);
  EXPECT_EQ(screen.Cursor.Column, 1);
  EXPECT_EQ(screen.Cursor.Row, 10);
  EXPECT_TRUE(CursorVisible(screen.Cursor));
  EXPECT_EQ(TextAttribute, 7);
}

TEST_F(Form, YesAsksTheTwoNodelistQuestions) {
  struct Case {
    std::string_view Mail, Name;
    bool ContinuousMail, ListRealName;
  };
  const Case cases[] = {
      {"Y", "R", true, true},
      {"n", "h", false, false},
      {"xC\x1BRy", "YNr", true, true},  // only Y or N, then only R or H, count
      {"N", "\x1BH", false, false},
  };
  for (const Case& c : cases) {
    const RunOutcome outcome = RunProgramWith(Keys({PastIntroduction,
                                                    NodelistAnswersTyped(),
                                                    {KeyEsc, {'y', 0}},
                                                    Typed(c.Mail),
                                                    Typed(c.Name)}));
    ASSERT_TRUE(outcome.Ended) << c.Mail << " " << c.Name;
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_TRUE(Application.SaveRequested);
    EXPECT_EQ(Application.ContinuousMail, c.ContinuousMail) << c.Mail;
    EXPECT_EQ(Application.ListRealName, c.ListRealName) << c.Name;
  }
  const auto& frames = Scripted.Presented;
  const Frame& second = frames[frames.size() - 1];
  EXPECT_EQ(FrameText(second, 12, 12, 67),
            "Can you accept mail 24 hours a day, 7 days a week? (Y/N)");
  EXPECT_EQ(FrameText(second, 17, 12, 68),
            "Use your real name or your handle in the nodelists? (R/H)");
  EXPECT_EQ(FrameText(second, 7, 21, 58), "Save application, or continue? (Y/N/C)")
      << "the earlier boxes stay";
}

TEST_F(Form, SavingShowsWhereToSendTheFile) {
  const RunOutcome outcome =
      // Nothing typed: the nodelist line's box comes first, and S goes on as a save does.
      RunProgramWith(Keys({PastIntroduction, {KeyEsc, {'Y', 0}, {'Y', 0}, {'H', 0}, SaveAsItIs}}));
  ASSERT_TRUE(outcome.Ended);
  const Frame& screen = outcome.FinalFrame;
  const std::string_view lines[] = {
      "The file Zud-NET.APP has been created. Send it to:",
      "",
      "  Zud Net Central HQ, Dorun's World, at 1-512-555-0142",
      "  or via netmail on one of the following nets:",
      "",
      "    FidoNet (1:382/1042)",
      "    CodeNet (    77:1/0)",
      "    DevsNet ( 101:200/1)",
      "    Zud Net (   700:1/0)",
  };
  for (int i = 0; i < 9; ++i) {
    std::string row = FrameText(screen, 10 + i);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, lines[i]) << "row " << 10 + i;
  }
  EXPECT_EQ(screen.Cursor.Row, 19);
  EXPECT_EQ(screen.Cursor.Column, 1);
}

TEST_F(Form, CtrlBreakEndsNothing) {
  const HostKey ctrlBreak{3, 0};
  const RunOutcome outcome = RunProgramWith({ctrlBreak, ctrlBreak, ctrlBreak, ctrlBreak});
  EXPECT_FALSE(outcome.Ended);
  EXPECT_EQ(ThisRun.FormRow, 1);
  EXPECT_EQ(BarredRow(), 1);
}

}  // namespace
