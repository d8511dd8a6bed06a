#include "host/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace zud::host;

using namespace std::string_literals;

namespace {

HostKey Scan(std::uint8_t scan) {
  return {0, scan};
}
HostKey Ch(std::uint8_t code) {
  return {code, 0};
}

HostKey MouseAt(MouseAction action, MouseButton button, int column, int row,
                std::uint8_t mods = 0) {
  HostKey key;
  key.Mouse = {action, button, mods, std::uint16_t(column), std::uint16_t(row)};
  return key;
}

// Keys as text: extended keys as 0,scan; printable ASCII quoted; other codes as numbers;
// mouse events as what, button, modifiers and cell.
std::string Describe(const std::vector<HostKey>& keys) {
  std::string text;
  for (const HostKey& k : keys) {
    if (!text.empty()) text += ' ';
    char item[48];
    if (k.IsMouse()) {
      constexpr const char* actions[] = {"none", "press", "release", "drag", "up", "down"};
      constexpr const char* buttons[] = {"left", "middle", "right", "?"};
      std::snprintf(item, sizeof item, "%s/%s/%d@%d,%d", actions[int(k.Mouse.Action)],
                    buttons[int(k.Mouse.Button)], k.Mouse.Mods, k.Mouse.Column, k.Mouse.Row);
    } else if (k.Char == 0) {
      std::snprintf(item, sizeof item, "0,%d", k.Scan);
    } else if (k.Char > 32 && k.Char < 127 && k.Scan == 0) {
      std::snprintf(item, sizeof item, "'%c'", k.Char);
    } else {
      std::snprintf(item, sizeof item, k.Scan ? "%d/%d" : "%d", k.Char, k.Scan);
    }
    text += item;
  }
  return text;
}

// Bytes as a C string would spell them.
std::string Escaped(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    const auto b = std::uint8_t(c);
    if (b == 0x1B) {
      text += "\\e";
    } else if (b >= 32 && b < 127 && b != '\\') {
      text += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      text += hex;
    }
  }
  if (text.size() > 80) text = text.substr(0, 80) + "...";
  return text;
}

constexpr std::uint64_t Start = 1000;

// Decodes reads all arriving at one moment, then lets the Escape delay pass.
std::vector<HostKey> Decode(const std::vector<std::string_view>& reads,
                            DecoderOptions options = {}) {
  KeyDecoder decoder;
  decoder.Options = options;
  std::vector<HostKey> keys;
  for (std::string_view read : reads) DecodeKeys(decoder, read, Start, keys);
  ExpireEscape(decoder, Start + options.EscapeDelayMs, keys);
  return keys;
}

struct Case {
  std::string Bytes;
  std::vector<HostKey> Keys;
};

// What terminals send, and the keys that must come of it. Sequences that are dropped are
// followed by an x, which must come through alone: nothing of them leaks out as typing.
const std::vector<Case> TerminalCases = {
    // Characters and control bytes.
    {"a", {Ch('a')}},
    {"Zz ~", {Ch('Z'), Ch('z'), Ch(' '), Ch('~')}},
    {"\r\n\t", {Ch(13), Ch(10), Ch(9)}},
    {"\x7f\x08", {Ch(8), Ch(8)}},
    {"\x03\x11\x13\x1a\x1c\x1f", {Ch(3), Ch(17), Ch(19), Ch(26), Ch(28), Ch(31)}},
    {"\0x"s, {Ch('x')}},

    // UTF-8: code page 437 codes; characters it lacks and broken bytes are dropped, and
    // the bytes after a broken character still count.
    {"\xc3\xa9\xc3\x84\xc2\xa3", {Ch(0x82), Ch(0x8E), Ch(0x9C)}},
    {"\xe2\x95\x94\xe2\x96\x91\xe2\x8c\x82", {Ch(0xC9), Ch(0xB0), Ch(0x7F)}},
    {"\xe2\x82\xac\xf0\x9f\x98\x80x", {Ch('x')}},
    // The glyphs of codes 1 to 31 are no keys: ☺ ♥ • ◘ ♪ ← → § would be Ctrl+A, Ctrl+C,
    // Ctrl+G, Backspace, Enter, Escape, Ctrl+Z (suspend) and Ctrl+U.
    {"\xe2\x98\xba\xe2\x99\xa5\xe2\x80\xa2\xe2\x97\x98"
     "\xe2\x99\xaa\xe2\x86\x90\xe2\x86\x92\xc2\xa7"
     "x",
     {Ch('x')}},
    // Letters that code page 437 lacks: the nearest letters it has. Łódź, Dvořák, ø đ ő Œ.
    {"\xc5\x81\xc3\xb3"
     "d\xc5\xba",
     {Ch('L'), Ch(0xA2), Ch('d'), Ch('z')}},
    {"Dvo\xc5\x99\xc3\xa1k", {Ch('D'), Ch('v'), Ch('o'), Ch('r'), Ch(0xA0), Ch('k')}},
    {"\xc3\xb8\xc4\x91\xc5\x91\xc5\x92", {Ch('o'), Ch('d'), Ch(0x94), Ch('O'), Ch('E')}},
    {"\xc3(\xe2\x82x\x80y\xfe\xffz", {Ch('('), Ch('x'), Ch('y'), Ch('z')}},
    {"\xc1\x81\xe0\x81\x81\xf0\x80\x81\x81\xed\xa0\x80\xf4\x90\x80\x80x", {Ch('x')}},
    {"\xc2\x9bx", {Ch('x')}},
    {"\xc3\033[A", {Scan(72)}},

    // Arrows: CSI and SS3 (normal and application cursor keys).
    {"\033[A\033[B\033[C\033[D", {Scan(72), Scan(80), Scan(77), Scan(75)}},
    {"\033OA\033OB\033OC\033OD", {Scan(72), Scan(80), Scan(77), Scan(75)}},
    // Home and End: xterm and VTE (CSI H, SS3 H), Linux console, tmux and screen (1~ 4~),
    // rxvt (7~ 8~).
    {"\033[H\033OH\033[1~\033[7~", {Scan(71), Scan(71), Scan(71), Scan(71)}},
    {"\033[F\033OF\033[4~\033[8~", {Scan(79), Scan(79), Scan(79), Scan(79)}},
    {"\033[2~\033[3~\033[5~\033[6~", {Scan(82), Scan(83), Scan(73), Scan(81)}},
    // F1-F10: xterm and VTE, rxvt, the Linux console.
    {"\033OP\033OQ\033OR\033OS", {Scan(59), Scan(60), Scan(61), Scan(62)}},
    {"\033[11~\033[12~\033[13~\033[14~\033[15~",
     {Scan(59), Scan(60), Scan(61), Scan(62), Scan(63)}},
    {"\033[17~\033[18~\033[19~\033[20~\033[21~",
     {Scan(64), Scan(65), Scan(66), Scan(67), Scan(68)}},
    {"\033[[A\033[[B\033[[C\033[[D\033[[E", {Scan(59), Scan(60), Scan(61), Scan(62), Scan(63)}},
    {"\033[[Zx", {Ch('x')}},
    // The application keypad.
    {"\033OM\033Op\033Oy\033Ok", {Ch(13), Ch('0'), Ch('9'), Ch('+')}},
    {"\033[Z", {Scan(15)}},

    // Modifiers, CSI 1;m X and CSI n;m ~: the PC codes where it has them, Shift alone the
    // plain key, the rest dropped whole.
    {"\033[1;5D\033[1;5C\033[1;5H\033[1;5F", {Scan(115), Scan(116), Scan(119), Scan(117)}},
    {"\033[5;5~\033[6;5~\033[1;5~\033[4;5~", {Scan(132), Scan(118), Scan(119), Scan(117)}},
    {"\033[1;2A\033[1;2D\033[1;2H\033[6;2~\033[2;2~",
     {Scan(72), Scan(75), Scan(71), Scan(81), Scan(82)}},
    {"\033[1;6D\033[1;5:1C", {Scan(115), Scan(116)}},  // Ctrl+Shift; a kitty event field
    {"\033[1;2P\033[1;5Q\033[15;3~\033[21;2~", {Scan(84), Scan(95), Scan(108), Scan(93)}},
    {"\033O5D\033O1;5C\033O2P", {Scan(115), Scan(116), Scan(84)}},
    {"\033[1;3A\033[1;5A\033[1;5B\033[3;5~\033[2;3~x", {Ch('x')}},
    {"\033[1;9D\033[1;17C\033[5;33~x", {Ch('x')}},      // Meta, Super, Hyper
    {"\033[1;69D\033[1;133C", {Scan(115), Scan(116)}},  // kitty's lock bits
    // rxvt: Shift+arrows CSI a-d, Ctrl+arrows SS3 a-d, the modifier as the final byte.
    {"\033[a\033[d\033Od\033Oc\033Oa", {Scan(72), Scan(75), Scan(115), Scan(116)}},
    {"\033[5^\033[6^\033[7^\033[8^", {Scan(132), Scan(118), Scan(119), Scan(117)}},
    {"\033[2$\033[7$\033[11^\033[12$\033[3@", {Scan(82), Scan(71), Scan(94), Scan(85)}},

    // Alt+letter: ESC and the letter, either case.
    {"\033a\033d\033z\033Q\033M", {Scan(30), Scan(32), Scan(44), Scan(16), Scan(50)}},
    {"\033O\033P", {Scan(24), Scan(25)}},
    {"\033Ox", {Ch('8')}},
    {"\033O\033O", {Scan(24), Scan(24)}},
    {"\033P\033[A\033Px\033O\r", {Scan(25), Scan(72), Scan(25), Ch('x'), Scan(24), Ch(13)}},
    // Escape then a byte that begins no sequence: the Escape key, then that key.
    {"\033\033", {Ch(27), Ch(27)}},
    {"\033\033[A", {Ch(27), Scan(72)}},
    {"\0331\033\r\033\x7f\033 ", {Ch(27), Ch('1'), Ch(27), Ch(13), Ch(27), Ch(8), Ch(27), Ch(' ')}},
    {"\033\xc3\xa9", {Ch(27), Ch(0x82)}},
    {"\033", {Ch(27)}},

    // kitty: CSI code u, CSI code;mods u, with : fields ignored.
    {"\033[27u\033[27;2u", {Ch(27), Ch(27)}},
    {"\033[13u\033[13;5u\033[13;2u", {Ch(13), Ch(10), Ch(13)}},
    {"\033[9u\033[9;2u\033[127u\033[8u\033[127;2u", {Ch(9), Scan(15), Ch(8), Ch(8), Ch(8)}},
    {"\033[97;5u\033[122;5u\033[109;6u", {Ch(1), Ch(26), Ch(13)}},
    {"\033[97;3u\033[100;4u\033[122;7u", {Scan(30), Scan(32), Scan(44)}},
    {"\033[97:65;2u\033[97;1u\033[65u", {Ch('A'), Ch('a'), Ch('A')}},
    {"\033[49;5u\033[46;3u\033[233;5u\033[8364;5u", {Ch('1'), Ch('.'), Ch(0x82)}},
    {"\033[8594u\033[9829u\033[321u", {Ch('L')}},  // → ♥ Ł
    {"\033[57399u\033[57413;2u\033[57414u\033[57417;5u\033[57423u",
     {Ch('0'), Ch('+'), Ch(13), Scan(115), Scan(71)}},
    {"\033[57376u\033[57441;2u\033[97;9u\033[27;5u\033[u\033[0ux", {Ch('x')}},
    {"\033[?1u\033[?0ux", {Ch('x')}},

    // Bracketed paste: the text as typed, line ends as 13, no sequences, no control bytes.
    {"\033[200~ab\r\ncd\ref\ngh\033[201~x",
     {Ch('a'), Ch('b'), Ch(13), Ch('c'), Ch('d'), Ch(13), Ch('e'), Ch('f'), Ch(13), Ch('g'),
      Ch('h'), Ch('x')}},
    {"\033[200~\033[A\tq\x01\x7f\x08\033\033[20x\033[201~",
     {Ch('['), Ch('A'), Ch(9), Ch('q'), Ch('['), Ch('2'), Ch('0'), Ch('x')}},
    {"\033[200~\xc3\xa9\xe2\x82\xac\xc3\033[201~\xc3\xa9", {Ch(0x82), Ch(0x82)}},
    {"\033[200~A \xe2\x86\x92 B\xe2\x99\xa5\xc5\x82\033[201~",
     {Ch('A'), Ch(' '), Ch(' '), Ch('B'), Ch('l')}},
    {"\033[200~\r\r\n\n\033[201~\n", {Ch(13), Ch(13), Ch(13), Ch(10)}},
    {"\033[200~\033[200~\033a\033[201~\033a",
     {Ch('['), Ch('2'), Ch('0'), Ch('0'), Ch('~'), Ch('a'), Scan(30)}},
    {"\033[201~x", {Ch('x')}},

    // Replies, reports and strings, dropped whole.
    {"\033[?62;22c\033[>1;10;0c\033[12;40R\033[1;1R\033[?2026;2$y\033[4;2$yx", {Ch('x')}},
    {"\033]11;rgb:0000/0000/0000\x07\033]10;rgb:ffff/ffff/ffff\033\\x", {Ch('x')}},
    {"\033P>|term(1.0)\033\\\033P1$r0;1m\033\\\033_Gi=1;OK\033\\\033^pm\x07x", {Ch('x')}},
    {"\033]0;t\033[A", {Scan(72)}},  // an ESC ends a string and begins a sequence
    {"\033[M !!\033[M\033\xff\xff\033[<0;12;5M\033[<0;12;5mx", {Ch('x')}},
    {"\033[I\033[O\033[99~\033[16~\033[24~\033[2 q\033[5Ax", {Ch('x')}},
    {"\033[1;\r\033[\033OA", {Ch(13), Scan(72)}},  // a control byte or ESC cuts a sequence
    {"\033[" + std::string(1000, '1') + "~x", {Ch('x')}},
    {"\033[" + std::string(1000, ';') + "\033[A", {Scan(72)}},
    {"\033]" + std::string(20000, 'a') + "\x07x", {Ch('x')}},
};

TEST(KeyDecoder, TerminalSequences) {
  for (const Case& c : TerminalCases) {
    EXPECT_EQ(Describe(Decode({c.Bytes})), Describe(c.Keys)) << "bytes: " << Escaped(c.Bytes);
  }
}

TEST(KeyDecoder, SequencesSplitAtEveryByte) {
  for (const Case& c : TerminalCases) {
    if (c.Bytes.size() > 200) continue;
    const std::string_view bytes = c.Bytes;
    const std::string expected = Describe(c.Keys);
    for (std::size_t at = 1; at < bytes.size(); ++at) {
      EXPECT_EQ(Describe(Decode({bytes.substr(0, at), bytes.substr(at)})), expected)
          << "bytes: " << Escaped(c.Bytes) << " split after " << at;
    }
    std::vector<std::string_view> single;
    for (std::size_t i = 0; i < bytes.size(); ++i) single.push_back(bytes.substr(i, 1));
    EXPECT_EQ(Describe(Decode(single)), expected) << "bytes: " << Escaped(c.Bytes) << " one by one";
  }
}

// Mouse reports, SGR and X10, with mouse events on: events in their place among the keys,
// whatever the split of the bytes (in two anywhere, or one byte a read); with them off the
// same reports are dropped whole. No report ever gives a key.
TEST(KeyDecoder, MouseReports) {
  using enum MouseAction;
  constexpr MouseButton Left = MouseButton::Left, Right = MouseButton::Right,
                        Middle = MouseButton::Middle, Unknown = MouseButton::Unknown;
  const std::vector<Case> cases = {
      {"\033[<0;12;5M\033[<0;12;5m", {MouseAt(Press, Left, 12, 5), MouseAt(Release, Left, 12, 5)}},
      {"a\033[<2;80;25Mb", {Ch('a'), MouseAt(Press, Right, 80, 25), Ch('b')}},
      {"\033[<1;1;1M", {MouseAt(Press, Middle, 1, 1)}},
      {"\033[<64;3;4M\033[<65;3;4M",
       {MouseAt(WheelUp, Unknown, 3, 4), MouseAt(WheelDown, Unknown, 3, 4)}},
      {"\033[<32;7;8M\033[<35;7;8Mx", {MouseAt(Drag, Left, 7, 8), Ch('x')}},  // motion, no button
      {"\033[<4;2;3M\033[<8;2;3M\033[<16;2;3M",
       {MouseAt(Press, Left, 2, 3, MouseShift), MouseAt(Press, Left, 2, 3, MouseAlt),
        MouseAt(Press, Left, 2, 3, MouseCtrl)}},
      {"\033[<24;200;100M", {MouseAt(Press, Left, 200, 100, MouseAlt | MouseCtrl)}},
      // Modifiers on releases, on the right button and on the wheel.
      {"\033[<20;5;6m\033[<10;5;6M",
       {MouseAt(Release, Left, 5, 6, MouseShift | MouseCtrl),
        MouseAt(Press, Right, 5, 6, MouseAlt)}},
      {"\033[<68;3;4M\033[<81;3;4M\033[<89;3;4M",
       {MouseAt(WheelUp, Unknown, 3, 4, MouseShift), MouseAt(WheelDown, Unknown, 3, 4, MouseCtrl),
        MouseAt(WheelDown, Unknown, 3, 4, MouseAlt | MouseCtrl)}},
      {"\033[<64;3;4m\033[<65;3;4mx", {Ch('x')}},  // the wheel's releases: no event
      // Sideways wheel, extra buttons, a zero cell, a wrong count: no event, no key.
      {"\033[<66;1;1M\033[<128;1;1M\033[<0;0;5M\033[<0;5M\033[<0;1;1;1Mx", {Ch('x')}},
      // X10: the button byte, the column and the row, each plus 32.
      {"\033[M !!\033[M#!!", {MouseAt(Press, Left, 1, 1), MouseAt(Release, Unknown, 1, 1)}},
      {"\033[M`\x70\x39x", {MouseAt(WheelUp, Unknown, 80, 25), Ch('x')}},
      {"\033[M0!!\033[Ma!!\033[M\x22\x22\x22",
       {MouseAt(Press, Left, 1, 1, MouseCtrl), MouseAt(WheelDown, Unknown, 1, 1),
        MouseAt(Press, Right, 2, 2)}},
      // An SGR report cut off by a control byte or an Escape is dropped; what follows
      // counts, a lone Escape as the Escape key. (The X10 form's three bytes are taken raw.)
      {"\033[<0;12\r\033[<0;1\033[A", {Ch(13), Scan(72)}},
      {"\033[<0;12;5\033", {Ch(27)}},
      {"\033[<64;3\033", {Ch(27)}},
  };
  const DecoderOptions on{.Mouse = true};
  for (const Case& c : cases) {
    const std::string expected = Describe(c.Keys);
    EXPECT_EQ(Describe(Decode({c.Bytes}, on)), expected) << "bytes: " << Escaped(c.Bytes);
    const std::string_view bytes = c.Bytes;
    for (std::size_t at = 1; at < bytes.size(); ++at)
      EXPECT_EQ(Describe(Decode({bytes.substr(0, at), bytes.substr(at)}, on)), expected)
          << "bytes: " << Escaped(c.Bytes) << " split after " << at;
    std::vector<std::string_view> singleBytes;
    for (std::size_t at = 0; at < bytes.size(); ++at) singleBytes.push_back(bytes.substr(at, 1));
    EXPECT_EQ(Describe(Decode(singleBytes, on)), expected)
        << "bytes: " << Escaped(c.Bytes) << " one a read";
    std::vector<HostKey> keysOnly;
    for (const HostKey& key : c.Keys)
      if (!key.IsMouse()) keysOnly.push_back(key);
    EXPECT_EQ(Describe(Decode({c.Bytes})), Describe(keysOnly))
        << "mouse events off, bytes: " << Escaped(c.Bytes);
  }
}

// The answer to the start-up's question for the cursor's style (DECRQSS SP q) is kept for
// the host, however split; every other device control string is dropped; neither is a key.
TEST(KeyDecoder, TheCursorStyleAnswerIsKept) {
  const struct {
    std::string_view Bytes;
    int Style;
  } cases[] = {
      {"\033P1$r4 q\033\\x", 4},  {"\033P1$r2 q\033\\x", 2},        {"\033P0$r6 q\033\\x", 6},
      {"\033P1$r0 q\007x", 0},    {"\033P1$r q\033\\x", -1},        {"\033P1$r7 q\033\\x", -1},
      {"\033P1$r4 m\033\\x", -1}, {"\033P>|xterm(390)\033\\x", -1}, {"\033P1$r44 q\033\\x", -1},
  };
  for (const auto& c : cases)
    for (std::size_t at = 0; at < c.Bytes.size(); ++at) {
      SCOPED_TRACE(Escaped(c.Bytes) + " split after " + std::to_string(at));
      KeyDecoder decoder;
      std::vector<HostKey> keys;
      DecodeKeys(decoder, c.Bytes.substr(0, at), Start, keys);
      DecodeKeys(decoder, c.Bytes.substr(at), Start, keys);
      EXPECT_EQ(decoder.CursorStyle, c.Style);
      EXPECT_EQ(Describe(keys), "'x'");
    }
}

TEST(KeyDecoder, SingleByteCharacters) {
  const DecoderOptions cp437{.Utf8 = false, .Cp437 = true};
  const DecoderOptions latin1{.Utf8 = false, .Cp437 = false};
  struct OptionCase {
    const char* Name;
    DecoderOptions Options;
    std::string Bytes;
    std::vector<HostKey> Keys;
  };
  const OptionCase cases[] = {
      {"cp437", cp437, "\x82\xc9\xff\001a", {Ch(0x82), Ch(0xC9), Ch(0xFF), Ch(1), Ch('a')}},
      {"cp437", cp437, "\033[A\033\x82", {Scan(72), Ch(27), Ch(0x82)}},
      {"cp437", cp437, "\033[200~\x82\x01\033[201~", {Ch(0x82)}},
      {"latin1", latin1, "\xe9\xc4\xa7\xff", {Ch(0x82), Ch(0x8E), Ch(0x98)}},    // § is 21
      {"latin1", latin1, "\x80\x9bx", {Ch('x')}},                                // C1 controls
      {"latin1", latin1, "\xc8\xd8\xde", {Ch('E'), Ch('O'), Ch('T'), Ch('H')}},  // È Ø Þ
      {"latin1", latin1, "\033[200~\xe9\xc8\xa7\033[201~", {Ch(0x82), Ch('E')}},
      {"latin1", latin1, "\033[97;5u\033[233u", {Ch(1), Ch(0x82)}},
  };
  for (const OptionCase& c : cases) {
    EXPECT_EQ(Describe(Decode({c.Bytes}, c.Options)), Describe(c.Keys))
        << c.Name << " bytes: " << Escaped(c.Bytes);
  }
}

TEST(KeyDecoder, PasteGivesAtMostMaxPastedKeys) {
  const std::string pasted(MaxPastedKeys + 100, 'p');
  KeyDecoder decoder;
  std::vector<HostKey> keys;
  DecodeKeys(decoder, "\033[200~" + pasted.substr(0, 3000), Start, keys);
  DecodeKeys(decoder, pasted.substr(3000) + "\r\n\033[201", Start, keys);
  EXPECT_EQ(keys.size(), MaxPastedKeys);
  DecodeKeys(decoder, "~x", Start, keys);
  ASSERT_EQ(keys.size(), MaxPastedKeys + 1);
  EXPECT_EQ(Describe({keys.back()}), "'x'");

  // The next paste has its own bound.
  keys.clear();
  DecodeKeys(decoder, "\033[200~ab\033[201~", Start, keys);
  EXPECT_EQ(Describe(keys), "'a' 'b'");
}

TEST(KeyDecoder, APasteIsOverAfterItsByteBound) {
  KeyDecoder decoder;
  std::vector<HostKey> keys;
  DecodeKeys(decoder, "\033[200~" + std::string(MaxPasteBytes, '\a'), Start, keys);
  EXPECT_EQ(decoder.State, KeyDecoderState::Paste);
  DecodeKeys(decoder, "\033[B", Start, keys);
  EXPECT_EQ(Describe(keys), "0,80");
}

// The host's side of the Escape delay: bytes arrive at given times; when none arrives,
// the host has waited EscapeWaitMs and calls ExpireEscape.
struct ClockedDecoder {
  KeyDecoder Decoder;
  std::vector<HostKey> Keys;

  void Read(std::uint64_t atMs, std::string_view bytes) { DecodeKeys(Decoder, bytes, atMs, Keys); }
  void Idle(std::uint64_t atMs) { ExpireEscape(Decoder, atMs, Keys); }
  int Wait(std::uint64_t atMs) const { return EscapeWaitMs(Decoder, atMs); }
  std::string Got() const { return Describe(Keys); }
};

// A lost end marker: the paste is over after a second without input, the start of a marker
// it held is pasted text, and later bytes are keys again. Pasting goes on while bytes come.
TEST(KeyDecoderEscape, APasteWithoutItsEndIsOverAfterASecondOfSilence) {
  struct Case {
    std::string_view Paste;
    std::string_view Keys;  // the pasted keys, then the keys of ESC [ B
  };
  const Case cases[] = {
      {"\033[200~", "0,80"},
      {"\033[200~ab", "'a' 'b' 0,80"},
      {"\033[200~a\033[20", "'a' '[' '2' '0' 0,80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Escaped(c.Paste));
    ClockedDecoder d;
    d.Read(100, c.Paste);
    EXPECT_EQ(d.Wait(100), int(PasteIdleMs));
    d.Read(900, "");  // nothing read: the silence goes on
    d.Idle(1099);
    EXPECT_EQ(d.Wait(1099), 1);
    d.Idle(1100);
    EXPECT_EQ(d.Wait(1100), -1);
    d.Read(2000, "\033[B");
    EXPECT_EQ(d.Got(), c.Keys);
  }

  ClockedDecoder typing;
  typing.Read(0, "\033[200~a");
  typing.Read(900, "\033[B");
  typing.Idle(1500);
  typing.Read(1800, "\033[201~x");
  EXPECT_EQ(typing.Got(), "'a' '[' 'B' 'x'") << "bytes within the second are pasted";
}

TEST(KeyDecoderEscape, LoneEscapeBecomesKey27AfterTheDelay) {
  ClockedDecoder c;
  EXPECT_EQ(c.Wait(0), -1);
  c.Read(100, "\033");
  EXPECT_EQ(c.Wait(100), 25);
  EXPECT_EQ(c.Wait(110), 15);
  c.Idle(124);
  EXPECT_EQ(c.Got(), "");
  EXPECT_EQ(c.Wait(124), 1);
  c.Idle(125);
  EXPECT_EQ(c.Got(), "27");
  EXPECT_EQ(c.Wait(125), -1);
  c.Read(300, "x");
  EXPECT_EQ(c.Got(), "27 'x'");
}

TEST(KeyDecoderEscape, TheDelayComesFromTheOptions) {
  ClockedDecoder c;
  c.Decoder.Options.EscapeDelayMs = 100;
  c.Read(0, "\033");
  EXPECT_EQ(c.Wait(0), 100);
  c.Idle(99);
  EXPECT_EQ(c.Got(), "");
  c.Idle(100);
  EXPECT_EQ(c.Got(), "27");

  ClockedDecoder instant;
  instant.Decoder.Options.EscapeDelayMs = 0;
  instant.Read(0, "\033");
  EXPECT_EQ(instant.Wait(0), 0);
  instant.Read(0, "\033[B");  // within one read a sequence still decodes
  instant.Idle(0);
  EXPECT_EQ(instant.Got(), "27 0,80");
}

TEST(KeyDecoderEscape, ASequenceInTimeIsNotAnEscape) {
  ClockedDecoder c;
  c.Read(100, "\033");
  c.Read(120, "[");
  EXPECT_EQ(c.Wait(130), 15);  // the delay runs from the latest byte
  c.Read(140, "1;5");
  c.Idle(150);
  c.Read(160, "D");
  c.Read(200, "\033");
  c.Read(224, "x");
  EXPECT_EQ(c.Got(), "0,115 0,45");
  EXPECT_EQ(c.Wait(224), -1);
}

TEST(KeyDecoderEscape, UnfinishedSequencesEndWithTheDelay) {
  struct Unfinished {
    std::string_view Bytes;
    const char* Keys;
  };
  constexpr Unfinished cases[] = {
      {"\033[", ""},        {"\033[1;5", ""},  {"\033[[", ""},
      {"\033]0;title", ""}, {"\033P1$r", ""},  {"\033]0;t\033", ""},
      {"\033O", "0,24"},    {"\033P", "0,25"}, {"\033\033", "27 27"},
  };
  for (const Unfinished& u : cases) {
    ClockedDecoder c;
    c.Read(100, u.Bytes);
    EXPECT_EQ(c.Wait(100), 25) << Escaped(u.Bytes);
    c.Idle(125);
    EXPECT_EQ(c.Wait(125), -1) << Escaped(u.Bytes);
    c.Read(200, "a");
    EXPECT_EQ(c.Got(), std::string(u.Keys) + (*u.Keys ? " " : "") + "'a'") << Escaped(u.Bytes);
  }
}

// A slow link splits a mouse report anywhere after its CSI < or CSI M and holds its tail
// back: once those have come, the rest is waited for (the host idling as EscapeWaitMs says), and
// the report is one mouse event and no key, with mouse events on or off. The X10 form's three bytes
// are taken raw, whether or not they would make UTF-8.
TEST(KeyDecoderEscape, AMouseReportSplitBySlowLinkIsOneEvent) {
  using enum MouseAction;
  const Case cases[] = {
      {"\033[<0;40;1M", {MouseAt(Press, MouseButton::Left, 40, 1)}},
      {"\033[<0;40;1m", {MouseAt(Release, MouseButton::Left, 40, 1)}},
      {"\033[<65;123;45M", {MouseAt(WheelDown, MouseButton::Unknown, 123, 45)}},
      {"\033[M !!", {MouseAt(Press, MouseButton::Left, 1, 1)}},
      {"\033[M#p9", {MouseAt(Release, MouseButton::Unknown, 80, 25)}},
      {"\033[M \xc3\xbf", {MouseAt(Press, MouseButton::Left, 0xC3 - 32, 0xBF - 32)}},
  };
  for (const Case& c : cases)
    for (bool mouse : {true, false})
      for (std::uint64_t gap : {0, 30, 100, 250, 400})
        for (std::size_t at = 3; at < c.Bytes.size(); ++at) {
          const std::string_view bytes = c.Bytes;
          SCOPED_TRACE(Escaped(c.Bytes) + " split after " + std::to_string(at) + ", " +
                       std::to_string(gap) + " ms, mouse " + (mouse ? "on" : "off"));
          ClockedDecoder d;
          d.Decoder.Options.Mouse = mouse;
          d.Read(0, bytes.substr(0, at));
          // The host waits as long as the decoder says, then idles, until the tail comes.
          std::uint64_t now = 0;
          for (int wait = d.Wait(now); wait >= 0 && now + std::uint64_t(wait) < gap;
               wait = d.Wait(now)) {
            now += std::uint64_t(wait);
            d.Idle(now);
          }
          d.Read(gap, bytes.substr(at));
          EXPECT_EQ(d.Wait(gap), -1);
          d.Read(gap + 1000, "x");
          EXPECT_EQ(d.Got(),
                    Describe(mouse ? c.Keys : std::vector<HostKey>{}) + (mouse ? " " : "") + "'x'");
        }
}

// A report whose end never comes is dropped whole after the wait, the Escape key after its
// own delay still.
TEST(KeyDecoderEscape, AMouseReportThatNeverEndsGivesNothing) {
  for (std::string_view start : {"\033[<", "\033[<0;40", "\033[<0;40;1", "\033[M", "\033[M !"}) {
    SCOPED_TRACE(Escaped(start));
    ClockedDecoder d;
    d.Decoder.Options.Mouse = true;
    d.Read(100, start);
    EXPECT_EQ(d.Wait(100), int(MouseReportWaitMs));
    d.Idle(599);
    EXPECT_EQ(d.Wait(599), 1);
    d.Idle(600);
    EXPECT_EQ(d.Wait(600), -1);
    d.Read(700, "x");
    d.Read(800, "\033");
    EXPECT_EQ(d.Wait(800), 25);
    d.Idle(825);
    EXPECT_EQ(d.Got(), "'x' 27");
  }
}

TEST(KeyDecoderEscape, NoWaitWithoutAnEscape) {
  constexpr std::string_view cases[] = {"\033[27u", "ab", "\xe2\x82", "\033[200~x\033[201~"};
  for (std::string_view bytes : cases) {
    ClockedDecoder c;
    c.Read(100, bytes);
    EXPECT_EQ(c.Wait(100), -1) << Escaped(bytes);
  }
  ClockedDecoder kitty;
  kitty.Read(100, "\033[27u");
  EXPECT_EQ(kitty.Got(), "27");  // kitty's Escape comes at once
}

TEST(KeyDecoder, SurvivesRandomInput) {
  // Random bytes, with pieces of real sequences mixed in so that every state is reached.
  constexpr std::string_view pieces[] = {
      "\033", "\033[", "\033O",    "\033P",    "\033]",  "\033\\", "\x07",       "[",
      "1",    "5",     ";",        ":",        "?",      "<",      "$",          "^",
      "~",    "u",     "M",        "A",        "\r",     "\n",     "\033[200~",  "\033[201~",
      "\xc3", "\xa9",  "\xe2\x82", "\033[1;5", "\033[[", "\033[M", "\033[57399",
  };
  std::mt19937 random(20240611);
  std::string input;
  while (input.size() < 300000) {
    if (random() % 2) {
      input += char(random() % 256);
    } else {
      input += pieces[random() % std::size(pieces)];
    }
  }

  KeyDecoder decoder;
  std::vector<HostKey> keys;
  std::uint64_t now = 0;
  std::size_t fed = 0;
  while (fed < input.size()) {
    const std::size_t n = std::min<std::size_t>(1 + random() % 64, input.size() - fed);
    now += random() % 8;
    DecodeKeys(decoder, std::string_view(input).substr(fed, n), now, keys);
    fed += n;
    const int wait = EscapeWaitMs(decoder, now);
    ASSERT_LE(wait,
              decoder.State == KeyDecoderState::Paste ? int(PasteIdleMs) : int(MouseReportWaitMs));
    if (wait >= 0 && random() % 4 == 0) {
      now += std::uint64_t(wait);
      ExpireEscape(decoder, now, keys);
      ASSERT_EQ(EscapeWaitMs(decoder, now), -1);
    }
    ASSERT_LE(decoder.Pending.size(), 64u) << "after byte " << fed;
    ASSERT_LE(keys.size(), fed);
  }
  for (const HostKey& k : keys) {
    ASSERT_TRUE((k.Char == 0) != (k.Scan == 0)) << "key " << Describe({k});
  }

  now += 1000;
  ExpireEscape(decoder, now, keys);
  if (decoder.State == KeyDecoderState::Paste) DecodeKeys(decoder, "\033[201~", now, keys);
  keys.clear();
  DecodeKeys(decoder, "a", now, keys);
  EXPECT_EQ(Describe(keys), "'a'");
}

}  // namespace
