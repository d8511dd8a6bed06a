// Turns the bytes a terminal sends into PC key codes. Pure: no I/O, no globals; the time
// is passed in so that the Escape delay can be tested with a fake clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

struct DecoderOptions {
  bool Utf8 = true;                  // printable input is UTF-8 (else single bytes)
  bool Cp437 = false;                // single bytes are code page 437 codes as they are
  std::uint32_t EscapeDelayMs = 25;  // a lone Escape becomes key 27 after this long
};

// The decoder's state between reads: an unfinished sequence, a paste in progress.
struct KeyDecoder {
  DecoderOptions Options;
  std::string Pending;               // bytes of a sequence not yet complete
  std::uint64_t PendingSinceMs = 0;  // when Pending began (for the Escape delay)
  bool InPaste = false;              // between CSI 200~ and CSI 201~
  std::size_t PastedKeys = 0;        // keys taken from the current paste so far
  bool Dropping = false;             // inside an overlong sequence being skipped
};

// The most keys one paste may give; the rest of the paste is dropped.
constexpr std::size_t MaxPastedKeys = 4096;

// Decodes bytes that arrived at nowMs, appending the finished keys to out.
void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::uint64_t nowMs,
                std::vector<HostKey>& out);

// Called when no byte arrived: a lone Escape older than the delay becomes key 27 (and an
// unfinished sequence that waited as long is dropped or resolved).
void ExpireEscape(KeyDecoder& decoder, std::uint64_t nowMs, std::vector<HostKey>& out);

// Milliseconds until ExpireEscape has something to do, or -1 when nothing is pending.
int EscapeWaitMs(const KeyDecoder& decoder, std::uint64_t nowMs);
