// The scripted host of the in-process tests: keys come from a list, presented frames are
// kept, and the end of the run is reported to the test instead of ending the process.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/host.h"

// Thrown by HostEndRun: the run ended with this exit code (and note).
struct RunEnded {
  int ExitCode;
  std::string Note;
  Frame FinalFrame;
};

// Thrown by HostReadKeys when the script has no keys left: the test then looks at the state.
struct KeysExhausted {};

struct ScriptedHostState {
  std::deque<HostKey> Keys;
  std::vector<Frame> Presented;
  int Bells = 0;
};

extern ScriptedHostState Scripted;

// Empties the script and forgets what was presented.
void ResetScriptedHost();

// Keys for the script. Plain codes are character keys; extended keys are written Ext(scan).
HostKey Ext(std::uint8_t scan);
void AddKeys(std::initializer_list<HostKey> keys);
void AddText(std::string_view text);

// Common extended keys.
inline constexpr HostKey KeyUp{0, 72}, KeyDown{0, 80}, KeyLeft{0, 75}, KeyRight{0, 77},
    KeyHome{0, 71}, KeyEnd{0, 79}, KeyPgUp{0, 73}, KeyPgDn{0, 81}, KeyIns{0, 82}, KeyDel{0, 83},
    KeyF10{0, 68};
inline constexpr HostKey KeyEnter{13, 0}, KeyEsc{27, 0}, KeyTab{9, 0}, KeyBackspace{8, 0},
    KeyLineFeed{10, 0};
