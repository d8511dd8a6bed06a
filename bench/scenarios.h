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
// <Right>, <Tab>, <Backspace>, <F10>; <Click C,R>, <WheelUp C,R> and <WheelDown C,R> are the
// mouse over column C, row R; {keys*N} is keys N times.

// Where a scenario's plain characters go: nowhere (they are keys), into a field, or into the
// reasons editor.
enum class Typing { None, Field, Editor };

struct Scenario {
  std::string_view Name;
  std::string_view Keys;  // every one counted, its opening and closing keys among them
  Typing Typed = Typing::None;
  // The most its bytes may be beside curses drawing the same pages: per key on average, and
  // for its largest key.
  double PerKeyGoal = 1.0;
  double LargestGoal = 1.0;
};

// Run one after another from the program's start; each starts where the one before ended.
// A new scenario is one more line. A bar move's goal is 0.65: the entry gaining the bar is
// written last, for screen readers that speak what is written, so that every move pays one
// colour change more than the cheaper of the two orders would.
inline constexpr Scenario Scenarios[] = {
    {"introduction", "<Space*3>"},
    {"bar through all 14 rows", "<Down*14>", Typing::None, 0.65},
    {"typing a handle", "<Enter>Sysop Joe<Enter>", Typing::Field},
    {"save prompt and back", "<Esc>C"},
    {"bar down to the mailer row", "<Down*7>", Typing::None, 0.65},
    {"opening and leaving each dialog and the editor",
     "<Enter><Enter><Down><Enter><Enter><Down><Enter><Enter>"
     "{<Down><Enter><Esc>*4}"},
    {"bar back up to the mailer row", "<Up*6>", Typing::None, 0.65},
    {"mailer type picker, through and chosen", "<Enter><Down*4><Up><Enter>"},
    {"system type list to its end and back", "<Down><Enter><Down*45><Up*45><Enter>"},
    {"baud rate picker, through and chosen", "<Down><Enter><Down*9><Up*5><Enter>"},
    {"the nets editor",
     "<Down><Enter><Enter>FidoNet<Enter>1:382/1042<Enter><Down><Enter>ZudNet"
     "<Enter>99:1/1<Enter><Esc>",
     Typing::Field},
    {"reasons editor, opening", "<Down><Enter>"},
    {"a paragraph of 24 lines typed in the editor, with word wraps",
     "{I write compilers for fun and would like to share them with the net. *24}", Typing::Editor,
     1.0, 0.5},
    {"reasons editor, leaving with F10", "<F10>"},
    {"modem checklist through all rows and back", "<Down><Enter><Down*19><Up*19><Esc>"},
    {"ticking every capability", "<Enter>{<Space><Down>*20}<Esc>"},
    {"password sub-form, a password typed", "<Down><Enter><Enter>SECRET<Enter><Down><Esc>",
     Typing::Field},
    {"the bar clicked to rows and wheeled",
     "<Click 20,8><Click 40,12>{<WheelUp 40,12>*3}"
     "{<WheelDown 40,12>*3}",
     Typing::None, 0.65},
    {"a row opened by a second click, a rate chosen by two",
     "<Click 20,15><Click 20,15><Click 16,14><Click 16,14>"},
    {"the system type list wheeled to its end and back, clicked",
     "<Click 20,14><Click 20,14>{<WheelDown 10,10>*45}{<WheelUp 10,10>*45}<Click 10,5>"},
};

// A whole saving run of a filled application, from the start to the written file: every row
// typed or chosen, then saved.
inline constexpr std::string_view SavingRun =
    "<Space*3>"
    "<Enter>Sysop Joe<Enter><Down><Enter>joe q. sysop<Enter><Down>"
    "<Enter>the code cave<Enter><Down><Enter>austin, tx<Enter><Down>"
    "<Enter>123169<Enter><Down><Enter>015125551234<Enter><Down><Enter>015125554321<Enter><Down>"
    "<Enter><Down*2><Enter><Down>"
    "<Enter><Down*13><Enter><Down>"
    "<Enter><Down*5><Enter><Down>"
    "<Enter><Enter>FidoNet<Enter>1:382/1042<Enter><Esc><Down>"
    "<Enter>I write compilers for fun and would like to share them with the net.<F10><Down>"
    "<Enter><Down*3><Space><Down><Space><Esc><Down>"
    "<Enter><Enter>SECRET<Enter><Esc>"
    "<Esc>YYR";

struct BenchKey {
  HostKey Key;
  std::string Bytes;            // as a terminal sends it (Escape as the lone byte)
  Typing Typed = Typing::None;  // where it went, for a plain character
  int Scenario = -1;            // the index of its scenario, or -1 outside the scenarios
};

// The keys of text, for scenario (or -1), its plain characters typed as typed says.
std::vector<BenchKey> ParseKeys(std::string_view text, int scenario, Typing typed = Typing::None);

// Every scenario's keys, in order.
std::vector<BenchKey> AllScenarioKeys();

// The frames the program presents on keys through the scripted host: the first one before
// any key, then one after each key (as many as there are keys, unless the run ends).
std::vector<Frame> CapturePages(const std::vector<BenchKey>& keys);
