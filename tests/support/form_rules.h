// Whether a record is one the form could hold: each text by the rule of the input that
// takes it, and the choices within their lists. For the reader's tests and its fuzz target,
// which hold every record the reader gives back to it.
#pragma once

#include <string>

#include "app/application.h"

// The first field of record that the form could not have given it, "" for none.
std::string BrokenFormRule(const ApplicationRecord& record);
