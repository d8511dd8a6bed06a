// Preloaded into the program by the end-to-end tests that act during the save: the first
// fsync, which flushes the application file before it is renamed into place, waits ten
// seconds, so that the test finds the temporary file on disk and can send its signal then.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fsync(int fd) {
  static bool waited = false;
  if (!waited) {
    waited = true;
    poll(nullptr, 0, 10000);
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}
