// The parameters of a control sequence as terminals send them: "1;5" in CSI 1;5D, "97:65;2"
// in kitty's CSI 97:65;2u.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zud::host {

struct CsiParams {
  char Marker = 0;                        // a private marker in front (? < = >), or 0
  bool Intermediate = false;              // bytes 0x20-0x2F came before the final byte
  bool Malformed = false;                 // a marker or parameter byte where none may stand
  std::uint8_t Count = 0;                 // parameters given, empty ones included
  std::array<std::uint32_t, 4> Values{};  // each one's first field (0 when empty); the
                                          // fields after a ':' and parameters past the
                                          // fourth are not kept
};

// Reads the bytes between the introducer and the final byte.
CsiParams ParseCsiParams(std::string_view bytes);

// The modifier bits of a modifier parameter, which is 1 + the bits (Shift 1, Alt 2, Ctrl 4,
// then Meta or Super, Hyper, ...); empty or 1 for none. Caps Lock and Num Lock (64, 128),
// which kitty may report, are left out: they change no key here.
std::uint32_t ModifierBits(std::uint32_t parameter);

}  // namespace zud::host
