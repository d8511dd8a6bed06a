#include "support/scripted_host.h"

ScriptedHostState Scripted;

void ResetScriptedHost() {
  Scripted = ScriptedHostState{};
}

HostKey Ext(std::uint8_t scan) {
  return HostKey{0, scan};
}

void AddKeys(std::initializer_list<HostKey> keys) {
  for (const HostKey& key : keys) Scripted.Keys.push_back(key);
}

void AddText(std::string_view text) {
  for (char ch : text) Scripted.Keys.push_back(HostKey{static_cast<std::uint8_t>(ch), 0});
}

void (*SettleBeforeEachWait)() = nullptr;

void HostPresent(const Frame& frame) {
  if (Scripted.OnPresent) {
    Scripted.OnPresent(frame);
    return;
  }
  Scripted.Presented.push_back(frame);
}

bool HostReadKeys(std::deque<HostKey>& queue, int timeoutMs) {
  if (SettleBeforeEachWait) SettleBeforeEachWait();
  if (Scripted.BeforeEachKey) Scripted.BeforeEachKey();
  // A pause outlasts any timeout; a wait without one goes on to the next key.
  while (!Scripted.Keys.empty() && Scripted.Keys.front() == Pause) {
    Scripted.Keys.pop_front();
    if (timeoutMs >= 0) return false;
  }
  if (Scripted.Keys.empty()) throw KeysExhausted{};
  // One key at a time, so that each wait is seen as a presented frame.
  queue.push_back(Scripted.Keys.front());
  Scripted.Keys.pop_front();
  return true;
}

HostKey Click(int column, int row, MouseButton button) {
  return Mouse(MouseAction::Click, column, row, button);
}

HostKey Mouse(MouseAction action, int column, int row, MouseButton button) {
  HostKey key;
  key.Mouse = {action, button, 0, std::uint16_t(column), std::uint16_t(row)};
  return key;
}

void HostBell() {
  ++Scripted.Bells;
}

void HostEndRun(int exitCode, const Frame& finalFrame, std::string_view note) {
  throw RunEnded{exitCode, std::string(note), finalFrame};
}
