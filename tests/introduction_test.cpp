// The banner and the three introduction boxes, and how their waits take key codes.
#include <gtest/gtest.h>

#include <string>

#include "app/form.h"
#include "app/run_state.h"
#include "support/page_view.h"
#include "support/program_run.h"

namespace {

std::uint8_t AttrIn(const Frame& frame, int column, int row) {
  return frame.Cells[CellOffset(column, row) + 1];
}

// The attributes of a run of cells, as a string of hex digits pairs, for short comparisons.
std::string Attrs(const Frame& frame, int row, int first, int last) {
  std::string out;
  for (int column = first; column <= last; ++column) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", AttrIn(frame, column, row));
    out += hex;
  }
  return out;
}

std::string Repeat(std::string_view pair, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += pair;
  return out;
}

TEST(Introduction, FirstBoxOverTheBannerAndTheFill) {
  RunProgramWith({});
  ASSERT_EQ(Scripted.Presented.size(), 1u);
  const Frame& screen = Scripted.Presented[0];
  EXPECT_EQ(FrameText(screen, 1, 1, 80), "\xC9" + std::string(77, '\xCD') + "\xBB ");
  EXPECT_EQ(FrameText(screen, 2),
            "\xBA           Zud Programming Net - Made BY Programmers FOR Programmers         "
            "\xBA ");
  EXPECT_EQ(Attrs(screen, 2, 1, 14), Repeat("01", 12) + "0909") << "frame and margin in blue";
  EXPECT_EQ(Attrs(screen, 2, 39, 42), "090F0F0F") << "BY in white";
  EXPECT_EQ(AttrIn(screen, 80, 2), 7) << "column 80 keeps the clearing";
  EXPECT_EQ(FrameText(screen, 3, 1, 1), "\xC8");
  EXPECT_EQ(FrameText(screen, 4), std::string(80, '\xB0'));
  EXPECT_EQ(AttrIn(screen, 1, 25), 9);

  EXPECT_EQ(FrameText(screen, 10, 20, 60), "\xDA" + std::string(39, '\xC4') + "\xBF");
  EXPECT_EQ(FrameText(screen, 11, 21, 59), "  \xC4\xCD Zud Net Application Generator \xCD\xC4  ");
  EXPECT_EQ(FrameText(screen, 14, 21, 56), " the completed file \"Zud-NET.APP\" to");
  EXPECT_EQ(AttrIn(screen, 22, 14), 9) << "rows 13 to 15 go on in light blue";
  EXPECT_EQ(FrameText(screen, 16, 21, 52), "       - 1 - 512 - 555 - 0142 - ");
  EXPECT_EQ(Attrs(screen, 16, 28, 31), "01010909") << "dashes blue, groups light blue";
  EXPECT_EQ(FrameText(screen, 16, 51, 51), "-");
  EXPECT_EQ(AttrIn(screen, 58, 13), 7) << "the box's inside in the start attribute";
}

TEST(Introduction, RulesThenTheAgreementOverTheirLowerEdge) {
  RunProgramWith({{' ', 0}, {' ', 0}});
  ASSERT_EQ(Scripted.Presented.size(), 3u);
  const Frame& rules = Scripted.Presented[1];
  EXPECT_EQ(FrameText(rules, 6, 20, 58), "  \xC4\xCD Some Things You Should Know \xCD\xC4    ");
  EXPECT_EQ(FrameText(rules, 7, 11, 45), " 1: This is a programming ONLY net.");
  EXPECT_EQ(Attrs(rules, 7, 12, 15), "0F010109") << "number white, colon blue, text light blue";
  EXPECT_EQ(FrameText(rules, 13, 11, 68),
            " 5: You must be willing to poll at least 3 message echoes.");
  EXPECT_EQ(Attrs(rules, 13, 51, 54), "090F0F09") << "the 3 and its blank in white";
  EXPECT_EQ(AttrIn(rules, 15, 10), 9) << "continuation rows stay light blue";
  EXPECT_EQ(FrameText(rules, 12, 20, 60).find("1 - 512"), std::string::npos)
      << "the first box is gone";
  EXPECT_EQ(FrameText(rules, 18, 10, 10), "\xC0");

  const Frame& agreement = Scripted.Presented[2];
  EXPECT_EQ(FrameText(agreement, 18, 5, 5), "\xDA");
  EXPECT_EQ(FrameText(agreement, 19, 7, 71),
            "If you agree to the previous, and are interested in joining, then");
  EXPECT_EQ(FrameText(agreement, 20, 7, 65),
            "      please fill out all of the information and send away!");
  EXPECT_EQ(AttrIn(agreement, 10, 20), 15);
  EXPECT_EQ(FrameText(agreement, 7, 11, 15), " 1: T") << "the rules box stays above";
}

TEST(Introduction, LeavesOnlyTheBackdrop) {
  RunProgramWith(PastIntroduction);
  const Frame& form = Scripted.Presented.back();
  for (int row = 4; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool formBox = column >= 15 && column <= 67 && row >= 5 && row <= 21;
      const bool exitBox = column >= 20 && column <= 62 && row >= 21 && row <= 24;
      if (formBox || exitBox) continue;
      ASSERT_EQ(form.Cells[CellOffset(column, row)], 0xB0) << column << "," << row;
      ASSERT_EQ(AttrIn(form, column, row), 9) << column << "," << row;
    }
}

TEST(Introduction, AnExtendedKeyEndsTwoWaits) {
  // At the first wait the zero ends it and the scan code ends the second at once.
  RunProgramWith({KeyDown, {' ', 0}});
  ASSERT_EQ(Scripted.Presented.size(), 3u);
  const Frame& third = Scripted.Presented[1];
  EXPECT_EQ(FrameText(third, 7, 11, 15), " 1: T");
  EXPECT_EQ(FrameText(third, 19, 7, 9), "If ");

  // At the third wait the scan code becomes the form's first key.
  RunProgramWith({{' ', 0}, {' ', 0}, KeyDown});
  EXPECT_EQ(ThisRun.FormRow, 2);
}

}  // namespace
