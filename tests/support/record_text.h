// A record as text, one field a line, bytes outside printable ASCII as \xNN: two records
// compared this way show where they differ.
#pragma once

#include <string>
#include <string_view>

#include "app/application.h"

std::string RecordText(const ApplicationRecord& record);

// A text with its control and high bytes made visible.
std::string Visible(std::string_view text);
