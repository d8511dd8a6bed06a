#include "host/render/render_pen.h"

#include <array>
#include <cstdint>

namespace zud::host {

namespace {

// PC colour numbers in the ANSI order: PC 1 is blue (ANSI 4), PC 4 red (ANSI 1), ...
constexpr std::array<int, 8> AnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
  int R, G, B;
};

// The VGA palette.
constexpr std::array<Rgb, 16> Palette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// SGR parameters, separated by ';' as they are added. At most "0;5;7;38;2;r;g;b;48;2;r;g;b".
struct Params {
  char Text[48];
  int Size = 0;

  void Add(int n) {
    if (Size > 0) Text[Size++] = ';';
    if (n >= 100) Text[Size++] = char('0' + n / 100);
    if (n >= 10) Text[Size++] = char('0' + n / 10 % 10);
    Text[Size++] = char('0' + n % 10);
  }

  void AddColor(int color, bool background, ColorMode mode) {
    if (color < 0) {
      Add(background ? 49 : 39);
    } else if (mode == ColorMode::TrueColor) {
      Add(background ? 48 : 38);
      Add(2);
      Add(Palette[color].R);
      Add(Palette[color].G);
      Add(Palette[color].B);
    } else if (background) {
      Add(40 + AnsiColor[color & 7]);
    } else {
      Add(color < 8 ? 30 + AnsiColor[color] : 90 + AnsiColor[color - 8]);
    }
  }
};

// The changes from the current pen, field by field. A blank's foreground and blink stay.
Params Changes(const Pen& from, const CellLook& look, ColorMode mode, Pen& result) {
  const Pen& want = look.Colors;
  const bool blank = look.Blank();
  Params p;
  result = from;
  if (!blank && want.Blink != from.Blink) p.Add(want.Blink ? 5 : 25);
  if (want.Reverse != from.Reverse) p.Add(want.Reverse ? 7 : 27);
  if (!blank && want.Foreground != from.Foreground) p.AddColor(want.Foreground, false, mode);
  if (want.Background != from.Background) p.AddColor(want.Background, true, mode);
  result.Background = want.Background;
  result.Reverse = want.Reverse;
  if (!blank) {
    result.Foreground = want.Foreground;
    result.Blink = want.Blink;
  }
  return p;
}

}  // namespace

bool PenFits(const PenState& pen, const CellLook& look) {
  const Pen& have = pen.Current;
  const Pen& want = look.Colors;
  if (!pen.Known || have.Background != want.Background || have.Reverse != want.Reverse)
    return false;
  return look.Blank() || (have.Foreground == want.Foreground && have.Blink == want.Blink);
}

PenSequence ChangePen(PenState& pen, const CellLook& look, ColorMode mode) {
  PenSequence out;
  if (PenFits(pen, look)) return out;
  const auto add = [&out](const char* bytes, int size) {
    for (int i = 0; i < size; ++i) out.Bytes[out.Size++] = bytes[i];
  };
  // Either change what differs, or reset and set what the look needs; a reset costs
  // "0;" more, or nothing when the look needs no more than the reset (ESC [ m).
  Pen afterReset;
  Params fromReset = Changes(Pen{}, look, mode, afterReset);
  const int resetSize = fromReset.Size == 0 ? 0 : fromReset.Size + 2;
  add("\x1b[", 2);
  if (pen.Known) {
    Pen afterChanges;
    Params changes = Changes(pen.Current, look, mode, afterChanges);
    if (changes.Size <= resetSize) {
      add(changes.Text, changes.Size);
      add("m", 1);
      pen.Current = afterChanges;
      return out;
    }
  }
  if (fromReset.Size > 0) {
    add("0;", 2);
    add(fromReset.Text, fromReset.Size);
  }
  add("m", 1);
  pen.Known = true;
  pen.Current = afterReset;
  return out;
}

}  // namespace zud::host
