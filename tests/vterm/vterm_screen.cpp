#include "vterm/vterm_screen.h"

#include <vterm.h>

#include <cstdio>

struct VtScreenCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto& self = *static_cast<VtScreen*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE: self.cursorVisible_ = value->boolean; break;
      case VTERM_PROP_CURSORBLINK: self.cursorBlink_ = value->boolean; break;
      case VTERM_PROP_CURSORSHAPE: self.cursorShape_ = value->number; break;
      case VTERM_PROP_ALTSCREEN: self.altScreen_ = value->boolean; break;
      default: break;
    }
    return 1;
  }

  static int Bell(void* user) {
    ++static_cast<VtScreen*>(user)->bells_;
    return 1;
  }

  // libvterm does not know the Linux console's cursor forms CSI ? n c; catch them here.
  static int UnrecognisedCsi(const char* leader, const long args[], int count, const char*,
                             char command, void* user) {
    if (command == 'c' && leader != nullptr && leader[0] == '?' && count >= 1) {
      long n = CSI_ARG(args[0]);
      static_cast<VtScreen*>(user)->linuxCursorForm_ = CSI_ARG_IS_MISSING(args[0]) ? 0 : int(n);
    }
    return 1;
  }

  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<VtScreen*>(user)->output_.append(bytes, length);
  }
};

namespace {

constexpr VTermScreenCallbacks ScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = VtScreenCallbacks::SetTermProp,
    .bell = VtScreenCallbacks::Bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

constexpr VTermParserCallbacks FallbackCallbacks = {
    .text = nullptr,
    .control = nullptr,
    .escape = nullptr,
    .csi = VtScreenCallbacks::UnrecognisedCsi,
    .osc = nullptr,
    .dcs = nullptr,
    .resize = nullptr,
};

VTermScreenCell CellAt(VTermScreen* screen, int column, int row) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

VtColor Resolve(VTermScreen* screen, VTermColor color) {
  bool isDefault = VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color);
  vterm_screen_convert_color_to_rgb(screen, &color);
  return VtColor{color.rgb.red, color.rgb.green, color.rgb.blue, isDefault};
}

int PaletteIndex(VTermColor color) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -1;
}

}  // namespace

std::string ToString(const VtColor& color) {
  if (color.Default) return "default";
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.R, color.G, color.B);
  return text;
}

VtScreen::VtScreen(int rows, int columns, bool altScreen) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, VtScreenCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  state_ = vterm_obtain_state(vt_);
  vterm_screen_set_callbacks(screen_, &ScreenCallbacks, this);
  vterm_screen_set_unrecognised_fallbacks(screen_, &FallbackCallbacks, this);
  vterm_screen_enable_altscreen(screen_, altScreen ? 1 : 0);
  vterm_screen_reset(screen_, 1);
}

VtScreen::~VtScreen() {
  vterm_free(vt_);
}

void VtScreen::Feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtScreen::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  vterm_screen_flush_damage(screen_);
}

VtCell VtScreen::Cell(int column, int row) const {
  const VTermScreenCell cell = CellAt(screen_, column, row);
  VtCell read;
  // Cells never written hold 0; the right half of a wide character holds -1.
  if (cell.chars[0] != 0 && cell.chars[0] != std::uint32_t(-1)) read.Char = char32_t(cell.chars[0]);
  read.Foreground = Resolve(screen_, cell.fg);
  read.Background = Resolve(screen_, cell.bg);
  read.ForegroundIndex = PaletteIndex(cell.fg);
  read.BackgroundIndex = PaletteIndex(cell.bg);
  read.Blink = cell.attrs.blink;
  read.Reverse = cell.attrs.reverse;
  read.Bold = cell.attrs.bold;
  return read;
}

char32_t VtScreen::Char(int column, int row) const {
  return Cell(column, row).Char;
}

std::string VtScreen::Text(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column) AppendUtf8(text, Char(column, row));
  return text;
}

std::string VtScreen::RowText(int row) const {
  int last = columns_;
  while (last >= 1 && Char(last, row) == U' ') --last;
  return Text(row, 1, last);
}

VtColor VtScreen::Foreground(int column, int row) const {
  return Resolve(screen_, CellAt(screen_, column, row).fg);
}

VtColor VtScreen::Background(int column, int row) const {
  return Resolve(screen_, CellAt(screen_, column, row).bg);
}

int VtScreen::ForegroundIndex(int column, int row) const {
  return PaletteIndex(CellAt(screen_, column, row).fg);
}

int VtScreen::BackgroundIndex(int column, int row) const {
  return PaletteIndex(CellAt(screen_, column, row).bg);
}

bool VtScreen::Blink(int column, int row) const {
  return CellAt(screen_, column, row).attrs.blink;
}

bool VtScreen::Reverse(int column, int row) const {
  return CellAt(screen_, column, row).attrs.reverse;
}

bool VtScreen::Bold(int column, int row) const {
  return CellAt(screen_, column, row).attrs.bold;
}

int VtScreen::CursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  return pos.col + 1;
}

int VtScreen::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  return pos.row + 1;
}

std::string VtScreen::TakeOutput() {
  std::string taken;
  taken.swap(output_);
  return taken;
}
