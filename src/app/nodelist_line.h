// The ready-made nodelist entry line that closes the application file.
#pragma once

#include <string>
#include <string_view>

#include "app/application.h"

// A nodelist field: blanks become underscores and commas are dropped.
std::string SpacesToUnderscores(std::string_view text);

// "Hub,000," then system name, location, operator, phone, baud (capped at 9600) and the
// flags, without the line end.
std::string NodelistLine(const ApplicationRecord& application);
