#include "runtime/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileInput ReadSmallFile(const std::string& path, std::size_t limit) {
  FileInput input;
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return {InputFailure::Open, errno, {}};
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    input = {InputFailure::Open, errno, {}};
  } else if (!S_ISREG(status.st_mode)) {
    input.Failure = InputFailure::NotRegular;
  } else {
    // One byte more than the limit tells a file that is too large, whatever its size says.
    char buffer[4096];
    while (input.Bytes.size() <= limit) {
      const ssize_t n = read(descriptor, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        input = {InputFailure::Read, errno, {}};
        break;
      }
      if (n == 0) break;
      input.Bytes.append(buffer, std::size_t(n));
    }
    if (input.Bytes.size() > limit) input = {InputFailure::TooLarge, 0, {}};
  }
  close(descriptor);
  return input;
}

bool FileModifiedTime(const std::string& path, std::time_t& time) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  time = status.st_mtime;
  return true;
}
