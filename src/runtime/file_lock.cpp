#include "runtime/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A file replaced this many times while it is being locked is taken as in use.
constexpr int LockTries = 8;

}  // namespace

bool SameFile(int descriptor, const std::string& path) {
  struct stat open {};
  struct stat named {};
  if (fstat(descriptor, &open) != 0 || lstat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

LockedFile LockExistingFile(const std::string& path) {
  for (int tries = 0; tries < LockTries; ++tries) {
    const int descriptor =
        open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return {.Error = errno};
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(descriptor);
      if (error == EWOULDBLOCK) return {.Held = true};
      return {.Error = error};
    }
    // Its holder may have renamed a new file over it, or removed it, before letting go.
    if (SameFile(descriptor, path)) return {.Descriptor = descriptor};
    close(descriptor);
  }
  return {.Held = true};
}

int LockDescriptor(int descriptor) {
  return flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

void ReleaseLock(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}
