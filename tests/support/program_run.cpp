#include "support/program_run.h"

#include "app/run.h"
#include "support/page_view.h"

RunOutcome RunProgramWith(const std::vector<HostKey>& keys) {
  ResetProgramState();
  return RunProgramOn(keys);
}

RunOutcome RunProgramOn(const std::vector<HostKey>& keys) {
  for (const HostKey& key : keys) Scripted.Keys.push_back(key);
  RunOutcome outcome;
  try {
    RunProgram();
  } catch (const KeysExhausted&) {
  } catch (const RunEnded& end) {
    outcome.Ended = true;
    outcome.ExitCode = end.ExitCode;
    outcome.Note = end.Note;
    outcome.FinalFrame = end.FinalFrame;
  }
  return outcome;
}

std::vector<HostKey> Keys(std::initializer_list<std::vector<HostKey>> parts) {
  std::vector<HostKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

std::vector<HostKey> Typed(std::string_view text) {
  std::vector<HostKey> keys;
  for (char ch : text) keys.push_back(HostKey{static_cast<std::uint8_t>(ch), 0});
  return keys;
}

std::vector<HostKey> NodelistAnswersTyped() {
  return Keys({{KeyEnter},
               Typed("the coder\r"),
               {KeyDown, KeyEnter},
               Typed("jane doe\r"),
               {KeyDown, KeyEnter},
               Typed("code cave\r"),
               {KeyDown, KeyEnter},
               Typed("austin, tx\r"),
               {KeyDown, KeyDown, KeyDown, KeyEnter},
               Typed("015125550100\r")});
}
