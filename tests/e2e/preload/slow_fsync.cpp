// Preloaded into the program by `make bench`: every fsync and fdatasync takes 200 ms more,
// as on a busy disk or a network home, so that the bench shows whether a key waits for one.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int DelayMs = 200;

}  // namespace

extern "C" int fsync(int fd) {
  poll(nullptr, 0, DelayMs);
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  poll(nullptr, 0, DelayMs);
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}
