#include "host/key_decoder.h"

void DecodeKeys(KeyDecoder&, std::string_view, std::uint64_t, std::vector<HostKey>&) {}
void ExpireEscape(KeyDecoder&, std::uint64_t, std::vector<HostKey>&) {}
int EscapeWaitMs(const KeyDecoder&, std::uint64_t) {
  return -1;
}
