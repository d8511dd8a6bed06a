// What the console needs of the outside world. Two implementations exist, chosen at link
// time: the terminal host of the program (terminal_host.cpp) and the scripted host of the
// in-process tests (tests/support/scripted_host.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "host/frame.h"

// What a mouse report says: a button pressed, released or moved while held, or the wheel
// turned one step. None marks an input that is a key. Click is no report: the console makes
// it of a press and a release on the same cell.
enum class MouseAction : std::uint8_t { None, Press, Release, Drag, WheelUp, WheelDown, Click };
enum class MouseButton : std::uint8_t { Left, Middle, Right, Unknown };

// Modifier bits a mouse report may carry.
inline constexpr std::uint8_t MouseShift = 1, MouseAlt = 2, MouseCtrl = 4;

// One mouse report over a cell of the terminal. The page stands at the terminal's top left,
// so column and row are also the page's (1-based), beyond it for a larger terminal.
struct MouseEvent {
  MouseAction Action = MouseAction::None;
  MouseButton Button = MouseButton::Unknown;  // of a press, release or drag
  std::uint8_t Mods = 0;
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// One input as the host reads it: a key as the PC keyboard reports it (a character code, or
// 0 and a scan code for an extended key), or, when Mouse.Action is not None, a mouse event.
struct HostKey {
  std::uint8_t Char = 0;
  std::uint8_t Scan = 0;
  MouseEvent Mouse{};
  constexpr bool IsMouse() const { return Mouse.Action != MouseAction::None; }
  friend bool operator==(const HostKey&, const HostKey&) = default;
};

// Shows the frame. Called when the program is about to wait for a key and none is pending.
void HostPresent(const Frame& frame);

// Waits until at least one key (or mouse event) has arrived and appends every one that has
// to queue. With timeoutMs 0 or more, gives up after that long without one and returns false.
bool HostReadKeys(std::deque<HostKey>& queue, int timeoutMs = -1);

// Sounds the bell.
void HostBell();

// Ends the process with exitCode, after putting the terminal back and leaving the final
// frame readable. A non-empty note is printed as one more line on standard error.
[[noreturn]] void HostEndRun(int exitCode, const Frame& finalFrame, std::string_view note);
