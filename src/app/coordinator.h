// The net coordinator's contact data, shown by the introduction and the closing screen.
#pragma once

#include <array>
#include <string_view>

// Country code, area code, exchange and line number, joined by dashes.
constexpr std::string_view CoordinatorPhone = "1-512-555-0142";

struct NetmailContact {
  std::string_view NetName;  // exactly 7 characters
  std::string_view Address;  // at most 10 characters
};

constexpr std::array<NetmailContact, 4> NetmailContacts = {{
    {"FidoNet", "1:382/1042"},
    {"CodeNet", "77:1/0"},
    {"DevsNet", "101:200/1"},
    {"Zud Net", "700:1/0"},
}};
