// Runs the whole program in-process against the scripted keys.
#pragma once

#include <string>
#include <vector>

#include "host/frame.h"
#include "support/scripted_host.h"

struct RunOutcome {
  bool Ended = false;  // false: the keys ran out while the program waited for more
  int ExitCode = -1;
  std::string Note;
  Frame FinalFrame{};
};

// From a new process's state, runs the program on keys until it ends or runs out of keys.
RunOutcome RunProgramWith(const std::vector<HostKey>& keys);
// The same from the state as it stands, for a test that has prepared files or arguments
// after ResetProgramState.
RunOutcome RunProgramOn(const std::vector<HostKey>& keys);

// The keys that pass the three waits of the introduction.
inline const std::vector<HostKey> PastIntroduction = {{' ', 0}, {' ', 0}, {' ', 0}};

// S in the box that the save shows when the nodelist line breaks a rule (a field it needs
// empty, a half-typed system phone, a line too long): the file is written as it is. Every
// saving run of a record that breaks one, the empty record included, presses it.
inline const HostKey SaveAsItIs = {'S', 0};

// From the form's first row, every answer that the nodelist line needs typed (handle, real
// name, system name, place and system phone), so that a save shows no box; the bar is left
// on row 7.
std::vector<HostKey> NodelistAnswersTyped();

std::vector<HostKey> Keys(std::initializer_list<std::vector<HostKey>> parts);
std::vector<HostKey> Typed(std::string_view text);
