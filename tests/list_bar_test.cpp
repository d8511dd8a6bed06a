// The bar of every list on the page, moved by the keys, in-process: one table of moves over
// the kinds of list (how many entries, whether Up and Down wrap at the ends, whether Home,
// PgUp, End and PgDn page, to the ends or by the rows a long list shows, whether a capital
// letter of a key's scan code moves the bar as the key does, as in the loops that take each
// code by itself), from the first entry, the middle one and the last, and each list's own
// keys that move nothing. What the lists do besides is in their own tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/code_tables.h"
#include "dialogs/list_bar.h"
#include "dialogs/other_name_box.h"
#include "support/dialog_view.h"
#include "support/page_view.h"
#include "support/program_run.h"

namespace {

// Where a list paints its bar: the cells of its first row on the screen, and how many rows
// it shows; the cells of a row the bar left show TextAttr.
struct BarPlace {
  int Column, Width, FirstRow, Rows;
  std::uint8_t TextAttr;
};

struct ListKind {
  const char* Name;
  std::vector<HostKey> Open;  // the keys that open it, the bar on entry 1
  BarMoves Moves;             // how its bar moves
  bool Letters;               // a capital letter moves the bar as the key of its code
  BarPlace Place;
  std::vector<HostKey> Inert;  // keys of its own that move nothing
  // The entry shown on a row of the list, for a list that scrolls; else the row is the entry.
  int (*EntryShownOn)(int row) = nullptr;
};

// The system type list: the name on the row.
int SystemTypeOn(int row) {
  std::string name = PageText(row + 4, 6, 29);
  name.erase(name.find_last_not_of(' ') + 1);
  for (int code = 1; code <= SystemTypeCount; ++code)
    if (SystemTypeTable[code - 1].Name == name) return code;
  return name == OtherEntry ? SystemTypeCount + 1 : 0;
}

const HostKey H{'H', 0}, P{'P', 0}, G{'G', 0}, I{'I', 0}, O{'O', 0}, Q{'Q', 0};

constexpr BarEnds Wrap = BarEnds::Wrap, Stop = BarEnds::Stop;

// clang-format off
const ListKind Kinds[] = {
    {"the form",               PastIntroduction, {14, Wrap, true},  true,  {16, 13, 6, 14, 9},
     {{3, 0}, KeyTab, KeyLeft, KeyRight}},
    {"the mailer picker",      OnFormRow(8),     {14, Wrap, true},  false, {5, 19, 6, 14, 15},
     {H, P, KeyEsc, KeyTab, {3, 0}, Ext(75), Ext(32)}},
    {"the system type picker", OnFormRow(9),     {46, Stop, true, 19}, true, {5, 25, 5, 19, 15},
     {KeyEsc}, SystemTypeOn},
    {"the baud picker",        OnFormRow(10),    {10, Stop, false}, true,  {14, 7, 11, 10, 15},
     {KeyEsc}},
    {"the nets editor",        OnFormRow(11),    {9, Wrap, false},  true,  {6, 7, 12, 9, 15},
     {KeyTab}},
    {"the modem checklist",    OnFormRow(13),    {20, Stop, true},  true,  {5, 47, 4, 20, 15},
     {KeyTab}},
    {"the password form",      OnFormRow(14),    {5, Wrap, false},  true,  {6, 18, 9, 5, 15},
     {{' ', 0}}},
};
// clang-format on

// The entry under the bar, read from the page, or 0 when no row or more than one shows it.
int EntryUnderBar(const ListKind& list) {
  const BarPlace& at = list.Place;
  const int row = BarScreenRow(at.Column, at.Width, at.FirstRow, at.FirstRow + at.Rows - 1);
  if (row == 0) return 0;
  const int listRow = row - at.FirstRow + 1;
  return list.EntryShownOn ? list.EntryShownOn(listRow) : listRow;
}

// The attributes of the bar's cells on the list's first row, and of a row that shows attr.
std::string FirstRowAttrs(const ListKind& list) {
  std::string attrs;
  const BarPlace& at = list.Place;
  for (int column = at.Column; column < at.Column + at.Width; ++column)
    attrs += std::to_string(AttrAt(column, at.FirstRow)) + " ";
  return attrs;
}
std::string RowOf(std::uint8_t attr, int width) {
  std::string attrs;
  for (int i = 0; i < width; ++i) attrs += std::to_string(attr) + " ";
  return attrs;
}

// What a move's outcome depends on, and the outcome either way.
enum class When { Always, Wraps, Pages, LettersMove, LettersWrap, LettersPage };
enum class From { First, Middle, Last };  // where the bar stands before the keys
constexpr int Last = -1;                  // the list's last entry
constexpr int Middle = -2;                // its middle one, (entries + 1) / 2
constexpr int AsPaged = 0;                // as in a list that pages to its ends

struct MoveCase {
  const char* Name;
  From Start;  // the keys follow the Downs that take the bar there
  std::vector<HostKey> Keys;
  When Depends;
  int IfSo, IfNot;  // the entry under the bar afterwards
  // The same in a list that pages by the rows it shows: the system type list, 46 entries,
  // 19 rows, its middle entry 23.
  int ByRows = AsPaged;
};

const HostKey D = KeyDown, U = KeyUp, PgUp = KeyPgUp, PgDn = KeyPgDn;

// clang-format off
const MoveCase Moves[] = {
    {"no key",                         From::First,  {},                   When::Always,      1,    1},
    {"Down",                           From::First,  {D},                  When::Always,      2,    2},
    {"Down, Down, Up",                 From::First,  {D, D, U},            When::Always,      2,    2},
    {"Up on the first entry",          From::First,  {U},                  When::Wraps,       Last, 1},
    {"Down to the last entry",         From::Last,   {},                   When::Always,      Last, Last},
    {"Down on the last entry",         From::Last,   {D},                  When::Wraps,       1,    Last},
    {"End",                            From::First,  {KeyEnd},             When::Pages,       Last, 1},
    {"PgDn, then End on the last",     From::First,  {PgDn, KeyEnd},       When::Pages,       Last, 1},
    {"Home",                           From::First,  {D, D, KeyHome},      When::Pages,       1,    3},
    {"PgUp, then Home on the first",   From::First,  {D, PgUp, KeyHome},   When::Pages,       1,    2},
    {"PgDn from the first",            From::First,  {PgDn},               When::Pages,       Last, 1,      20},
    {"PgDn twice from the first",      From::First,  {PgDn, PgDn},         When::Pages,       Last, 1,      39},
    {"PgDn three times: it stops",     From::First,  {PgDn, PgDn, PgDn},   When::Pages,       Last, 1,      Last},
    {"PgUp on the first",              From::First,  {PgUp},               When::Always,      1,    1},
    {"Home from the middle",           From::Middle, {KeyHome},            When::Pages,       1,    Middle},
    {"End from the middle",            From::Middle, {KeyEnd},             When::Pages,       Last, Middle},
    {"PgDn from the middle",           From::Middle, {PgDn},               When::Pages,       Last, Middle, 42},
    {"PgUp from the middle",           From::Middle, {PgUp},               When::Pages,       1,    Middle, 4},
    {"PgUp, PgDn from the middle",     From::Middle, {PgUp, PgDn},         When::Pages,       Last, Middle, 23},
    {"PgDn on the last",               From::Last,   {PgDn},               When::Always,      Last, Last},
    {"Home from the last",             From::Last,   {KeyHome},            When::Pages,       1,    Last},
    {"PgUp from the last",             From::Last,   {PgUp},               When::Pages,       1,    Last,   27},
    {"PgUp twice from the last",       From::Last,   {PgUp, PgUp},         When::Pages,       1,    Last,   8},
    {"PgUp three times: it stops",     From::Last,   {PgUp, PgUp, PgUp},   When::Pages,       1,    Last,   1},
    {"capital P and H: Down and Up",   From::First,  {P, P, P, H},         When::LettersMove, 3,    1},
    {"capital H on the first entry",   From::First,  {H},                  When::LettersWrap, Last, 1},
    {"capital O and Q: End and PgDn",  From::First,  {O, Q},               When::LettersPage, Last, 1},
    {"capital G: Home",                From::First,  {D, D, G},            When::LettersPage, 1,    3},
    {"capital I: PgUp",                From::First,  {D, I},               When::LettersPage, 1,    2},
    {"capital Q from the first",       From::First,  {Q},                  When::LettersPage, Last, 1,      20},
    {"capital G from the middle",      From::Middle, {G},                  When::LettersPage, 1,    Middle},
    {"capital O from the middle",      From::Middle, {O},                  When::LettersPage, Last, Middle},
    {"capital Q from the middle",      From::Middle, {Q},                  When::LettersPage, Last, Middle, 42},
    {"capital I from the middle",      From::Middle, {I},                  When::LettersPage, 1,    Middle, 4},
    {"capital I from the last",        From::Last,   {I},                  When::LettersPage, 1,    Last,   27},
    {"capital G from the last",        From::Last,   {G},                  When::LettersPage, 1,    Last},
    {"lower case h, p, o, q",          From::First,  Typed("hpoq"),        When::Always,      1,    1},
    {"lower case g, i, o, q, h, p",    From::Middle, Typed("gioqhp"),      When::Always,      Middle, Middle},
};
// clang-format on

bool Holds(When when, const ListKind& list) {
  const bool wraps = list.Moves.Ends == BarEnds::Wrap, pages = list.Moves.Paging;
  switch (when) {
    case When::Always: return true;
    case When::Wraps: return wraps;
    case When::Pages: return pages;
    case When::LettersMove: return list.Letters;
    case When::LettersWrap: return list.Letters && wraps;
    case When::LettersPage: return list.Letters && pages;
  }
  return false;
}

// Opens the list, presses the keys, and expects the bar on entry, the list's first row as
// the bar left it where the bar stands on another row, and nothing chosen.
void ExpectBarAfter(const ListKind& list, const std::vector<HostKey>& keys, int entry) {
  RunProgramWith(Keys({list.Open, keys}));
  const BarPlace& at = list.Place;
  ASSERT_EQ(EntryUnderBar(list), entry)
      << DumpRegion(1, at.FirstRow - 1, 80, at.FirstRow + at.Rows);
  if (BarScreenRow(at.Column, at.Width, at.FirstRow, at.FirstRow + at.Rows - 1) != at.FirstRow) {
    EXPECT_EQ(FirstRowAttrs(list), RowOf(at.TextAttr, at.Width)) << "the row the bar left";
  }
  EXPECT_EQ(Application.MailerCode, 0);
  EXPECT_EQ(Application.SystemCode, 0);
  EXPECT_EQ(Application.MaxBaud, 9600);
  EXPECT_EQ(Application.ModemFlags, 0u);
}

TEST(ListBar, KeysMoveTheBarOfEveryList) {
  for (const ListKind& list : Kinds) {
    const int last = list.Moves.Entries, middle = (last + 1) / 2;
    const auto entryOf = [&](int entry) {
      return entry == Last ? last : entry == Middle ? middle : entry;
    };
    for (const MoveCase& move : Moves) {
      SCOPED_TRACE(std::string(list.Name) + ", " + move.Name);
      const int start = entryOf(move.Start == From::First    ? 1
                                : move.Start == From::Middle ? Middle
                                                             : Last);
      std::vector<HostKey> keys(start - 1, KeyDown);
      keys.insert(keys.end(), move.Keys.begin(), move.Keys.end());
      const bool holds = Holds(move.Depends, list);
      const bool byRows = holds && list.Moves.PageRows > 0 && move.ByRows != AsPaged;
      const int entry = byRows ? move.ByRows : holds ? move.IfSo : move.IfNot;
      ExpectBarAfter(list, keys, entryOf(entry));
    }
    SCOPED_TRACE(std::string(list.Name) + ", its own keys that move nothing");
    ExpectBarAfter(list, list.Inert, 1);
  }
}

}  // namespace
