#include "support/temp_dir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

TempDirectory::TempDirectory() {
  char current[PATH_MAX];
  if (getcwd(current, sizeof current) != nullptr) previous_ = current;
  std::string pattern = (std::filesystem::temp_directory_path() / "zudapp-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
}

TempDirectory::~TempDirectory() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) return;
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
