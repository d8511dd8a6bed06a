#include "screen/input_line.h"

#include "host/key_codes.h"
#include "screen/char_utils.h"
#include "screen/console.h"
#include "screen/field_rule.h"
#include "screen/kept_cells.h"
#include "screen/screen_output.h"

namespace {

bool Listed(std::string_view list, char ch) {
  return CharPos(list, ch) > 0;
}

// Keeps what the field covers, for Escape, and blanks it; the cursor stays on its first cell.
KeptCells BlankField(std::size_t length) {
  KeptCells kept = KeepCells(CursorColumn(), CursorRow(), length);
  ClearWindow(CursorColumn(), CursorRow(), std::uint8_t(CursorColumn() + length - 1), CursorRow());
  return kept;
}

// Escape: the field shows again what it showed before, with the cursor on its first cell.
LineInput GiveBack(const KeptCells& kept) {
  PutBackCells(kept);
  SetCursor(kept.Column, kept.Row);
  return std::nullopt;
}

// The next key that is a character: an arrow, Home, Insert or a function key comes as a 0
// and its scan code, and the two together mean nothing in a line field.
char NextCharKey() {
  for (;;) {
    const std::uint8_t code = NextKey();
    if (code != KeyCode::Extended) return char(code);
    NextKey();
  }
}

// Blanks the cell before the cursor and leaves the cursor on it.
void EraseLast(std::string& buffer) {
  buffer.pop_back();
  ConsoleWrite("\b \b");
}

char CaseForPosition(const std::string& buffer, char ch) {
  if (buffer.empty() || Listed(WordBreakChars, buffer.back())) return UpperCase(ch);
  return LowerCase(ch);
}

}  // namespace

LineInput InputLine(std::uint8_t maxLen, std::string_view allowed, std::string_view denied,
                    std::uint8_t options) {
  std::string buffer;
  const KeptCells kept = BlankField(maxLen);
  for (;;) {
    char key = NextCharKey();
    if (options & InputUpperCase)
      key = UpperCase(key);
    else if (options & InputLowerCase)
      key = LowerCase(key);
    switch (std::uint8_t(key)) {
      case KeyCode::Escape: return GiveBack(kept);
      case KeyCode::Backspace:
        if (!buffer.empty()) EraseLast(buffer);
        break;
      case KeyCode::Tab:
        // Four blanks, echoed as blanks whatever the options, where the lists take a blank.
        if (buffer.size() + 8 < maxLen && ListsTake(allowed, denied, ' ')) {
          buffer += "    ";
          ConsoleWrite("    ");
        }
        break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter:
        if (!(options & InputFullLength) || buffer.size() == maxLen) return buffer;
        break;
      default: {
        if (buffer.size() >= maxLen) break;
        // The lists see the key as options 1 and 2 left it, before capitalising.
        if (!ListsTake(allowed, denied, key)) break;
        if (options & InputCapitalise) key = CaseForPosition(buffer, key);
        buffer += key;
        ConsoleWrite(options & InputDotEcho ? '.' : key);
        break;
      }
    }
  }
}

LineInput InputMasked(std::string_view mask, std::string_view allowed, char separator,
                      std::uint8_t options) {
  std::string buffer;
  const KeptCells kept = BlankField(mask.size());
  for (;;) {
    const char key = NextCharKey();
    switch (std::uint8_t(key)) {
      case KeyCode::Escape: return GiveBack(kept);
      case KeyCode::Backspace:
        if (!buffer.empty()) {
          const bool wasSeparator = buffer.back() == separator;
          EraseLast(buffer);
          if (wasSeparator && !buffer.empty()) EraseLast(buffer);
        }
        break;
      case KeyCode::Enter:
      case KeyCode::CtrlEnter:
        // Only the whole value 16 asks for a full field.
        if (options != InputFullLength || buffer.size() == mask.size()) return buffer;
        break;
      default:
        if (buffer.size() >= mask.size()) break;
        if (!ListsTake(allowed, "", key)) break;
        buffer += key;
        ConsoleWrite(key);
        // The separator follows a typed character only, so it never stands first, and of
        // two hyphens in a row only the first gets one.
        if (buffer.size() < mask.size() && mask[buffer.size()] == '-') {
          buffer += separator;
          ConsoleWrite(separator);
        }
        break;
    }
  }
}

LineInput InputField(const FieldRule& rule) {
  if (rule.Mask.empty()) return InputLine(rule.MaxLen, rule.Allowed, rule.Denied, rule.Options);
  return InputMasked(rule.Mask, rule.Allowed, rule.Separator, rule.Options);
}
