#include "runtime/state_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

namespace {

// Why a directory or file that stat describes is not the user's own, or empty; the mend
// gives the user's own the mode the program makes it with.
std::string OwnershipProblem(const std::string& path, const struct stat& status) {
  if (status.st_uid != geteuid()) return path + " belongs to another user";
  const char* mode = S_ISDIR(status.st_mode) ? "700" : "600";
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return path + " can be written by others; \"chmod " + mode + " " + path + "\" mends it";
  return {};
}

bool IsDirectory(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

StateDirectoryUse LookAtStateDirectory(std::string_view name) {
  StateDirectoryUse use;
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // Nothing is made in a home that is not there: it is not this user's place.
  if (!IsAbsolute(state) && IsAbsolute(home) && !IsDirectory(home)) {
    use.Problem = std::string("the home directory ") + home + " does not exist";
    return use;
  }
  use.Path = StateDirectory(name);
  if (use.Path.empty()) return use;
  struct stat status {};
  if (stat(use.Path.c_str(), &status) != 0) {
    if (errno != ENOENT) use.Problem = use.Path + ": " + std::strerror(errno);
    return use;
  }
  use.Exists = true;
  if (!S_ISDIR(status.st_mode))
    use.Problem = use.Path + " is not a directory";
  else
    use.Problem = OwnershipProblem(use.Path, status);
  if (use.Problem.empty() && access(use.Path.c_str(), W_OK | X_OK) != 0)
    use.Problem = use.Path + " cannot be written: " + std::strerror(errno);
  return use;
}

std::string NotOwnFileProblem(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {};
  return OwnershipProblem(path, status);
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
