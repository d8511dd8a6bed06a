#include "host/keys/key_csi.h"

namespace zud::host {

namespace {

// Large enough for any key number a terminal sends (kitty's reach U+10FFFF); a longer
// number saturates rather than overflows.
constexpr std::uint32_t MaxValue = 0xFFFFFF;

}  // namespace

CsiParams ParseCsiParams(std::string_view bytes) {
  CsiParams params;
  if (!bytes.empty() && bytes.front() >= 0x3C && bytes.front() <= 0x3F) {
    params.Marker = bytes.front();
    bytes.remove_prefix(1);
  }
  if (bytes.empty()) return params;
  params.Count = 1;
  bool inSubField = false;
  for (char c : bytes) {
    if (c >= 0x20 && c <= 0x2F) {
      params.Intermediate = true;
    } else if (params.Intermediate || (c >= 0x3C && c <= 0x3F)) {
      params.Malformed = true;
    } else if (c == ';') {
      if (params.Count < 255) ++params.Count;
      inSubField = false;
    } else if (c == ':') {
      inSubField = true;
    } else if (!inSubField && params.Count <= params.Values.size()) {
      std::uint32_t& value = params.Values[params.Count - 1];
      value = value > MaxValue / 10 ? MaxValue : value * 10 + std::uint32_t(c - '0');
    }
  }
  return params;
}

std::uint32_t ModifierBits(std::uint32_t parameter) {
  return parameter > 1 ? (parameter - 1) & ~std::uint32_t(64 | 128) : 0;
}

}  // namespace zud::host
