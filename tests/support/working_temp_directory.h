// A temporary directory of the test's own, made the current directory while it lives.
#pragma once

#include <string>

#include "support/scratch_directory.h"

class WorkingTempDirectory {
 public:
  WorkingTempDirectory();
  ~WorkingTempDirectory();
  WorkingTempDirectory(const WorkingTempDirectory&) = delete;
  WorkingTempDirectory& operator=(const WorkingTempDirectory&) = delete;
  const std::string& Path() const { return path_; }

 private:
  ScratchDirectory directory_{"zudapp-test"};
  std::string path_;  // empty unless it became the current directory
  std::string previous_;
};
