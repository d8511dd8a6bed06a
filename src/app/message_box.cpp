#include "app/message_box.h"

#include <algorithm>

#include "host/frame.h"
#include "host/key_codes.h"
#include "screen/char_utils.h"
#include "screen/console.h"
#include "screen/screen_output.h"

namespace {

constexpr int Margin = 2;  // from the frame to the text, the frame included
constexpr std::uint8_t TextAttr = 15;
constexpr std::uint8_t FrameShadow = 1;

}  // namespace

void DrawMessageBox(const std::vector<std::string>& lines) {
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  widest = std::min(widest, MessageWidth);
  const int width = int(widest) + 2 * Margin;
  const int height = int(lines.size()) + 2;
  const int left = (PageColumns - width) / 2 + 1;
  const int top = (PageRows - height) / 2 + 1;
  DrawBox(std::uint8_t(left), std::uint8_t(top), std::uint8_t(left + width - 1),
          std::uint8_t(top + height - 1), FrameShadow);
  for (std::size_t i = 0; i < lines.size(); ++i)
    FastWrite(std::uint8_t(left + Margin), std::uint8_t(top + 1 + int(i)), TextAttr,
              std::string_view(lines[i]).substr(0, widest));
}

std::vector<std::string> WrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (text.starts_with(' ')) text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

std::uint8_t ReadAnswer(std::string_view accepted) {
  for (;;) {
    const char code = UpperCase(char(NextKey()));
    if (accepted.find(code) != std::string_view::npos) return std::uint8_t(code);
  }
}

std::uint8_t ReadKeyAnswer(std::string_view accepted) {
  for (;;) {
    const std::uint8_t key = NextKey();
    if (key == KeyCode::Extended) {
      NextKey();
      continue;
    }
    const char code = UpperCase(char(key));
    if (accepted.find(code) != std::string_view::npos) return std::uint8_t(code);
  }
}

void WaitForKey() {
  if (NextKey() == KeyCode::Extended) NextKey();
}
