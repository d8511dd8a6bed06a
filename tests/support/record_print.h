// How a record shows in a failed comparison: the file the writer makes of it, passwords
// included, with its control and high bytes made visible, and what the file leaves out.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "app/application.h"

// Found by GoogleTest for EXPECT_EQ on two records.
void PrintTo(const ApplicationRecord& record, std::ostream* out);

// A text with its control and high bytes made visible as \xNN.
std::string Visible(std::string_view text);
