#include "support/state_home.h"

#include <stdlib.h>

#include <filesystem>

namespace {

class StateRoot {
 public:
  StateRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zudapp-state-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~StateRoot() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  StateRoot(const StateRoot&) = delete;
  StateRoot& operator=(const StateRoot&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string& Root() {
  static const StateRoot root;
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
