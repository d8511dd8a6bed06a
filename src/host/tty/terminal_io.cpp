#include "host/tty/terminal_io.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace zud::host {

TerminalLink Terminal;

namespace {

// Each screen has its own stack of kitty keyboard flags, so the push follows the switch.
constexpr std::string_view EnterScreen = "\x1b[?1049h\x1b[>1u";
// Autowrap off, so that the bottom-right cell can be written without scrolling; bracketed
// paste on. The frame or the notice that follows in the same write hides the cursor and
// clears, which also wipes whatever a terminal printed for a sequence it does not know.
constexpr std::string_view EnterModes = "\x1b[?7l\x1b[?2004h";
// Presses, releases and the wheel (1000), reported in the SGR form (1006), which has no
// limit on the column and cannot be mistaken for typed characters.
constexpr std::string_view MouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1000l";

// A CAN first ends any sequence that a discard of unread output cut short; synchronized
// output ends next, in case a frame was cut short; the kitty flags are popped while still
// on the alternate screen that holds them.
constexpr std::string_view RestoreFirst = "\x18\x1b[?2026l\x1b[<u";
constexpr std::string_view RestoreBefore = "\x1b[?2004l\x1b[?7h";
constexpr std::string_view DefaultCursor = "\x1b[0 q";
// DECRQSS for DECSCUSR: the terminal answers DCS 1 $ r Ps SP q ST.
constexpr std::string_view AskCursorStyle = "\x1bP$q q\x1b\\";
constexpr std::string_view DefaultLinuxCursor = "\x1b[?0c";
constexpr std::string_view RestoreAfter = "\x1b[?25h\x1b[0m\x1b[?1049l";

void Append(std::string_view bytes) {
  std::memcpy(Terminal.Restore + Terminal.RestoreSize, bytes.data(), bytes.size());
  Terminal.RestoreSize += bytes.size();
}

void AppendEnter(std::string_view bytes) {
  std::memcpy(Terminal.Enter + Terminal.EnterSize, bytes.data(), bytes.size());
  Terminal.EnterSize += bytes.size();
}

termios RawSettings(termios t) {
  // No break, parity or CR/NL translation of input, and no flow control: Ctrl+S, Ctrl+Q,
  // Enter and Ctrl+J arrive as themselves.
  t.c_iflag &=
      ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  t.c_oflag &= ~tcflag_t(OPOST);
  // No echo, no line editing, and no Ctrl+V or Ctrl+O handling. Of the signal keys only the
  // suspend character is left, so that Ctrl+Z suspends as in any full-screen program, while
  // Ctrl+C and Ctrl+\ arrive as the keys 3 and 28.
  t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | IEXTEN);
  t.c_lflag |= ISIG;
  t.c_cc[VINTR] = _POSIX_VDISABLE;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  t.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

bool WaitWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  while (poll(&p, 1, -1) < 0)
    if (errno != EINTR) return false;
  return (p.revents & POLLOUT) != 0;
}

// How long after its start the restore waits for a terminal that takes nothing before it
// discards the output the terminal has not read: that is the alternate screen's, which is
// being left. The final screen, which nothing replaces, is waited for until later before it
// is given up: long enough for a terminal that is slow under load, and short enough that one
// that stopped reading lets the program end within 100 ms of an ending signal.
constexpr int RestoreWaitMs = 20;
constexpr int FinalScreenWaitMs = 90;
constexpr int WaitStepMs = 5;

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes bytes without ever blocking for long, so that a terminal that stopped reading (a
// stalled connection) cannot keep the program from ending. It waits for the terminal until
// deadlineMs (of MonotonicMs); what the terminal has not taken then is discarded, when
// discardUnread says so, to make room; else the rest is not written. Returns whether all of
// it was written with nothing discarded. Async-signal-safe.
bool WriteWithoutBlocking(const char* bytes, std::size_t left, bool discardUnread,
                          std::int64_t deadlineMs) {
  const int flags = fcntl(Terminal.Out, F_GETFL);
  const bool madeNonBlocking =
      flags >= 0 && !(flags & O_NONBLOCK) && fcntl(Terminal.Out, F_SETFL, flags | O_NONBLOCK) == 0;
  bool discarded = false;
  while (left > 0 && !Terminal.Gone) {
    const ssize_t n = write(Terminal.Out, bytes, left);
    if (n > 0) {
      bytes += n;
      left -= std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const std::int64_t waitMs = deadlineMs - MonotonicMs(); waitMs > 0) {
        pollfd p{Terminal.Out, POLLOUT, 0};
        poll(&p, 1, int(std::min<std::int64_t>(waitMs, WaitStepMs)));
      } else if (discardUnread && !discarded) {
        tcflush(Terminal.Out, TCOFLUSH);
        discarded = true;
      } else {
        break;
      }
    } else {
      Terminal.Gone = 1;
    }
  }
  // The descriptor may be shared with the shell (standard output), which expects it blocking.
  if (madeNonBlocking) fcntl(Terminal.Out, F_SETFL, flags);
  return left == 0 && !discarded && !Terminal.Gone;
}

}  // namespace

const char* OpenTerminal() {
  const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd >= 0 && tcgetattr(fd, &Terminal.Saved) == 0) {
    Terminal.In = Terminal.Out = fd;
    return nullptr;
  }
  if (fd >= 0) close(fd);
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
      tcgetattr(STDIN_FILENO, &Terminal.Saved) == 0) {
    Terminal.In = STDIN_FILENO;
    Terminal.Out = STDOUT_FILENO;
    return nullptr;
  }
  return "no /dev/tty, and standard input and output are not both terminals";
}

void PrepareRestore(bool linuxCursor) {
  static_assert(RestoreFirst.size() + MouseOff.size() + RestoreBefore.size() +
                    DefaultCursor.size() + RestoreAfter.size() <=
                sizeof Terminal.Restore);
  static_assert(DefaultLinuxCursor.size() <= DefaultCursor.size());
  Terminal.LinuxCursor = linuxCursor;
  Terminal.AskCursorStyle = !linuxCursor;
  Terminal.RestoreSize = 0;
  Append(RestoreFirst);
  if (Terminal.Mouse) Append(MouseOff);
  Append(RestoreBefore);
  if (linuxCursor) {
    Append(DefaultLinuxCursor);
  } else {
    char style[] = "\x1b[0 q";
    if (Terminal.CursorStyle >= 0 && Terminal.CursorStyle <= 6)
      style[2] = char('0' + Terminal.CursorStyle);
    Append(std::string_view(style, DefaultCursor.size()));
  }
  Append(RestoreAfter);
}

void KeepCursorStyle(int style) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  Terminal.CursorStyle = style;
  const bool ask = Terminal.AskCursorStyle;
  PrepareRestore(Terminal.LinuxCursor);
  Terminal.AskCursorStyle = ask;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void EnterProgramMode() {
  static_assert(EnterScreen.size() + EnterModes.size() + MouseOn.size() + AskCursorStyle.size() <=
                sizeof Terminal.Enter);
  const bool onScreen = Terminal.ProgramMode;
  Terminal.ProgramMode = 1;
  const termios raw = RawSettings(Terminal.Saved);
  if (tcsetattr(Terminal.In, TCSADRAIN, &raw) < 0 && errno != EINTR)
    SayFailure("cannot switch the terminal to raw mode");
  // After a stop this process did not see coming, the screen is still the alternate one
  // with the flag pushed; the modes may have been changed by the shell meanwhile.
  Terminal.EnterSize = 0;
  if (!onScreen) AppendEnter(EnterScreen);
  AppendEnter(EnterModes);
  if (Terminal.Mouse) AppendEnter(MouseOn);
  if (Terminal.AskCursorStyle) AppendEnter(AskCursorStyle);
  Terminal.AskCursorStyle = false;
}

void LeaveProgramMode(bool inSignal, std::string_view finalScreen) {
  // Outside a handler, every signal waits until the restore is done, so that an ending
  // signal cannot restore a second time over it; the restore is bounded, so it cannot wait
  // long.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  if (!inSignal) sigprocmask(SIG_BLOCK, &all, &previous);
  if (Terminal.ProgramMode) {
    // Nothing to put back on a screen that was never entered. Never discarding for the final
    // screen: what the terminal has not read yet is the restore.
    Terminal.EnterSize = 0;
    const std::int64_t startMs = MonotonicMs();
    if (Terminal.OnScreen &&
        WriteWithoutBlocking(Terminal.Restore, Terminal.RestoreSize, true,
                             startMs + RestoreWaitMs) &&
        !finalScreen.empty() &&
        !WriteWithoutBlocking(finalScreen.data(), finalScreen.size(), false,
                              startMs + FinalScreenWaitMs)) {
      // The terminal stopped reading in the middle of the final screen, which would leave its
      // colours, or a sequence cut short, to the shell: what it has not read is discarded,
      // and the restore goes again, so that it is left as it was, without the final screen.
      tcflush(Terminal.Out, TCOFLUSH);
      WriteWithoutBlocking(Terminal.Restore, Terminal.RestoreSize, true, 0);
    }
    Terminal.OnScreen = 0;
    // At once: waiting for the output to drain could wait for ever on a stalled terminal,
    // and the restore bytes were processed as they were written. Input typed for the
    // program does not go on to the shell.
    if (tcsetattr(Terminal.In, TCSANOW, &Terminal.Saved) < 0 && !Terminal.Gone)
      SayFailure("cannot put the terminal settings back; 'stty sane' restores them");
    if (!Terminal.Gone) tcflush(Terminal.In, TCIFLUSH);
    Terminal.ProgramMode = 0;
  }
  if (!inSignal) sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool WriteTerminal(std::string_view bytes) {
  std::string withEnter;
  if (Terminal.EnterSize > 0) {
    withEnter.assign(Terminal.Enter, Terminal.EnterSize);
    withEnter += bytes;
    bytes = withEnter;
    Terminal.EnterSize = 0;
    Terminal.OnScreen = 1;  // from here on, even a write cut short needs the restore
  }
  while (!bytes.empty() && !Terminal.Gone) {
    const ssize_t n = write(Terminal.Out, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitWritable(Terminal.Out)) Terminal.Gone = 1;
    } else {
      Terminal.Gone = 1;  // EIO after a hang-up; a write of 0 would only repeat
    }
  }
  return !Terminal.Gone;
}

std::size_t ReadTerminal(char* buffer, std::size_t size) {
  const ssize_t n = read(Terminal.In, buffer, size);
  if (n > 0) return std::size_t(n);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  Terminal.Gone = 1;  // end of file or EIO: the terminal hung up
  return 0;
}

void DrainTerminalInput() {
  if (Terminal.Gone) return;
  char buffer[256];
  // Bounded, so that a terminal that never stops sending cannot hold the end up.
  for (int i = 0; i < 64; ++i) {
    pollfd p{Terminal.In, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) break;
    if (read(Terminal.In, buffer, sizeof buffer) <= 0) break;
  }
  tcflush(Terminal.In, TCIFLUSH);
}

void SayFailure(std::string_view what) {
  const int savedErrno = errno;
  char line[160];
  std::size_t n = 0;
  for (std::string_view part : {std::string_view("zudapp: "), what, std::string_view("\n")})
    for (char ch : part)
      if (n < sizeof line) line[n++] = ch;
  if (write(STDERR_FILENO, line, n) < 0) {
    // Standard error is gone too; nothing is left to tell.
  }
  errno = savedErrno;
}

TerminalSize ReadTerminalSize() {
  winsize size{};
  if (ioctl(Terminal.In, TIOCGWINSZ, &size) < 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace zud::host
