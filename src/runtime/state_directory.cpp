#include "runtime/state_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr mode_t PrivateMode = S_IRWXU;

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

std::string StateDirectory(std::string_view name) {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); IsAbsolute(state))
    base = state;
  else if (const char* home = std::getenv("HOME"); IsAbsolute(home))
    base = std::string(home) + "/.local/state";
  else
    return {};
  return base + '/' + std::string(name);
}

int MakePrivateDirectory(const std::string& path) {
  // Each component in turn, from the root: the ones that exist are left as they are.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), PrivateMode) == 0) {
      // The umask may have taken bits that the owner needs.
      if (chmod(part.c_str(), PrivateMode) != 0) return errno;
    } else if (errno != EEXIST) {
      return errno;
    }
    if (slash == std::string::npos) break;
  }
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return errno;
  return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}
