// The nets list editor of form row 11, run in-process through the scripted host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/video.h"
#include "support/dialog_view.h"
#include "support/page_view.h"
#include "support/program_run.h"

namespace {

const std::vector<HostKey> ToNetsRow = {KeyEnd, KeyUp, KeyUp, KeyUp};

// Past the introduction, Enter on form row 11, then the keys.
std::vector<HostKey> InNets(const std::vector<HostKey>& keys) {
  return Keys({PastIntroduction, ToNetsRow, {KeyEnter}, keys});
}

int ScreenRow(int entry) {
  return entry + 11;
}

std::string BoxDump() {
  return DumpRegion(5, 9, 57, 22);
}

// The entry whose bar cells (columns 6 to 12) show attribute 31, or 0 when none or many;
// the other entries' cells must show 15.
int BarredEntry() {
  return ::BarredEntry(6, 7, ScreenRow(1), NetCount);
}

// Columns 7 to 54 of an entry's row as they should read: label and name, separator, address
// or the placeholder.
std::string EntryRowText(int entry, const std::string& name, const std::string& aka) {
  std::string text = "Net " + std::to_string(entry) + ": " + name;
  text.resize(38 - 7, ' ');
  text += "\xB3 ";
  text += aka.empty() ? "0:0/0" : aka;
  text.resize(54 - 7 + 1, ' ');
  return text;
}

void ExpectEntryRow(int entry, const std::string& name, const std::string& aka) {
  const int row = ScreenRow(entry);
  EXPECT_EQ(PageText(row, 7, 54), EntryRowText(entry, name, aka)) << BoxDump();
  EXPECT_EQ(AttrAt(13, row), 15) << "the label past the bar";
  EXPECT_EQ(AttrAt(14, row), 15) << "the name column";
  EXPECT_EQ(AttrAt(38, row), 1) << "the separator";
  for (int column = 40; column < 40 + int(aka.empty() ? 5 : aka.size()); ++column)
    ASSERT_EQ(AttrAt(column, row), aka.empty() ? 1 : 15) << "column " << column << "\n"
                                                         << BoxDump();
}

// Every entry has both fields or neither.
void ExpectCompleteOrEmpty() {
  for (int i = 0; i < NetCount; ++i)
    EXPECT_EQ(Application.Nets[i].NetName.Empty(), Application.Nets[i].Aka.Empty())
        << "entry " << i + 1 << ": \"" << Application.Nets[i].NetName.View() << "\" \""
        << Application.Nets[i].Aka.View() << "\"";
}

TEST(NetsEditor, OpensNineEmptyEntriesUnderTheHeaderWithTheBarOnTheFirst) {
  RunProgramWith(InNets({}));
  EXPECT_EQ(PageText(9, 5, 55), '\xDA' + std::string(49, '\xC4') + "\xBF") << BoxDump();
  EXPECT_EQ(PageText(21, 5, 55), '\xC0' + std::string(49, '\xC4') + "\xD9");
  EXPECT_EQ(AttrAt(56, 22), 1) << "the shadow";
  EXPECT_EQ(PageText(10, 17, 41), "Please list all your nets");
  EXPECT_EQ(AttrAt(17, 10), 15);
  EXPECT_EQ(AttrAt(41, 10), 15);

  const std::string header =
      "\xC4\xC4\xC4 Net " + std::string(22, '\xC4') + "\xC2\xC4\xC4\xC4\xC4 AKA \xC4\xC4\xC4 ";
  EXPECT_EQ(PageText(11, 8, 51), header) << BoxDump();
  EXPECT_EQ(CharAt(38, 11), 0xC2) << "the tee over the separators";
  std::string headerAttrs, expectedAttrs;
  for (int column = 8; column <= 51; ++column) {
    headerAttrs += std::to_string(AttrAt(column, 11)) + " ";
    const bool word = (column >= 12 && column <= 15) || (column >= 44 && column <= 47);
    expectedAttrs += word ? "15 " : "1 ";
  }
  EXPECT_EQ(headerAttrs, expectedAttrs);

  for (int entry = 1; entry <= NetCount; ++entry) {
    SCOPED_TRACE(entry);
    ExpectEntryRow(entry, "", "");
  }
  EXPECT_EQ(BarredEntry(), 1) << BoxDump();
  EXPECT_EQ(TextAttribute, 1) << "blue until an entry is edited";
  EXPECT_FALSE(CursorVisible(HardwareCursor));
  EXPECT_TRUE(SlotFilled(DialogSlot));
}

struct EditCase {
  const char* Title;
  std::vector<HostKey> Keys;
  int Entry;
  std::string Name, Aka;  // the entry as stored and shown afterwards
};

TEST(NetsEditor, EnterRetypesTheEntryWholeOrEmptiesIt) {
  // Entry 2 made complete first, for the cases that retype it.
  const std::vector<HostKey> complete2 = Keys({{KeyDown, KeyEnter}, Typed("ZudNet\r1:2/3\r")});
  const EditCase cases[] = {
      {"a name and an address", Keys({{KeyEnter}, Typed("FidoNet\r1:382/1042\r")}), 1, "FidoNet",
       "1:382/1042"},
      {"Ctrl+Enter opens and ends the inputs too", Keys({{KeyLineFeed}, Typed("Net\n9:9/9\n")}), 1,
       "Net", "9:9/9"},
      {"Enter on an empty name asks for no address", Keys({{KeyEnter}, Typed("\r")}), 1, "", ""},
      {"a name without an address is dropped", Keys({{KeyEnter}, Typed("FidoNet\r\r")}), 1, "", ""},
      {"letters and blanks are refused in the address",
       Keys({{KeyEnter}, Typed("N\ra1: b2/c3.x\r")}), 1, "N", "1:2/3."},
      {"extended keys type nothing in the name, the letters of their codes do",
       Keys({{KeyEnter}, Typed("N"), {KeyLeft, KeyHome, KeyDel, KeyF10}, Typed("KGS\r1\r")}), 1,
       "NKGS", "1"},
      {"an arrow in the address is dropped",
       Keys({{KeyEnter}, Typed("N\r1"), {KeyLeft}, Typed("2\r")}), 1, "N", "12"},
      {"Tab types nothing in the address", Keys({{KeyEnter}, Typed("N\r1\t2\r")}), 1, "N", "12"},
      {"the address takes at most 15 characters",
       Keys({{KeyEnter}, Typed("N\r1234567890:/.123456\r")}), 1, "N", "1234567890:/.12"},
      {"the name takes at most 20 characters",
       Keys({{KeyEnter}, Typed("abcdefghijklmnopqrstuvwxyz\r1\r")}), 1, "abcdefghijklmnopqrst",
       "1"},
      {"retyping a complete entry replaces both fields",
       Keys({complete2, {KeyEnter}, Typed("Other\r4:5/6\r")}), 2, "Other", "4:5/6"},
      {"an empty name empties a complete entry and wipes its address",
       Keys({complete2, {KeyEnter}, Typed("\r")}), 2, "", ""},
      {"a new name without an address empties a complete entry",
       Keys({complete2, {KeyEnter}, Typed("LongerName\r\r")}), 2, "", ""},
      {"a shorter retyped name leaves no tail of the longer one",
       Keys({complete2, {KeyEnter}, Typed("Z\r7\r")}), 2, "Z", "7"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.Title);
    RunProgramWith(InNets(c.Keys));
    const NetEntry& net = Application.Nets[c.Entry - 1];
    EXPECT_EQ(net.NetName.View(), c.Name);
    EXPECT_EQ(net.Aka.View(), c.Aka);
    ExpectCompleteOrEmpty();
    ExpectEntryRow(c.Entry, c.Name, c.Aka);
    EXPECT_EQ(BarredEntry(), c.Entry) << "the bar stays on the edited entry\n" << BoxDump();
    EXPECT_EQ(TextAttribute, 15) << "an edit sets white";
    EXPECT_FALSE(CursorVisible(HardwareCursor));
  }
}

// Escape in either field of an entry, empty or complete: the entry and its row as they were,
// and the list still open.
TEST(NetsEditor, EscapeInAnEntryGivesItBack) {
  const std::vector<HostKey> complete2 = Keys({{KeyDown, KeyEnter}, Typed("ZudNet\r1:2/3\r")});
  struct EscapeCase {
    const char* Title;
    std::vector<HostKey> Before;  // to the entry, which Enter then opens
    std::vector<HostKey> Typed;   // up to the Escape
    int Entry;
    std::string Name, Aka;
  };
  const EscapeCase cases[] = {
      {"in the name of an empty entry", {}, Typed("Fido"), 1, "", ""},
      {"in the address of an empty entry", {}, Typed("Fido\r1:1"), 1, "", ""},
      {"in the name of a complete entry", complete2, Typed("Other"), 2, "ZudNet", "1:2/3"},
      {"in the address of a complete entry", complete2, Typed("Other name\r4:5"), 2, "ZudNet",
       "1:2/3"},
      {"at once in the address", complete2, Typed("x\r"), 2, "ZudNet", "1:2/3"},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.Title);
    RunProgramWith(InNets(c.Before));
    const PageCells before = CurrentPage();
    RunProgramWith(InNets(Keys({c.Before, {KeyEnter}, c.Typed, {KeyEsc}})));
    const NetEntry& net = Application.Nets[c.Entry - 1];
    EXPECT_EQ(net.NetName.View(), c.Name);
    EXPECT_EQ(net.Aka.View(), c.Aka);
    EXPECT_EQ(PageChanges(before, CurrentPage()), "") << BoxDump();
    EXPECT_FALSE(CursorVisible(HardwareCursor));
    RunProgramWith(InNets(Keys({c.Before, {KeyEnter}, c.Typed, {KeyEsc, KeyDown}})));
    EXPECT_EQ(BarredEntry(), c.Entry + 1) << "the list reads keys again\n" << BoxDump();
  }
}

TEST(NetsEditor, TheCursorShowsOnlyWhileAFieldIsTyped) {
  RunProgramWith(InNets({KeyEnter, {'a', 0}}));
  EXPECT_TRUE(CursorVisible(HardwareCursor));
  EXPECT_EQ(CursorColumn(), 15);
  EXPECT_EQ(CursorRow(), 12);
  RunProgramWith(InNets(Keys({{KeyEnter}, Typed("a\r1")})));
  EXPECT_TRUE(CursorVisible(HardwareCursor));
  EXPECT_EQ(CursorColumn(), 41);
  EXPECT_EQ(CursorRow(), 12);
}

TEST(NetsEditor, ReopeningShowsTheStoredEntries) {
  RunProgramWith(InNets(Keys({{KeyDown, KeyDown, KeyEnter},
                              Typed("ZudNet\r86:100/1\r"),
                              {KeyUp, KeyEnter},
                              Typed("dropped\r\r"),
                              {KeyEsc, KeyEnter}})));
  ExpectEntryRow(3, "ZudNet", "86:100/1");
  ExpectEntryRow(2, "", "");
  EXPECT_EQ(BarredEntry(), 1) << "the bar starts on entry 1 at every opening";
  EXPECT_EQ(Application.Nets[2].NetName.View(), "ZudNet");
}

TEST(NetsEditor, EscapeGivesBackTheFormAsItWasAndEmptiesSlotTwo) {
  const std::vector<HostKey> edits[] = {
      {}, Keys({{KeyEnter}, Typed("FidoNet\r1:1/1\r"), {KeyUp, KeyEnter}, Typed("x\r\r")})};
  for (const auto& edit : edits) {
    RunProgramWith(Keys({PastIntroduction, ToNetsRow}));
    const auto before = VideoMemory;
    RunProgramWith(InNets(Keys({edit, {KeyEsc}})));
    EXPECT_EQ(VideoMemory, before) << DumpRegion(1, 1, 80, 25);
    EXPECT_FALSE(SlotFilled(DialogSlot));
    EXPECT_TRUE(SlotFilled(BackdropSlot));
    EXPECT_FALSE(CursorVisible(HardwareCursor));
    EXPECT_EQ(TextAttribute, edit.empty() ? 1 : 15)
        << "an unedited dialog hands its blue back to the form";
  }
}

TEST(NetsEditor, TheSavePromptAfterAnUneditedNetsDialogIsBlankedInBlue) {
  RunProgramWith(InNets({KeyEsc, KeyEsc}));
  EXPECT_EQ(PageText(7, 21, 58), "Save application, or continue? (Y/N/C)");
  EXPECT_EQ(AttrAt(20, 7), 1) << DumpRegion(19, 6, 60, 8);
  EXPECT_EQ(AttrAt(59, 7), 1);
  RunProgramWith(InNets({KeyEsc, KeyEnd, KeyEnter, KeyEsc, KeyEsc}));
  EXPECT_EQ(AttrAt(20, 7), 15) << "the next row opened sets white again";
}

}  // namespace
