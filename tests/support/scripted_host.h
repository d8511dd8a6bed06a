// The scripted host of the in-process tests: keys come from a list, presented frames are
// kept, and the end of the run is reported to the test instead of ending the process.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/key_codes.h"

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
  // When set, each presented frame goes here instead of into Presented (long runs).
  std::function<void(const Frame&)> OnPresent;
  int Bells = 0;
  void (*BeforeEachKey)() = nullptr;  // called each time the program waits for a key
};

extern ScriptedHostState Scripted;

// Called before each wait for a key, whatever the script: the program's work in the
// background (the draft's writer) is finished there, as on a disk that is never slow, so
// that what a test sees after its keys does not depend on a thread's timing.
extern void (*SettleBeforeEachWait)();

// Empties the script and forgets what was presented.
void ResetScriptedHost();

// Keys for the script. Plain codes are character keys; extended keys are written Ext(scan).
HostKey Ext(std::uint8_t scan);
void AddKeys(std::initializer_list<HostKey> keys);
void AddText(std::string_view text);

// A pause in the typing, longer than any wait of the program for the next key: a wait with a
// timeout ends there without a key; one without a timeout goes on to the next key.
inline constexpr HostKey Pause{};

// Mouse events: a click of a button over a page cell (as the console makes it of a press and
// a release there), or any report.
HostKey Click(int column, int row, MouseButton button = MouseButton::Left);
HostKey Mouse(MouseAction action, int column, int row, MouseButton button = MouseButton::Left);

// Common extended keys.
inline constexpr HostKey KeyUp{0, ScanCode::Up}, KeyDown{0, ScanCode::Down},
    KeyLeft{0, ScanCode::Left}, KeyRight{0, ScanCode::Right}, KeyHome{0, ScanCode::Home},
    KeyEnd{0, ScanCode::End}, KeyPgUp{0, ScanCode::PgUp}, KeyPgDn{0, ScanCode::PgDn},
    KeyIns{0, ScanCode::Insert}, KeyDel{0, ScanCode::Delete}, KeyF10{0, ScanCode::F10};
// The extended keys of a PC keyboard without a modifier: the arrows, Home, End, PgUp, PgDn,
// Insert, Delete and F1 to F10.
inline const std::vector<HostKey> PlainExtendedKeys = {KeyLeft,
                                                       KeyRight,
                                                       KeyUp,
                                                       KeyDown,
                                                       KeyHome,
                                                       KeyEnd,
                                                       KeyPgUp,
                                                       KeyPgDn,
                                                       KeyIns,
                                                       KeyDel,
                                                       HostKey{0, ScanCode::F1},
                                                       HostKey{0, ScanCode::F2},
                                                       HostKey{0, ScanCode::F3},
                                                       HostKey{0, ScanCode::F4},
                                                       HostKey{0, ScanCode::F5},
                                                       HostKey{0, ScanCode::F6},
                                                       HostKey{0, ScanCode::F7},
                                                       HostKey{0, ScanCode::F8},
                                                       HostKey{0, ScanCode::F9},
                                                       KeyF10};
inline constexpr HostKey KeyEnter{KeyCode::Enter, 0}, KeyEsc{KeyCode::Escape, 0},
    KeyTab{KeyCode::Tab, 0}, KeyBackspace{KeyCode::Backspace, 0},
    KeyLineFeed{KeyCode::CtrlEnter, 0};
