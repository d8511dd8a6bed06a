#include "vterm/mode_tracker.h"

#include <cstdlib>

namespace {

struct KnownMode {
  int Number;
  const char* Name;
  bool Default;
};

// The DEC private modes a full-screen program may change, as a terminal starts.
constexpr KnownMode KnownModes[] = {
    {1, "cursor keys in application mode", false},
    {7, "autowrap", true},
    {25, "cursor visible", true},
    {47, "alternate screen", false},
    {1000, "mouse reports of clicks", false},
    {1002, "mouse reports of drags", false},
    {1003, "mouse reports of every move", false},
    {1004, "focus reports", false},
    {1005, "mouse reports in UTF-8", false},
    {1006, "mouse reports in the SGR form", false},
    {1015, "mouse reports in the urxvt form", false},
    {1047, "alternate screen", false},
    {1049, "alternate screen, cursor saved", false},
    {2004, "bracketed paste", false},
    {2026, "synchronized output", false},
};

constexpr int AlternateScreenModes[] = {47, 1047, 1049};

// DECSCUSR's styles, by number. 0 (or none) asks for the terminal's default, which here, as in
// xterm, is the blinking block: the same style as 1, as a terminal that answers DECRQSS
// reports it.
constexpr const char* CursorStyles[] = {
    "blinking block",   "blinking block", "steady block", "blinking underline",
    "steady underline", "blinking bar",   "steady bar",
};

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    const std::string_view field = text.substr(start, end - start);
    values.push_back(field.empty() ? -1 : std::atoi(std::string(field).c_str()));
    if (end == std::string_view::npos) return values;
    start = end + 1;
  }
}

const char* OnOff(bool on) {
  return on ? "on" : "off";
}

}  // namespace

void ModeTracker::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (parse_) {
      case Parse::Ground:
        if (b == 0x1B) parse_ = Parse::Escape;
        break;
      case Parse::Escape:
        parse_ = Parse::Ground;
        if (b == '[') {
          csi_.clear();
          parse_ = Parse::Csi;
        } else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_') {
          parse_ = Parse::String;
        } else if (b == '=' || b == '>') {
          keypadApplication_ = b == '=';
        } else if (b == 0x1B) {
          parse_ = Parse::Escape;
        }
        break;
      case Parse::Csi:
        if (b >= 0x40 && b <= 0x7E) {
          Dispatch(char(b));
          parse_ = Parse::Ground;
        } else if (b == 0x1B) {
          parse_ = Parse::Escape;  // cut short
        } else if (b == 0x18 || b == 0x1A) {
          parse_ = Parse::Ground;  // cancelled
        } else if (b >= 0x20) {
          csi_ += char(b);
        }
        break;
      case Parse::String:
        if (b == 0x07) parse_ = Parse::Ground;
        if (b == 0x1B) parse_ = Parse::StringEscape;
        break;
      case Parse::StringEscape: parse_ = b == '\\' ? Parse::Ground : Parse::String; break;
    }
  }
}

void ModeTracker::Dispatch(char final) {
  if (csi_.empty()) return;
  if (final == 'q' && csi_.back() == ' ') {
    const int style = Parameters(std::string_view(csi_).substr(0, csi_.size() - 1))[0];
    cursorStyle_ = style < 0 ? 0 : style;
    return;
  }
  const char leader = csi_[0];
  if (leader != '?' && leader != '<' && leader != '=' && leader != '>') return;
  const std::vector<int> values = Parameters(std::string_view(csi_).substr(1));
  const int first = values[0];
  switch (leader) {
    case '?':
      if (final == 'h' || final == 'l') {
        for (const int mode : values) {
          decModes_[mode] = final == 'h';
          for (const int alternate : AlternateScreenModes)
            if (mode == alternate) alternate_ = final == 'h';
        }
      }
      break;
    case '>':
      if (final == 'u') Kitty().Pushed.push_back(first < 0 ? 0 : first);
      break;
    case '<':
      if (final == 'u') {
        KittyFlags& kitty = Kitty();
        for (int n = first < 0 ? 1 : first; n > 0 && !kitty.Pushed.empty(); --n)
          kitty.Pushed.pop_back();
        // A pop that empties the stack resets every flag.
        if (kitty.Pushed.empty()) kitty.Base = 0;
      }
      break;
    case '=':
      if (final == 'u') {
        const int flags = first < 0 ? 0 : first;
        const int how = values.size() > 1 && values[1] > 0 ? values[1] : 1;
        int& current = Kitty().Current();
        current = how == 1 ? flags : how == 2 ? current | flags : current & ~flags;
      }
      break;
  }
}

std::string ModeTracker::Text() const {
  std::string text;
  std::map<int, bool> others = decModes_;
  for (const KnownMode& mode : KnownModes) {
    const auto seen = decModes_.find(mode.Number);
    const bool on = seen == decModes_.end() ? mode.Default : seen->second;
    text += "mode " + std::to_string(mode.Number) + " (" + mode.Name + "): " + OnOff(on) + "\n";
    others.erase(mode.Number);
  }
  for (const auto& [number, on] : others)
    text += "mode " + std::to_string(number) + " (not known here): " + OnOff(on) + "\n";
  text += std::string("keypad in application mode: ") + OnOff(keypadApplication_) + "\n";
  text += std::string("cursor style (DECSCUSR): ") +
          (cursorStyle_ >= 0 && cursorStyle_ <= 6 ? CursorStyles[cursorStyle_] : "not known here") +
          "\n";
  const char* screens[] = {"main", "alternate"};
  for (int i = 0; i < 2; ++i)
    text += std::string("kitty keyboard flags, ") + screens[i] +
            " screen: " + std::to_string(kitty_[i].Current()) + ", " +
            std::to_string(kitty_[i].Pushed.size()) + " pushed\n";
  return text;
}
