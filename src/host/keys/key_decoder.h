// Turns the bytes a terminal sends into PC key codes. Pure: no I/O, no globals; the time
// is passed in so that the Escape delay can be tested with a fake clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/keys/key_utf8.h"

namespace zud::host {

struct DecoderOptions {
  bool Utf8 = true;                  // printable input is UTF-8 (else single bytes)
  bool Cp437 = false;                // single bytes are code page 437 codes as they are
  std::uint32_t EscapeDelayMs = 25;  // a lone Escape becomes key 27 after this long
  bool Mouse = false;                // mouse reports become mouse events (else dropped)
};

// Where the decoder stands between two bytes.
enum class KeyDecoderState : std::uint8_t {
  Ground,        // between keys
  Escape,        // after ESC
  Csi,           // after ESC [, reading parameters
  LinuxConsole,  // after ESC [ [, the Linux console's F1-F5
  Ss3,           // after ESC O
  DcsOrAltP,     // after ESC P: a device control string follows, or Alt+P was typed
  String,        // inside an OSC, APC or PM string, up to BEL or ESC backslash
  StringEscape,  // after an ESC inside a string
  Dcs,           // inside a device control string (a reply), kept in Pending
  DcsEscape,     // after an ESC inside a device control string
  MouseReport,   // the three bytes after CSI M (an X10 mouse report), kept in Pending
  Paste,         // between CSI 200~ and CSI 201~
};

// The decoder's state between reads: an unfinished sequence, a paste in progress.
struct KeyDecoder {
  DecoderOptions Options;
  KeyDecoderState State = KeyDecoderState::Ground;
  std::string Pending;           // the parameter bytes of a sequence; in a paste, the
                                 // start of what may be its end marker
  bool Overlong = false;         // the sequence outgrew Pending: skipped to its final byte
  std::uint64_t LastByteMs = 0;  // when the last bytes came (the Escape delay runs from it)
  Utf8Reader Utf8;               // a character split across reads
  std::size_t PastedKeys = 0;    // keys taken from the current paste so far
  std::size_t PasteBytes = 0;    // bytes of the current paste so far
  bool PasteAfterCr = false;     // the last pasted byte was CR: an LF now ends no new line
  int CursorStyle = -1;          // the terminal's answer to DECRQSS SP q (0 to 6), or -1
};

// The most keys one paste may give; the rest of the paste is dropped.
constexpr std::size_t MaxPastedKeys = 4096;
// A paste whose end marker does not come is over after this long without a byte, or after
// this many bytes, so that a lost marker cannot turn every later key into dropped text.
constexpr std::uint32_t PasteIdleMs = 1000;
constexpr std::size_t MaxPasteBytes = 64 * 1024;

// Once CSI < or CSI M has come, the rest of the mouse report is waited for this long, so
// that a report split by a slow link is still one mouse event; one that never ends is
// dropped whole.
constexpr std::uint32_t MouseReportWaitMs = 500;

// Decodes bytes that arrived at nowMs, appending the finished keys to out.
void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::uint64_t nowMs,
                std::vector<HostKey>& out);

// Called when no byte arrived: a lone Escape older than the delay becomes key 27 (and an
// unfinished sequence that waited as long is dropped or resolved); a paste without a byte
// for PasteIdleMs is over.
void ExpireEscape(KeyDecoder& decoder, std::uint64_t nowMs, std::vector<HostKey>& out);

// Milliseconds until ExpireEscape has something to do, or -1 when nothing is pending.
int EscapeWaitMs(const KeyDecoder& decoder, std::uint64_t nowMs);

}  // namespace zud::host
