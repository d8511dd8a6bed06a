#include "support/state_home.h"

#include "support/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>

namespace {

const std::string& Root() {
  static const ScratchDirectory root("zudapp-state");
  return root.Path();
}

}  // namespace

void ResetStateHome() {
  const std::string& root = Root();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(root, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  std::filesystem::create_directory(root + "/home", ignored);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_STATE_HOME", StateHome().c_str(), 1);
}

std::string StateHome() {
  return Root() + "/state";
}

std::string DraftFile() {
  return StateHome() + "/zudapp/draft.app";
}
