#include "dialogs/nets_editor.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/list_bar.h"
#include "host/key_codes.h"
#include "runtime/decimal_text.h"
#include "screen/console.h"
#include "screen/input_line.h"
#include "screen/kept_cells.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

constexpr std::uint8_t LabelColumn = 7;
constexpr std::uint8_t NameColumn = 14;
constexpr std::uint8_t SeparatorColumn = 38;
constexpr std::uint8_t AkaColumn = 40;
constexpr std::uint8_t AkaLastColumn = 54;
constexpr std::uint8_t NameClearLastColumn = 34;
constexpr std::uint8_t BarColumn = 6;
constexpr std::uint8_t BarWidth = 7;  // the blank before the label, and the label to its colon
constexpr std::uint8_t RuleAttr = 1;
constexpr std::uint8_t TextAttr = 15;
constexpr std::uint8_t BarAttr = 31;
constexpr std::uint8_t NameMaxLen = 20;
constexpr std::uint8_t AkaMaxLen = 15;
constexpr std::string_view AkaChars = "0123456789/:.";
constexpr std::string_view PlaceholderAka = "0:0/0";

// Entry k stands on screen row k + 11.
constexpr std::uint8_t ScreenRowOf(int entry) {
  return std::uint8_t(entry + 11);
}

void ShowPlaceholderAka(std::uint8_t row) {
  FastWrite(AkaColumn, row, RuleAttr, PlaceholderAka);
}

void DrawNetsBox(const NetList& nets) {
  DrawBox(5, 9, 55, 21, 1);
  WritePipe(17, 10, "|15Please list all your nets");
  // "--- Net ----...----+---- AKA --- ": blue rules, white words, the tee over column 38.
  WritePipe(8, 11,
            "|01\xC4\xC4\xC4 |15Net |01" + std::string(22, '\xC4') +
                "\xC2\xC4\xC4\xC4\xC4 |15AKA |01\xC4\xC4\xC4 ");
  // Blue until an entry is edited; a dialog left without an edit hands it back to the form.
  TextAttribute = RuleAttr;
  for (int k = 1; k <= NetCount; ++k) {
    const std::uint8_t row = ScreenRowOf(k);
    const NetEntry& net = nets[k - 1];
    FastWrite(SeparatorColumn, row, RuleAttr, "\xB3");
    FastWrite(LabelColumn, row, TextAttr,
              "Net " + DecimalText(k) + ": " + std::string(net.NetName.View()));
    if (net.Aka.Empty())
      ShowPlaceholderAka(row);
    else
      FastWrite(AkaColumn, row, TextAttr, net.Aka.View());
  }
}

// Retypes the entry from scratch: a name, then, for a name, its address. Whatever is left
// has both fields or neither. Escape in either field leaves the entry, and its row, as they
// were: each input puts its own cells back, and the name's are kept for an Escape in the
// address.
void EditEntry(NetEntry& net, std::uint8_t row) {
  ShowCursor();
  TextAttribute = TextAttr;
  SetCursor(NameColumn, row);
  const KeptCells nameCells = KeepCells(NameColumn, row, NameMaxLen);
  const LineInput name = InputLine(NameMaxLen, "", "", 0);
  if (name && !name->empty()) {
    SetCursor(AkaColumn, row);
    const LineInput aka = InputLine(AkaMaxLen, AkaChars, "", 0);
    if (!aka) {
      PutBackCells(nameCells);
    } else if (aka->empty()) {
      ClearWindow(NameColumn, row, NameClearLastColumn, row);
      net.NetName.Clear();
      net.Aka.Clear();
      ShowPlaceholderAka(row);
    } else {
      net.NetName.Assign(*name);
      net.Aka.Assign(*aka);
    }
  } else if (name) {
    ClearWindow(AkaColumn, row, AkaLastColumn, row);
    net.NetName.Clear();
    net.Aka.Clear();
    ShowPlaceholderAka(row);
  }
  HideCursor();
}

constexpr ListBar Bar{BarColumn, BarWidth, ScreenRowOf(1), TextAttr, BarAttr};

}  // namespace

void EditNets(NetList& nets) {
  SaveScreen(DialogSlot);
  DrawNetsBox(nets);
  int selected = 1;
  PaintBar(Bar, selected);
  for (;;) {
    // Each code by itself: an arrow's 0 is dropped and its scan code moves the bar, as do
    // the capital letters H and P of the same codes.
    switch (NextKey()) {
      case KeyCode::Escape: RestoreScreen(DialogSlot); return;
      case ScanCode::Up: selected = MoveBar(Bar, selected, WrappedUp(selected, NetCount)); break;
      case ScanCode::Down:
        selected = MoveBar(Bar, selected, WrappedDown(selected, NetCount));
        break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter: EditEntry(nets[selected - 1], ScreenRowOf(selected)); break;
      default: break;
    }
  }
}
