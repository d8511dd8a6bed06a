#include "support/working_temp_directory.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

WorkingTempDirectory::WorkingTempDirectory() {
  char current[PATH_MAX];
  if (getcwd(current, sizeof current) != nullptr) previous_ = current;
  if (!directory_.Path().empty() && chdir(directory_.Path().c_str()) == 0)
    path_ = directory_.Path();
}

// Back to where the test was, before the directory goes with its member.
WorkingTempDirectory::~WorkingTempDirectory() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
    // Nowhere to go back to: the directory is removed all the same.
  }
}
