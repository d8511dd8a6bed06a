// The check of the nodelist entry line at the save: the fields a nodelist reader needs in
// their places, a whole phone number, and a line no longer than a nodelist holds.
#pragma once

#include <string>
#include <vector>

#include "app/application.h"

// One broken rule: the form row to fix (1 to 14) and what is wrong, in words.
struct LineProblem {
  int Row = 0;
  std::string Text;
};

// What the line that the record gives breaks, in the order of its fields; none when every
// rule holds. The record is only read.
std::vector<LineProblem> NodelistProblems(const ApplicationRecord& application);
