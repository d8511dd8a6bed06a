#include "vterm/vterm_screen.h"

#include <vterm.h>

#include <algorithm>
#include <cstdio>

struct VtScreenCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto& self = *static_cast<VtScreen*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE: self.cursorVisible_ = value->boolean; break;
      case VTERM_PROP_CURSORBLINK: self.cursorBlink_ = value->boolean; break;
      case VTERM_PROP_CURSORSHAPE: self.cursorShape_ = value->number; break;
      case VTERM_PROP_ALTSCREEN: self.altScreen_ = value->boolean; break;
      case VTERM_PROP_MOUSE: self.mouseMode_ = value->number; break;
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
    auto& self = *static_cast<VtScreen*>(user);
    (self.probing_ ? self.probe_ : self.output_).append(bytes, length);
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

std::string ColorText(VTermColor color) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return "default";
  if (VTERM_COLOR_IS_INDEXED(&color)) return "index " + std::to_string(color.indexed.idx);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.rgb.red, color.rgb.green, color.rgb.blue);
  return text;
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
  modes_.Feed(bytes);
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

void VtScreen::MouseAt(int column, int row) {
  vterm_mouse_move(vt_, row - 1, column - 1, VTERM_MOD_NONE);
}

void VtScreen::MouseButton(int button, bool pressed) {
  vterm_mouse_button(vt_, button, pressed, VTERM_MOD_NONE);
}

std::string VtScreen::TakeOutput() {
  std::string taken;
  taken.swap(output_);
  return taken;
}

std::string VtScreen::StateText() const {
  constexpr const char* Shapes[] = {"?", "block", "underline", "bar"};
  constexpr const char* Mouse[] = {"none", "clicks", "drags", "every move"};
  std::string text = std::string("alternate screen: ") + (altScreen_ ? "on" : "off") + "\n";
  text += std::string("cursor: ") + (cursorVisible_ ? "visible" : "hidden") + ", " +
          (cursorShape_ >= 1 && cursorShape_ <= 3 ? Shapes[cursorShape_] : Shapes[0]) + ", " +
          (cursorBlink_ ? "blinking" : "steady") + "\n";
  // CSI ? 0 c is the Linux console's own cursor again.
  text += "Linux console cursor form: " + std::to_string(std::max(linuxCursorForm_, 0)) + "\n";
  text += std::string("mouse reporting: ") +
          (mouseMode_ >= 0 && mouseMode_ <= 3 ? Mouse[mouseMode_] : "?") + "\n";
  // libvterm keeps bracketed paste to itself: ask it what the start of a paste sends.
  probing_ = true;
  probe_.clear();
  vterm_keyboard_start_paste(vt_);
  vterm_keyboard_end_paste(vt_);
  probing_ = false;
  text += std::string("bracketed paste: ") +
          (probe_.find("200~") != std::string::npos ? "on" : "off") + "\n";

  struct PenAttr {
    VTermAttr Attr;
    const char* Name;
  };
  constexpr PenAttr Numbers[] = {
      {VTERM_ATTR_BOLD, "bold"},       {VTERM_ATTR_UNDERLINE, "underline"},
      {VTERM_ATTR_ITALIC, "italic"},   {VTERM_ATTR_BLINK, "blink"},
      {VTERM_ATTR_REVERSE, "reverse"}, {VTERM_ATTR_STRIKE, "strike"},
      {VTERM_ATTR_FONT, "font"},
  };
  text += "pen:";
  for (const PenAttr& attr : Numbers) {
    VTermValue value{};
    vterm_state_get_penattr(state_, attr.Attr, &value);
    const int number = attr.Attr == VTERM_ATTR_UNDERLINE || attr.Attr == VTERM_ATTR_FONT
                           ? value.number
                           : int(value.boolean);
    text += std::string(" ") + attr.Name + " " + std::to_string(number);
  }
  for (const VTermAttr attr : {VTERM_ATTR_FOREGROUND, VTERM_ATTR_BACKGROUND}) {
    VTermValue value{};
    vterm_state_get_penattr(state_, attr, &value);
    text += std::string(attr == VTERM_ATTR_FOREGROUND ? ", foreground " : ", background ") +
            ColorText(value.color);
  }
  return text + "\n" + modes_.Text();
}
