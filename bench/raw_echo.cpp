// The floor of the latency benchmark: in raw mode, writes back every byte it reads, at once.
// It ends on Ctrl+D (4) or when the terminal goes.
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) < 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) < 0) return 1;
  if (write(STDOUT_FILENO, "ready", 5) != 5) return 1;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0 || (n == 1 && buffer[0] == 4)) break;
    if (write(STDOUT_FILENO, buffer, static_cast<size_t>(n)) != n) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
