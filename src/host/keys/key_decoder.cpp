#include "host/keys/key_decoder.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "host/cp437.h"
#include "host/keys/key_csi.h"
#include "host/keys/key_table.h"

namespace zud::host {

// One byte at a time, so that a sequence split across reads decodes as it would whole. A
// sequence is known by its final byte; until then its parameter bytes wait in Pending.
// Strings are skipped without being kept.

namespace {

using State = KeyDecoderState;
using Keys = std::vector<HostKey>;

constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t Bel = 0x07;

// The parameter bytes a sequence may carry; a longer one is skipped up to its final byte.
constexpr std::size_t MaxSequenceBytes = 64;

constexpr std::uint32_t PasteStartNumber = 200;  // CSI 200~
constexpr std::string_view PasteEnd = "\x1b[201~";

bool IsFinal(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}
bool IsParameterOrIntermediate(std::uint8_t b) {
  return b >= 0x20 && b <= 0x3F;
}
bool IsParameter(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
bool IsAsciiLetter(std::uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <typename Row, std::size_t N, typename Value, typename Field>
const Row* FindRow(const Row (&table)[N], Value value, Field field) {
  const Row* row = std::ranges::find(table, value, field);
  return row == std::end(table) ? nullptr : row;
}

// Hands emit the code page 437 codes that a typed or pasted character gives: its own code,
// or for a letter that code page 437 lacks the nearest letters it has (Ł as L). Nothing for
// a control character (the keys come as bytes of their own), for a glyph of codes 1 to 31,
// which would be taken for a control key (→ is 26, Ctrl+Z; ♥ is 3, Ctrl+C), or for anything
// else code page 437 lacks.
template <typename Emit>
void ForTypedCodes(char32_t u, Emit emit) {
  if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return;
  if (const int code = UnicodeToCp437(u); code >= 0) {
    if (code >= 0x20) emit(std::uint8_t(code));
    return;
  }
  for (char letter : NearestCp437Letters(u)) emit(std::uint8_t(letter));
}

void EmitTyped(Keys& out, char32_t u) {
  ForTypedCodes(u, [&](std::uint8_t code) { out.push_back(PcChar(code)); });
}

// A control byte typed on its own.
void EmitControl(Keys& out, std::uint8_t b) {
  if (b == 0) return;  // Ctrl+Space: a 0 would announce an extended key
  out.push_back(PcChar(b == 0x7F ? KeyCode::Backspace : b));
}

void EmitKey(Keys& out, SeqKey key, std::uint32_t mods) {
  if (mods & ~(ModShift | ModAlt | ModCtrl)) return;  // Meta, Super, Hyper: no PC meaning
  const PcKeyRow& row = PcKeys[std::size_t(key)];
  const HostKey code = (mods & ModAlt)     ? row.Alt
                       : (mods & ModCtrl)  ? row.Ctrl
                       : (mods & ModShift) ? row.Shift
                                           : row.Plain;
  if (code != NoPcKey) out.push_back(code);
}

void EmitLetter(Keys& out, char letter, std::uint32_t mods) {
  const char lower = char(letter | 0x20);
  if (mods & ModAlt) {
    out.push_back(PcExtended(AltLetterScans[std::size_t(lower - 'a')]));
  } else if (mods & ModCtrl) {
    out.push_back(PcChar(std::uint8_t(lower & 0x1F)));
  } else if (mods & ModShift) {
    out.push_back(PcChar(std::uint8_t(lower - 'a' + 'A')));
  } else {
    out.push_back(PcChar(std::uint8_t(letter)));
  }
}

void Finish(KeyDecoder& d) {
  d.State = State::Ground;
  d.Pending.clear();
  d.Overlong = false;
}

void Collect(KeyDecoder& d, std::uint8_t b) {
  if (d.Pending.size() < MaxSequenceBytes) {
    d.Pending += char(b);
  } else {
    d.Overlong = true;
  }
}

void FeedByte(KeyDecoder& d, std::uint8_t b, Keys& out);

// A byte that no sequence holds (a control byte, ESC, a byte >= 0x80) ends the one being
// read, which is dropped; the byte then counts on its own.
void AbortSequence(KeyDecoder& d, std::uint8_t b, Keys& out) {
  Finish(d);
  FeedByte(d, b, out);
}

// The Escape of a sequence that turned out to be none: the key it stands for, if any.
void EmitDanglingEscape(KeyDecoder& d, Keys& out) {
  switch (d.State) {
    case State::Escape: out.push_back(PcChar(KeyCode::Escape)); break;
    case State::Ss3:
      if (d.Pending.empty() && !d.Overlong) EmitLetter(out, 'O', ModAlt);
      break;
    case State::DcsOrAltP: EmitLetter(out, 'P', ModAlt); break;
    default: break;  // ESC [ and the longer beginnings are dropped
  }
}

// kitty's CSI code;mods u.
void EmitKittyKey(const CsiParams& p, Keys& out) {
  if (p.Count == 0) return;
  const std::uint32_t code = p.Values[0];
  const std::uint32_t mods = p.Count >= 2 ? ModifierBits(p.Values[1]) : 0;
  if (const NumberKey* key = FindRow(KittyKeys, code, &NumberKey::Number)) {
    EmitKey(out, key->Key, mods);
    return;
  }
  if (mods & ~(ModShift | ModAlt | ModCtrl)) return;
  char32_t typed = code;
  if (const NumberChar* c = FindRow(KittyKeypadChars, code, &NumberChar::Number)) {
    typed = char32_t(c->Typed);
  }
  if (IsAsciiLetter(typed)) {
    EmitLetter(out, char(typed), mods);
  } else {
    EmitTyped(out, typed);  // as typed, whatever the modifiers
  }
}

// A mouse report's button byte (less 32 in the X10 form): the button in its low two bits,
// 3 for a release in the X10 form; Shift 4, Alt 8, Ctrl 16; 32 while moving; 64 for the
// wheel, whose low bits say which way; 128 for the extra buttons, which mean nothing here.
// Coordinates are 1-based. Returns an event with Action None for what is no event here.
MouseEvent MouseOf(std::uint32_t code, bool released, std::uint32_t column, std::uint32_t row) {
  constexpr MouseButton Buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                     MouseButton::Unknown};
  MouseEvent event;
  if (column == 0 || row == 0 || (code & 128)) return event;
  event.Column = std::uint16_t(std::min<std::uint32_t>(column, 0xFFFF));
  event.Row = std::uint16_t(std::min<std::uint32_t>(row, 0xFFFF));
  event.Mods = std::uint8_t(((code & 4) ? MouseShift : 0) | ((code & 8) ? MouseAlt : 0) |
                            ((code & 16) ? MouseCtrl : 0));
  const std::uint32_t low = code & 3;
  if (code & 64) {
    // Only a press turns the wheel; the sideways wheel has no meaning here.
    if (!released && low < 2)
      event.Action = low == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    return event;
  }
  event.Button = Buttons[low];
  if (code & 32) {
    if (low != 3) event.Action = MouseAction::Drag;  // moving with no button: no event
  } else {
    event.Action = released || low == 3 ? MouseAction::Release : MouseAction::Press;
  }
  return event;
}

void EmitMouse(const KeyDecoder& d, Keys& out, const MouseEvent& event) {
  if (!d.Options.Mouse || event.Action == MouseAction::None) return;
  HostKey key;
  key.Mouse = event;
  out.push_back(key);
}

// The X10 form: CSI M and three bytes, each the value plus 32.
void EndX10Mouse(KeyDecoder& d, Keys& out) {
  const auto value = [&](std::size_t i) { return std::uint32_t(std::uint8_t(d.Pending[i])); };
  const std::uint32_t code = value(0), column = value(1), row = value(2);
  Finish(d);
  if (code < 32 || column < 32 || row < 32) return;  // not a report after all
  EmitMouse(d, out, MouseOf(code - 32, false, column - 32, row - 32));
}

void StartPaste(KeyDecoder& d) {
  d.State = State::Paste;
  d.PastedKeys = 0;
  d.PasteBytes = 0;
  d.PasteAfterCr = false;
  d.Utf8 = {};
}

void EndCsi(KeyDecoder& d, std::uint8_t final, Keys& out) {
  const bool overlong = d.Overlong;
  const CsiParams p = ParseCsiParams(d.Pending);
  Finish(d);
  if (overlong || p.Intermediate || p.Malformed) return;
  // SGR mouse reports: CSI < button ; column ; row M, or m for a release.
  if (p.Marker == '<') {
    if ((final == 'M' || final == 'm') && p.Count == 3)
      EmitMouse(d, out, MouseOf(p.Values[0], final == 'm', p.Values[1], p.Values[2]));
    return;
  }
  // Replies to queries (CSI ? ... c, CSI ? u, CSI ... $ y).
  if (p.Marker) return;
  if (final == 'u') {
    EmitKittyKey(p, out);
    return;
  }
  const std::uint32_t extraMods = p.Count == 2 ? ModifierBits(p.Values[1]) : 0;
  if (const FinalMods* tilde = FindRow(TildeFinals, char(final), &FinalMods::Final)) {
    if (final == '~' && p.Count == 1 && p.Values[0] == PasteStartNumber) {
      StartPaste(d);
      return;
    }
    const NumberKey* key = FindRow(TildeKeys, p.Values[0], &NumberKey::Number);
    if (key && p.Count <= 2) EmitKey(out, key->Key, tilde->Mods | extraMods);
    return;
  }
  // Only CSI X and CSI 1;m X: CSI n X with other numbers are reports (CSI row;column R).
  const FinalKey* key = FindRow(CsiKeys, char(final), &FinalKey::Final);
  if (key && p.Count <= 2 && p.Values[0] <= 1) EmitKey(out, key->Key, key->Mods | extraMods);
}

void EndSs3(KeyDecoder& d, std::uint8_t final, Keys& out) {
  const bool overlong = d.Overlong;
  const CsiParams p = ParseCsiParams(d.Pending);
  Finish(d);
  if (overlong || p.Marker || p.Intermediate || p.Malformed) return;
  std::uint32_t mods = 0;  // SS3 X; older xterms send SS3 m X, some SS3 1;m X
  if (p.Count == 1) {
    mods = ModifierBits(p.Values[0]);
  } else if (p.Count == 2 && p.Values[0] <= 1) {
    mods = ModifierBits(p.Values[1]);
  } else if (p.Count > 0) {
    return;
  }
  if (const FinalKey* key = FindRow(Ss3Keys, char(final), &FinalKey::Final)) {
    EmitKey(out, key->Key, key->Mods | mods);
  } else if (const FinalChar* c = FindRow(Ss3KeypadChars, char(final), &FinalChar::Final)) {
    if (mods == 0) EmitTyped(out, char32_t(c->Typed));
  }
}

// True for rxvt's CSI n$ (Shift+key): a $ after a lone number is its final byte, whereas
// a reply such as CSI 4;2$y has more parameters.
bool EndsRxvtShiftKey(const KeyDecoder& d, std::uint8_t b) {
  return b == '$' && !d.Overlong && !d.Pending.empty() &&
         std::ranges::all_of(d.Pending, [](char c) { return c >= '0' && c <= '9'; });
}

void FeedGround(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (d.Utf8.Needed > 0) {
    const Utf8Step step = ReadUtf8(d.Utf8, b);
    if (step == Utf8Step::Done) EmitTyped(out, d.Utf8.Code);
    if (step != Utf8Step::Broken) return;
  }
  if (b == Esc) {
    d.State = State::Escape;
  } else if (b < 0x20 || b == 0x7F) {
    EmitControl(out, b);
  } else if (b < 0x80) {
    out.push_back(PcChar(b));
  } else if (d.Options.Utf8) {
    ReadUtf8(d.Utf8, b);  // starts a character, or is dropped
  } else if (d.Options.Cp437) {
    out.push_back(PcChar(b));
  } else {
    EmitTyped(out, char32_t(b));  // ISO-8859-1
  }
}

void FeedEscape(KeyDecoder& d, std::uint8_t b, Keys& out) {
  switch (b) {
    case Esc: out.push_back(PcChar(KeyCode::Escape)); return;  // the first was pressed alone
    case '[': d.State = State::Csi; return;
    case 'O': d.State = State::Ss3; return;
    case 'P': d.State = State::DcsOrAltP; return;
    case ']':
    case '_':
    case '^': d.State = State::String; return;  // OSC, APC, PM
  }
  d.State = State::Ground;
  if (IsAsciiLetter(b)) {
    EmitLetter(out, char(b), ModAlt);
  } else {
    out.push_back(PcChar(KeyCode::Escape));
    FeedGround(d, b, out);
  }
}

void FeedCsi(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (IsFinal(b)) {
    if (d.Pending.empty() && b == '[') {
      d.State = State::LinuxConsole;
    } else if (d.Pending.empty() && b == 'M') {
      d.State = State::MouseReport;  // X10 mouse report: three raw bytes follow
    } else {
      EndCsi(d, b, out);
    }
  } else if (EndsRxvtShiftKey(d, b)) {
    EndCsi(d, b, out);
  } else if (IsParameterOrIntermediate(b)) {
    Collect(d, b);
  } else {
    AbortSequence(d, b, out);
  }
}

void FeedSs3(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (IsFinal(b)) {
    EndSs3(d, b, out);
  } else if (IsParameter(b)) {
    Collect(d, b);
  } else if (!d.Pending.empty()) {
    AbortSequence(d, b, out);
  } else {
    // No SS3 sequence goes on like this: it was Alt+O (Alt+Shift+O).
    Finish(d);
    EmitLetter(out, 'O', ModAlt);
    FeedByte(d, b, out);
  }
}

void FeedDcsOrAltP(KeyDecoder& d, std::uint8_t b, Keys& out) {
  // Device control strings (the replies DCS 1 $ r, DCS > |, ...) go on with parameter or
  // intermediate bytes; anything else follows an Alt+P (Alt+Shift+P).
  if (IsParameterOrIntermediate(b)) {
    d.State = State::Dcs;
    Collect(d, b);
    return;
  }
  Finish(d);
  EmitLetter(out, 'P', ModAlt);
  FeedByte(d, b, out);
}

// The answer to DECRQSS SP q, the cursor's style: DCS 1 $ r Ps SP q ST (some xterms say 0
// for 1). Every other device control string is dropped.
void EndDcs(KeyDecoder& d) {
  const std::string_view text = d.Pending;
  if (!d.Overlong && text.size() == 6 && (text[0] == '0' || text[0] == '1') &&
      text.substr(1, 2) == "$r" && text[3] >= '0' && text[3] <= '6' && text.substr(4) == " q")
    d.CursorStyle = text[3] - '0';
  Finish(d);
}

void FeedDcs(KeyDecoder& d, std::uint8_t b) {
  if (b == Esc) {
    d.State = State::DcsEscape;
  } else if (b == Bel) {
    EndDcs(d);
  } else {
    Collect(d, b);
  }
}

void FeedDcsEscape(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (b == '\\') {
    EndDcs(d);
    return;
  }
  // An ESC that is not the string terminator ends the string and begins a sequence.
  Finish(d);
  d.State = State::Escape;
  FeedEscape(d, b, out);
}

void FeedString(KeyDecoder& d, std::uint8_t b) {
  if (b == Bel) {
    Finish(d);
  } else if (b == Esc) {
    d.State = State::StringEscape;
  }
}

void FeedStringEscape(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (b == '\\') {
    Finish(d);
    return;
  }
  // An ESC that is not the string terminator ends the string and begins a sequence.
  d.State = State::Escape;
  FeedEscape(d, b, out);
}

void FeedLinuxConsole(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (b < 0x20 || b > 0x7E) {
    AbortSequence(d, b, out);
    return;
  }
  Finish(d);
  if (const FinalKey* key = FindRow(LinuxConsoleKeys, char(b), &FinalKey::Final)) {
    EmitKey(out, key->Key, key->Mods);
  }
}

void EmitPasted(KeyDecoder& d, std::uint8_t code, Keys& out) {
  if (d.PastedKeys >= MaxPastedKeys) return;
  ++d.PastedKeys;
  out.push_back(PcChar(code));
}

void EmitPastedChar(KeyDecoder& d, char32_t u, Keys& out) {
  ForTypedCodes(u, [&](std::uint8_t code) { EmitPasted(d, code, out); });
}

// One byte of pasted text: never part of a sequence.
void PasteByte(KeyDecoder& d, std::uint8_t b, Keys& out) {
  const bool afterCr = std::exchange(d.PasteAfterCr, false);
  if (d.Utf8.Needed > 0) {
    const Utf8Step step = ReadUtf8(d.Utf8, b);
    if (step == Utf8Step::Done) EmitPastedChar(d, d.Utf8.Code, out);
    if (step != Utf8Step::Broken) return;
  }
  if (b == '\r' || b == '\n') {
    if (b == '\r' || !afterCr) EmitPasted(d, 13, out);  // CR, LF and CR LF end one line
    d.PasteAfterCr = b == '\r';
  } else if (b == '\t') {
    EmitPasted(d, 9, out);
  } else if (b < 0x20 || b == 0x7F) {
    // other control bytes, the ESC of any sequence among them, are dropped
  } else if (b < 0x80) {
    EmitPasted(d, b, out);
  } else if (d.Options.Utf8) {
    ReadUtf8(d.Utf8, b);
  } else if (d.Options.Cp437) {
    EmitPasted(d, b, out);
  } else {
    EmitPastedChar(d, char32_t(b), out);  // ISO-8859-1
  }
}

// What was held as the start of an end marker, after its ESC, was pasted text after all.
void PasteHeld(KeyDecoder& d, Keys& out) {
  const std::string held = std::exchange(d.Pending, {});
  for (std::size_t i = 1; i < held.size(); ++i) PasteByte(d, std::uint8_t(held[i]), out);
}

void EndPaste(KeyDecoder& d) {
  Finish(d);
  d.Utf8 = {};
}

void FeedPaste(KeyDecoder& d, std::uint8_t b, Keys& out) {
  if (++d.PasteBytes > MaxPasteBytes) {
    PasteHeld(d, out);
    EndPaste(d);
    FeedByte(d, b, out);
    return;
  }
  if (!d.Pending.empty() || b == Esc) {
    if (b == std::uint8_t(PasteEnd[d.Pending.size()])) {
      d.Pending += char(b);
      if (d.Pending.size() == PasteEnd.size()) EndPaste(d);
      return;
    }
    // Not the end after all. The marker has no ESC but its first, so only an ESC here can
    // begin it anew.
    PasteHeld(d, out);
    if (b == Esc) {
      d.Pending = char(Esc);
      return;
    }
  }
  PasteByte(d, b, out);
}

void FeedByte(KeyDecoder& d, std::uint8_t b, Keys& out) {
  switch (d.State) {
    case State::Ground: FeedGround(d, b, out); break;
    case State::Escape: FeedEscape(d, b, out); break;
    case State::Csi: FeedCsi(d, b, out); break;
    case State::LinuxConsole: FeedLinuxConsole(d, b, out); break;
    case State::Ss3: FeedSs3(d, b, out); break;
    case State::DcsOrAltP: FeedDcsOrAltP(d, b, out); break;
    case State::String: FeedString(d, b); break;
    case State::StringEscape: FeedStringEscape(d, b, out); break;
    case State::Dcs: FeedDcs(d, b); break;
    case State::DcsEscape: FeedDcsEscape(d, b, out); break;
    case State::MouseReport:
      d.Pending += char(b);
      if (d.Pending.size() == 3) EndX10Mouse(d, out);
      break;
    case State::Paste: FeedPaste(d, b, out); break;
  }
}

// How long the decoder waits for the next byte of what it holds: a paste's idle time; the
// rest of a mouse report once CSI < or CSI M has come, which no person types, long enough
// for a slow link; else the Escape delay.
std::uint64_t WaitLimitMs(const KeyDecoder& d) {
  if (d.State == State::Paste) return PasteIdleMs;
  if (d.State == State::MouseReport || (d.State == State::Csi && d.Pending.starts_with('<')))
    return MouseReportWaitMs;
  return d.Options.EscapeDelayMs;
}

}  // namespace

void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::uint64_t nowMs,
                std::vector<HostKey>& out) {
  if (bytes.empty()) return;
  for (char c : bytes) FeedByte(decoder, std::uint8_t(c), out);
  decoder.LastByteMs = nowMs;
}

// Whatever began with ESC and had no further byte for the delay is over: a lone ESC is the
// Escape key, ESC O and ESC P are Alt+O and Alt+P, and the rest (ESC [ included, which
// could be Alt+[ but more likely is a sequence cut short, and a mouse report that never
// ended) is dropped. A paste is over after
// a second without input: its end marker was lost, and what comes later is typed again.
void ExpireEscape(KeyDecoder& decoder, std::uint64_t nowMs, std::vector<HostKey>& out) {
  if (EscapeWaitMs(decoder, nowMs) != 0) return;
  if (decoder.State == State::Paste) {
    PasteHeld(decoder, out);
    EndPaste(decoder);
    return;
  }
  EmitDanglingEscape(decoder, out);
  Finish(decoder);
}

int EscapeWaitMs(const KeyDecoder& decoder, std::uint64_t nowMs) {
  if (decoder.State == State::Ground) return -1;
  const std::uint64_t waited = nowMs > decoder.LastByteMs ? nowMs - decoder.LastByteMs : 0;
  const std::uint64_t delay = WaitLimitMs(decoder);
  return waited >= delay ? 0 : int(std::min<std::uint64_t>(delay - waited, INT_MAX));
}

}  // namespace zud::host
