#include "screen/input_line.h"

#include "host/key_codes.h"
#include "screen/char_utils.h"
#include "screen/console.h"
#include "screen/screen_output.h"

namespace {

bool Listed(std::string_view list, char ch) {
  return CharPos(list, ch) > 0;
}

void BlankField(std::size_t length) {
  ClearWindow(CursorColumn(), CursorRow(), std::uint8_t(CursorColumn() + length - 1), CursorRow());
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

std::string InputLine(std::uint8_t maxLen, std::string_view allowed, std::string_view denied,
                      std::uint8_t options) {
  std::string buffer;
  BlankField(maxLen);
  for (;;) {
    // Each code by itself (see NextKey): an arrow's scan code comes as a letter.
    char key = char(NextKey());
    if (options & InputUpperCase)
      key = UpperCase(key);
    else if (options & InputLowerCase)
      key = LowerCase(key);
    switch (std::uint8_t(key)) {
      case KeyCode::Backspace:
        if (!buffer.empty()) EraseLast(buffer);
        break;
      case KeyCode::Tab:
        // The four blanks pass no list and no option.
        if (buffer.size() + 8 < maxLen) {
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
        const bool accepted = (allowed.empty() || Listed(allowed, key)) &&
                              (denied.empty() || !Listed(denied, key)) && std::uint8_t(key) >= 32;
        if (!accepted) break;
        if (options & InputCapitalise) key = CaseForPosition(buffer, key);
        buffer += key;
        ConsoleWrite(options & InputDotEcho ? '.' : key);
        break;
      }
    }
  }
}

std::string InputMasked(std::string_view mask, std::string_view allowed, char separator,
                        std::uint8_t options) {
  std::string buffer;
  BlankField(mask.size());
  for (;;) {
    const char key = char(NextKey());
    switch (std::uint8_t(key)) {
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
        if (!(allowed.empty() || Listed(allowed, key)) || std::uint8_t(key) < 32) break;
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
