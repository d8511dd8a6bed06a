// A terminal emulated by libvterm, for tests: feed it the bytes a program writes, then read
// back the characters, colours, attributes and cursor it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vterm/mode_tracker.h"

struct VTerm;
struct VTermScreen;
struct VTermState;

struct VtColor {
  std::uint8_t R = 0, G = 0, B = 0;
  bool Default = false;  // the terminal's default foreground or background
  friend bool operator==(const VtColor&, const VtColor&) = default;
};

std::string ToString(const VtColor& color);  // "#RRGGBB" or "default"

// Everything about one cell, read at once.
struct VtCell {
  char32_t Char = U' ';
  VtColor Foreground, Background;
  int ForegroundIndex = -1, BackgroundIndex = -1;
  bool Blink = false, Reverse = false, Bold = false;
};

class VtScreen {
 public:
  // A screen of that size in UTF-8 mode, with the alternate screen available unless
  // altScreen is false (as on the Linux console, or GNU screen by default).
  explicit VtScreen(int rows = 25, int columns = 80, bool altScreen = true);
  ~VtScreen();
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // Cells are addressed 1-based, column first. An empty cell reads as a blank.
  char32_t Char(int column, int row) const;
  // The cells first to last of row as UTF-8, not trimmed.
  std::string Text(int row, int first, int last) const;
  // The whole row as UTF-8 with trailing blanks trimmed.
  std::string RowText(int row) const;

  VtCell Cell(int column, int row) const;

  // Colours as RGB the way libvterm resolves them; Default is set for the default colours.
  VtColor Foreground(int column, int row) const;
  VtColor Background(int column, int row) const;
  // The palette index set by SGR (0-255), or -1 for an RGB or default colour.
  int ForegroundIndex(int column, int row) const;
  int BackgroundIndex(int column, int row) const;
  bool Blink(int column, int row) const;
  bool Reverse(int column, int row) const;
  bool Bold(int column, int row) const;

  int CursorColumn() const;  // 1-based
  int CursorRow() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool CursorBlink() const { return cursorBlink_; }
  int CursorShape() const { return cursorShape_; }  // a VTERM_PROP_CURSORSHAPE_* value
  // The n of the last Linux console cursor form CSI ? n c, or -1 when none was seen.
  int LinuxCursorForm() const { return linuxCursorForm_; }
  bool AltScreen() const { return altScreen_; }
  int Bells() const { return bells_; }
  // The mouse reporting the program asked for: a VTERM_PROP_MOUSE_* value, 0 for none.
  int MouseMode() const { return mouseMode_; }

  // The mouse as a user works it over a cell (1-based): moved there, then a button pressed or
  // released (1 left, 2 middle, 3 right, 4 and 5 the wheel up and down). What the terminal
  // reports of it, after the modes the program set, comes out of TakeOutput.
  void MouseAt(int column, int row);
  void MouseButton(int button, bool pressed);

  // The bytes the terminal sent back (answers to queries) since the last call.
  std::string TakeOutput();

  // Everything about the terminal that a program changes and must put back, one line each:
  // what libvterm reports (the alternate screen, the cursor's visibility, shape and blink,
  // mouse reporting, bracketed paste, the pen) and what the bytes fed to it set of the modes
  // libvterm does not report (ModeTracker). Equal texts: the same state.
  std::string StateText() const;

 private:
  friend struct VtScreenCallbacks;  // libvterm's callbacks, in the .cpp

  // While StateText asks libvterm what a key would send, its answer goes here.
  mutable bool probing_ = false;
  mutable std::string probe_;
  ModeTracker modes_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  int rows_ = 0, columns_ = 0;
  bool cursorVisible_ = true;
  bool cursorBlink_ = true;
  int cursorShape_ = 1;
  int linuxCursorForm_ = -1;
  bool altScreen_ = false;
  int bells_ = 0;
  int mouseMode_ = 0;
  std::string output_;
};
