#include "editor/reasons_editor.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/field_rule.h"
#include "screen/screen_output.h"
#include "screen/video.h"

namespace {

constexpr int LastRow = ReasonLineCount;            // the last line and the last editing row
constexpr int FullLength = 78;                      // a line this long wraps before a key is typed
constexpr int FixedPrefix = 20;                     // the wrap never moves characters 1 to 20
constexpr int ShownLength = ReasonLineRule.MaxLen;  // no line grows past the screen's width

constexpr std::uint8_t TextAttr = 15;
constexpr std::uint8_t FooterRow = PageRows;
constexpr std::uint8_t FooterColumn = 17;
constexpr std::uint8_t FooterAttr = 31;
constexpr std::string_view Footer = " Press escape to abort  -  Press F10 to accept ";

constexpr std::uint8_t InsertShape = 4;     // underline
constexpr std::uint8_t OverwriteShape = 2;  // full block

// The wrap never moves these and stops looking back at the first one it meets.
constexpr char BreakChars[] = {' ', '!', ')', ',', '.', '>', '?', ']'};

struct EditorState {
  ReasonLines* Lines = nullptr;  // the text being edited
  bool InsertMode = true;
};

EditorState Editor;

bool IsBreakChar(char ch) {
  return std::ranges::find(BreakChars, ch) != std::end(BreakChars);
}

ShortString<ReasonLineCapacity>& Line(int row) {
  return (*Editor.Lines)[row - 1];
}

int Length(int row) {
  return Line(row).Length;
}

// One past the end of the line, or the last column when the line fills the screen's width.
std::uint8_t EndColumn(int row) {
  return std::uint8_t(std::min(Length(row) + 1, ShownLength));
}

// The cursor to the row, at its column but at most one past the end of the row's line.
void MoveToRow(int row, int column) {
  SetCursor(std::uint8_t(std::min(column, Length(row) + 1)), std::uint8_t(row));
}

// Redraws rows first to 24 from their lines.
void RedrawRows(int first) {
  ClearWindow(1, std::uint8_t(first), PageColumns, LastRow);
  for (int row = first; row <= LastRow; ++row)
    FastWrite(1, std::uint8_t(row), TextAttr, Line(row).View());
}

void RedrawLineTail() {
  const int row = CursorRow(), column = CursorColumn();
  if (column <= Length(row))
    FastWrite(std::uint8_t(column), std::uint8_t(row), TextAttr,
              Line(row).View().substr(column - 1));
}

// How much of a text stays on its line so that the line does not pass the screen's width:
// all of a text that fits, else everything up to the last break character within the width,
// so that whole words move on. Only a text with no break character there, a word as long as
// a line or longer, is cut at the last column.
std::size_t WithinWidth(std::string_view text) {
  if (text.size() <= std::size_t(ShownLength)) return text.size();
  for (std::size_t keep = ShownLength; keep > 0; --keep)
    if (IsBreakChar(text[keep - 1])) return keep;
  return ShownLength;
}

// Carries text down from line first: a line of 78 or more gives its trailing word (unless
// wrapFirst is false for line first), and the whole words past the screen's width, to the
// front of the next line; what leaves line 24 is lost. The cursor, standing at column on row
// first, follows the character it stands before, or, at the end of the line, goes to the
// next row, where the next typed character lands. Rows first to 24 are drawn anew.
void CarryDown(int first, int column, bool wrapFirst) {
  int cursorRow = first, cursorColumn = column;
  std::string carry;
  for (int row = first; row <= LastRow; ++row) {
    std::string text = std::move(carry) + std::string(Line(row).View());
    carry.clear();
    text.resize(std::min<std::size_t>(text.size(), ReasonLineCapacity));
    if (text.size() < std::size_t(FullLength)) {
      Line(row).Assign(text);
      break;
    }
    std::size_t keep = text.size();
    if (row > first || wrapFirst)
      while (keep > std::size_t(FixedPrefix) && !IsBreakChar(text[keep - 1])) --keep;
    keep = WithinWidth(std::string_view(text).substr(0, keep));
    carry = text.substr(keep);
    text.resize(keep);
    Line(row).Assign(text);
    if (cursorRow == row && cursorColumn > int(keep)) {
      if (row < LastRow) {
        cursorRow = row + 1;
        cursorColumn -= int(keep);
      } else {
        cursorColumn = EndColumn(row);  // its character went out of line 24
      }
    }
  }
  RedrawRows(first);
  SetCursor(std::uint8_t(cursorColumn), std::uint8_t(cursorRow));
}

void WrapLines() {
  CarryDown(CursorRow(), CursorColumn(), true);
}

void RemoveEmptyLine() {
  const int row = CursorRow();
  for (int i = row; i < LastRow; ++i) Line(i) = Line(i + 1);
  Line(LastRow).Clear();
  RedrawRows(row);
}

void RemoveCharAt(int row, int column) {
  std::string text(Line(row).View());
  text.erase(column - 1, 1);
  Line(row).Assign(text);
}

void TypeChar(char ch) {
  if (Length(CursorRow()) >= FullLength) {
    if (CursorRow() == LastRow) return;
    WrapLines();
  }
  const int row = CursorRow(), column = CursorColumn(), length = Length(row);
  auto& line = Line(row);
  if (column == length + 1) {
    line.Assign(std::string(line.View()) + ch);
    ConsoleWrite(ch);
  } else if (column <= length && Editor.InsertMode) {
    std::string text(line.View());
    text.insert(std::size_t(column - 1), 1, ch);
    line.Assign(text);
    if (line.Length > ShownLength) {
      CarryDown(row, column + 1, false);  // only what passed the screen's width moves on
    } else {
      RedrawLineTail();
      SetCursor(std::uint8_t(column + 1), std::uint8_t(row));
    }
  } else if (column <= length) {
    line.Chars[column - 1] = ch;
    ConsoleWrite(ch);
  }
}

void ToggleInsertMode() {
  Editor.InsertMode = !Editor.InsertMode;
  SetCursorShape(Editor.InsertMode ? InsertShape : OverwriteShape);
}

// Removes the character at the cursor, or the cursor's line when it is empty. Lines are
// never joined.
void DeleteAtCursor() {
  const int row = CursorRow(), column = CursorColumn(), length = Length(row);
  if (column <= length) {
    RemoveCharAt(row, column);
    RedrawLineTail();
    FastWrite(std::uint8_t(length), std::uint8_t(row), TextAttr, " ");
  } else if (length == 0) {
    RemoveEmptyLine();
  }
}

void DeleteBeforeCursor() {
  const int row = CursorRow(), column = CursorColumn();
  if (column > 1) {
    SetCursor(std::uint8_t(column - 1), std::uint8_t(row));
    if (column - 1 <= Length(row)) RemoveCharAt(row, column - 1);
    RedrawLineTail();
    FastWrite(std::uint8_t(Length(row) + 1), std::uint8_t(row), TextAttr, " ");
  } else if (row > 1) {
    if (Length(row) == 0) RemoveEmptyLine();
    SetCursor(EndColumn(row - 1), std::uint8_t(row - 1));
  }
}

// Acts on the scan code of an extended key; false for F10, which ends the editor.
bool ActOnExtendedKey(std::uint8_t scan) {
  const int row = CursorRow(), column = CursorColumn();
  switch (scan) {
    case ScanCode::F10: return false;
    case ScanCode::Insert: ToggleInsertMode(); break;
    case ScanCode::Delete: DeleteAtCursor(); break;
    case ScanCode::Left:
      if (column > 1) SetCursor(std::uint8_t(column - 1), std::uint8_t(row));
      break;
    case ScanCode::Right:
      if (column < Length(row) + 1) SetCursor(std::uint8_t(column + 1), std::uint8_t(row));
      break;
    case ScanCode::Up:
      if (row > 1) MoveToRow(row - 1, column);
      break;
    case ScanCode::Down:
      if (row < LastRow) MoveToRow(row + 1, column);
      break;
    case ScanCode::Home: SetCursor(1, std::uint8_t(row)); break;
    case ScanCode::End: SetCursor(EndColumn(row), std::uint8_t(row)); break;
    case ScanCode::PgUp: MoveToRow(1, column); break;
    case ScanCode::PgDn: MoveToRow(LastRow, column); break;
    default: break;
  }
  return true;
}

// The next code for the editor's key loop, as NextKey gives it. Mouse events are acted on
// meanwhile: a click on a line puts the cursor there, at most one past the line's end as
// End would; the wheel is Up or Down. The footer takes no clicks.
std::uint8_t NextEditorKey() {
  for (;;) {
    const ConsoleInput input = NextInput();
    if (!input.IsMouse()) return input.Code;
    const MouseEvent& mouse = input.Mouse;
    if (const int wheel = TakeWheelAsKey(mouse); wheel >= 0) return std::uint8_t(wheel);
    if (IsClick(mouse) && mouse.Row <= LastRow && mouse.Column <= ShownLength)
      SetCursor(std::min(std::uint8_t(mouse.Column), EndColumn(mouse.Row)),
                std::uint8_t(mouse.Row));
  }
}

void DrawEditor() {
  ClearScreen();
  for (int row = 1; row <= LastRow; ++row) {
    FastWrite(1, std::uint8_t(row), TextAttr, Line(row).View());
    if (!Line(row).Empty()) SetCursor(EndColumn(row), std::uint8_t(row));
  }
  FastWrite(FooterColumn, FooterRow, 0, Footer);
  PaintRow(FooterRow, FooterAttr);
}

}  // namespace

void EditReasons(ReasonLines& lines) {
  const ReasonLines opening = lines;
  Editor.Lines = &lines;
  Editor.InsertMode = true;
  SetCursorShape(InsertShape);
  DrawEditor();
  for (;;) {
    const std::uint8_t code = NextEditorKey();
    switch (code) {
      case KeyCode::Escape: lines = opening; return;
      case KeyCode::Extended:  // the scan code after the 0 (see NextKey): letters are typed
        if (!ActOnExtendedKey(NextKey())) return;
        break;
      case KeyCode::Tab: TypeChar(' '); break;
      case KeyCode::Backspace: DeleteBeforeCursor(); break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter:
        if (CursorRow() < LastRow) SetCursor(1, std::uint8_t(CursorRow() + 1));
        break;
      default:
        // Control codes the editor has no use for are not text: the file keeps none.
        if (IsTextCode(char(code))) TypeChar(char(code));
        break;
    }
  }
}

void ResetReasonsEditor() {
  Editor = EditorState{};
}
