#include "dialogs/nets_editor.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/list_bar.h"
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
constexpr std::uint8_t ScreenAkaColumn = 40;  // where an address stands in the box
constexpr std::uint8_t AkaLastColumn = 54;
constexpr std::uint8_t NameClearLastColumn = 34;
constexpr std::uint8_t RuleAttr = 1;
constexpr std::uint8_t TextAttr = 15;
constexpr std::uint8_t BarAttr = 31;
constexpr std::string_view PlaceholderAka = "0:0/0";

// The blank before the label, and the label to its colon; entry 1 stands on screen row 12.
constexpr ListBar Bar{
    .Column = 6, .Width = 7, .FirstRow = 12, .TextAttr = TextAttr, .BarAttr = BarAttr};
constexpr BarMoves Moves{.Entries = NetCount, .Ends = BarEnds::Wrap, .Paging = false};
constexpr ListArea Area{6, 54, NetCount};  // the inside of the box

void ShowPlaceholderAka(std::uint8_t row) {
  FastWrite(ScreenAkaColumn, row, RuleAttr, PlaceholderAka);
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
    const std::uint8_t row = ScreenRowOfEntry(Bar, k);
    const NetEntry& net = nets[k - 1];
    FastWrite(SeparatorColumn, row, RuleAttr, "\xB3");
    FastWrite(LabelColumn, row, TextAttr,
              "Net " + DecimalText(k) + ": " + std::string(net.NetName.View()));
    if (net.Aka.Empty())
      ShowPlaceholderAka(row);
    else
      FastWrite(ScreenAkaColumn, row, TextAttr, net.Aka.View());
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
  const KeptCells nameCells = KeepCells(NameColumn, row, NetNameRule.MaxLen);
  const LineInput name = InputField(NetNameRule);
  if (name && !name->empty()) {
    SetCursor(ScreenAkaColumn, row);
    const LineInput aka = InputField(NetAddressRule);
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
    ClearWindow(ScreenAkaColumn, row, AkaLastColumn, row);
    net.NetName.Clear();
    net.Aka.Clear();
    ShowPlaceholderAka(row);
  }
  HideCursor();
}

}  // namespace

void EditNets(NetList& nets) {
  SaveScreen(DialogSlot);
  DrawNetsBox(nets);
  // Capital H and P move the bar too; Enter retypes the entry, Escape leaves.
  for (int selection = 1; ChooseEntry(Bar, Area, Moves, selection);)
    EditEntry(nets[selection - 1], ScreenRowOfEntry(Bar, selection));
  RestoreScreen(DialogSlot);
}
