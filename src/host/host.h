// What the console needs of the outside world. Two implementations exist, chosen at link
// time: the terminal host of the program (terminal_host.cpp) and the scripted host of the
// in-process tests (tests/support/scripted_host.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "host/frame.h"

// One key as the PC keyboard reports it: a character code, or 0 and a scan code for an
// extended key.
struct HostKey {
  std::uint8_t Char = 0;
  std::uint8_t Scan = 0;
  friend bool operator==(const HostKey&, const HostKey&) = default;
};

// Shows the frame. Called when the program is about to wait for a key and none is pending.
void HostPresent(const Frame& frame);

// Waits until at least one key is typed and appends every key that has arrived to queue.
void HostReadKeys(std::deque<HostKey>& queue);

// Sounds the bell.
void HostBell();

// Ends the process with exitCode, after putting the terminal back and leaving the final
// frame readable. A non-empty note is printed as one more line on standard error.
[[noreturn]] void HostEndRun(int exitCode, const Frame& finalFrame, std::string_view note);
