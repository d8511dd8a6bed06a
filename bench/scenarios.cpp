#include "scenarios.h"

#include <cstdlib>
#include <string>

#include "host/key_codes.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/working_temp_directory.h"

namespace {

struct NamedKey {
  std::string_view Name;
  HostKey Key;
  std::string_view Bytes;
};

constexpr NamedKey NamedKeys[] = {
    {"Space", {' ', 0}, " "},
    {"Enter", {KeyCode::Enter, 0}, "\r"},
    {"Esc", {KeyCode::Escape, 0}, "\x1b"},
    {"Tab", {KeyCode::Tab, 0}, "\t"},
    {"Backspace", {KeyCode::Backspace, 0}, "\x7f"},
    {"Up", {0, ScanCode::Up}, "\x1b[A"},
    {"Down", {0, ScanCode::Down}, "\x1b[B"},
    {"Right", {0, ScanCode::Right}, "\x1b[C"},
    {"Left", {0, ScanCode::Left}, "\x1b[D"},
    {"Home", {0, ScanCode::Home}, "\x1b[H"},
    {"End", {0, ScanCode::End}, "\x1b[F"},
    {"PgUp", {0, ScanCode::PgUp}, "\x1b[5~"},
    {"PgDn", {0, ScanCode::PgDn}, "\x1b[6~"},
    {"F10", {0, ScanCode::F10}, "\x1b[21~"},
};

const NamedKey* FindKey(std::string_view name) {
  for (const NamedKey& key : NamedKeys)
    if (key.Name == name) return &key;
  return nullptr;
}

// The mouse events a scenario names, with the SGR report a terminal sends for each (a click
// is a press and a release on one cell).
struct NamedMouse {
  std::string_view Name;
  MouseAction Action;
  int Button;  // the report's button code
};

constexpr NamedMouse NamedMice[] = {
    {"Click", MouseAction::Click, 0},
    {"WheelUp", MouseAction::WheelUp, 64},
    {"WheelDown", MouseAction::WheelDown, 65},
};

// <Click C,R>, <WheelUp C,R> or <WheelDown C,R>: the event over column C, row R; false
// when inner names no mouse event.
bool ParseMouse(std::string_view inner, int scenario, BenchKey& key) {
  const std::size_t space = inner.find(' ');
  const std::size_t comma = inner.find(',');
  if (space == std::string_view::npos || comma == std::string_view::npos) return false;
  const std::string_view name = inner.substr(0, space);
  for (const NamedMouse& mouse : NamedMice) {
    if (mouse.Name != name) continue;
    const int column = std::atoi(std::string(inner.substr(space + 1, comma - space - 1)).c_str());
    const int row = std::atoi(std::string(inner.substr(comma + 1)).c_str());
    key.Key = {};
    key.Key.Mouse = {mouse.Action,
                     mouse.Action == MouseAction::Click ? MouseButton::Left : MouseButton::Unknown,
                     0, std::uint16_t(column), std::uint16_t(row)};
    const std::string report = "\x1b[<" + std::to_string(mouse.Button) + ";" +
                               std::to_string(column) + ";" + std::to_string(row);
    key.Bytes = report + "M";
    if (mouse.Action == MouseAction::Click) key.Bytes += report + "m";
    key.Typed = Typing::None;
    key.Scenario = scenario;
    return true;
  }
  return false;
}

}  // namespace

std::vector<BenchKey> ParseKeys(std::string_view text, int scenario, Typing typed) {
  std::vector<BenchKey> keys;
  while (!text.empty()) {
    const char first = text.front();
    if (first != '<' && first != '{') {
      const auto ch = static_cast<std::uint8_t>(first);
      keys.push_back({{ch, 0}, std::string(1, first), typed, scenario});
      text.remove_prefix(1);
      continue;
    }
    // <Name>, <Name*N> or {keys*N}: the text up to the closing bracket, and how often.
    const std::size_t close = text.find(first == '<' ? '>' : '}');
    if (close == std::string_view::npos) std::abort();  // a scenario's keys are malformed
    std::string_view inner = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
    int times = 1;
    if (const std::size_t star = inner.rfind('*'); star != std::string_view::npos) {
      times = std::atoi(std::string(inner.substr(star + 1)).c_str());
      inner = inner.substr(0, star);
    }
    std::vector<BenchKey> once;
    if (first == '{') {
      once = ParseKeys(inner, scenario, typed);
    } else {
      BenchKey mouse;
      if (ParseMouse(inner, scenario, mouse)) {
        once.push_back(mouse);
      } else {
        const NamedKey* key = FindKey(inner);
        if (key == nullptr) std::abort();  // a scenario names a key missing from the table
        once.push_back({key->Key, std::string(key->Bytes), Typing::None, scenario});
      }
    }
    for (int i = 0; i < times; ++i) keys.insert(keys.end(), once.begin(), once.end());
  }
  return keys;
}

std::vector<BenchKey> AllScenarioKeys() {
  std::vector<BenchKey> keys;
  int index = 0;
  for (const Scenario& scenario : Scenarios) {
    for (const BenchKey& key : ParseKeys(scenario.Keys, index, scenario.Typed)) keys.push_back(key);
    ++index;
  }
  return keys;
}

std::vector<Frame> CapturePages(const std::vector<BenchKey>& keys) {
  WorkingTempDirectory directory;  // a saving run writes its file there
  std::vector<HostKey> hostKeys;
  for (const BenchKey& key : keys) hostKeys.push_back(key.Key);
  RunProgramWith(hostKeys);
  return Scripted.Presented;
}
