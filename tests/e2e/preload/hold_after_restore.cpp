// Preloaded into the program by the end-to-end test of keys that come as a run ends: once
// the program has put the terminal's settings back (the tcsetattr that turns canonical mode
// on again), it waits until a SIGINT is pending, at most five seconds, so that the test can
// type Ctrl+C at the very moment the settings are back, when the terminal makes it a signal.
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>

extern "C" int tcsetattr(int fd, int actions, const termios* settings) {
  using Call = int (*)(int, int, const termios*);
  static const Call real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "tcsetattr"));
  const int result = real(fd, actions, settings);
  if (result == 0 && (settings->c_lflag & ICANON)) {
    for (int waited = 0; waited < 5000; waited += 5) {
      sigset_t pending;
      if (sigpending(&pending) == 0 && sigismember(&pending, SIGINT)) break;
      poll(nullptr, 0, 5);
    }
  }
  return result;
}
