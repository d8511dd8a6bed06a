// The addresses of the mail networks the coordinator is reached on: zone:net/node, a point
// after a full stop, a domain after "@" (4D or 5D), and the names of those networks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct FtnAddress {
  std::uint16_t Zone = 0;  // 1 to 65535
  std::uint16_t Net = 0;
  std::uint16_t Node = 0;
  std::uint16_t Point = 0;  // 0: the node itself
  std::string Domain;       // empty unless given
  // The same system: the domain, which only says which network, is left out.
  bool SameSystem(const FtnAddress& other) const {
    return Zone == other.Zone && Net == other.Net && Node == other.Node && Point == other.Point;
  }
};

// What an address may look like, for the messages that refuse one.
constexpr std::string_view FtnAddressForm = "zone:net/node[.point][@domain]";

// Reads text as a whole address into address; false, with address as it was, when it is not
// one (a missing or extra part, a number above 65535, zone 0, a domain of other characters
// than letters, digits, "-", "_" and ".", or longer than 32).
bool ParseFtnAddress(std::string_view text, FtnAddress& address);

// "1:234/5", with ".6" for a point and "@domain" when there is one.
std::string FtnAddressText(const FtnAddress& address);
// "1:234/5" whatever the point and the domain, as an INTL line has it.
std::string FtnNodeText(const FtnAddress& address);

// Whether two names of a network are the same one: letters and digits compared without
// case, everything else left out, so that "Fido Net" and "FIDONET" are "FidoNet".
bool SameNetName(std::string_view a, std::string_view b);
