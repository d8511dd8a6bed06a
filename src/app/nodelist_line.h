// The ready-made nodelist entry line that closes the application file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/application.h"

// The longest line a nodelist holds, without its line end.
constexpr std::size_t NodelistLineLimit = 157;

// A nodelist field of a typed answer: blanks become underscores. It does more than its name
// says: commas are dropped, and a character above 127 becomes its plain ASCII letters or
// nothing (NodelistAscii).
std::string SpacesToUnderscores(std::string_view text);

// "Hub,000," then system name, location, operator, phone, baud (capped at 9600) and the
// flags, without the line end.
std::string NodelistLine(const ApplicationRecord& application);
