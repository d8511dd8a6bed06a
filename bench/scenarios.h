// The key sequences the benchmarks measure, each a named scenario of the program's own use,
// with the keys both as the program's key codes (for the scripted host) and as the bytes a
// terminal sends (for the real binary on a pseudo-terminal).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

// Keys are written as text: plain characters are typed, <Name> or <Name*N> is a named key
// (N times): <Space>, <Enter>, <Esc>, <Up>, <Down>, <PgUp>, <PgDn>, <Home>, <End>, <Left>,
// <Right>, <Tab>, <Backspace>, <F10>; {keys*N} is keys N times.
struct Scenario {
  std::string_view Name;
  std::string_view Setup;  // keys that lead to where the scenario starts; not counted
  std::string_view Keys;   // the keys whose bytes are counted
  bool Typing = false;     // its plain characters are typed into a field
};

// Run one after another from the program's start; each starts where the one before ended
// (the bar on the form's first row after the save prompt, on the dialog's row after each
// dialog). A new scenario is one more line.
inline constexpr Scenario Scenarios[] = {
    {"introduction", "", "<Space*3>"},
    {"bar through all 14 rows", "", "<Down*14>"},
    {"typing a handle", "", "<Enter>Sysop Joe<Enter>", true},
    {"save prompt and back", "", "<Esc>C"},
    {"system type list to its end and back", "<Down*8><Enter>", "<Down*45><Up*45><Enter>"},
    {"ticking every capability", "<Down*4><Enter>", "{<Space><Down>*20}<Esc>"},
    {"the nets editor", "<Up*2><Enter>",
     "<Enter>FidoNet<Enter>1:382/1042<Enter><Down><Enter>ZudNet<Enter>99:1/1<Enter><Esc>"},
    {"a 24-line reasons text with wraps", "<Down><Enter>",
     "{I write compilers for fun and would like to share them with the net. *24}<F10>"},
};

// A whole saving run, from the start to the written file.
inline constexpr std::string_view SavingRun = "<Space*3><Esc>YYR";

struct BenchKey {
  HostKey Key;
  std::string Bytes;   // as a terminal sends it (Escape as the lone byte)
  bool Typed = false;  // a character typed into a field
  int Scenario = -1;   // the index of its scenario, or -1 for a setup key
};

// The keys of text, for scenario (or -1); typing: its plain characters go into a field.
std::vector<BenchKey> ParseKeys(std::string_view text, int scenario, bool typing = false);

// Every scenario's setup and keys, in order.
std::vector<BenchKey> AllScenarioKeys();

// The frames the program presents on keys through the scripted host: the first one before
// any key, then one after each key (as many as there are keys, unless the run ends).
std::vector<Frame> CapturePages(const std::vector<BenchKey>& keys);
