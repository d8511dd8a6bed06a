// The host of the program: the PC page on the real terminal, its keys from it.
#include "host/tty/terminal_host.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/key_codes.h"
#include "host/keys/key_decoder.h"
#include "host/render/renderer.h"
#include "host/tty/terminal_env.h"
#include "host/tty/terminal_io.h"
#include "host/tty/terminal_signals.h"
#include "runtime/decimal_text.h"
#include "runtime/program_note.h"

namespace zud::host {
namespace {

constexpr int HangUpExitCode = 128 + SIGHUP;
constexpr std::string_view ClearPage = "\x1b[m\x1b[H\x1b[2J";

// What the terminal shows: unknown (after a resize, a stop or at start), the page as Shown,
// or the notice that it is too small.
enum class Showing { Unknown, Page, Notice };

struct HostState {
  TerminalCaps Caps;
  KeyDecoder Decoder;
  int FrameFd = -1;              // where "frame N" lines go for the end-to-end tests, or -1
  std::uint64_t InputBytes = 0;  // read from the terminal so far: the N of those lines
  Showing Screen = Showing::Unknown;
  Frame Shown;
  TerminalState Known;  // what the renderer knows of the terminal; {} after other writes
  Frame Latest;         // the last frame presented, shown again once the terminal is large enough
  bool HaveLatest = false;
  TerminalSize Size;
  bool Ending = false;
};

HostState Host;

std::uint64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
}

// A terminal that does not report its size is taken to be large enough.
bool TooSmall() {
  return Host.Size.Columns > 0 && Host.Size.Rows > 0 &&
         (Host.Size.Columns < PageColumns || Host.Size.Rows < PageRows);
}

[[noreturn]] void EndProcess(int exitCode, const Frame* finalFrame, std::string_view note) {
  if (Host.Ending) _exit(exitCode);
  Host.Ending = true;
  // The end is decided: a Ctrl+C still coming once the settings are back is no SIGINT.
  HoldKeyboardSignals();
  DrainTerminalInput();
  LeaveProgramMode(false, finalFrame ? RenderFinalScreen(*finalFrame, Host.Caps) : "");
  Host.Known = {};
  if (!note.empty()) PrintNote(note);
  std::exit(exitCode);
}

void EndIfHungUp() {
  if (Terminal.Gone) EndProcess(HangUpExitCode, nullptr, {});
}

// Brings the terminal up to date with Latest, or with the notice while it is too small.
void ShowLatest() {
  if (TooSmall()) {
    if (Host.Screen != Showing::Notice) {
      WriteTerminal(RenderSizeNotice(Host.Size.Columns, Host.Size.Rows, Host.Caps));
      Host.Known = {};
    }
    Host.Screen = Showing::Notice;
  } else if (Host.HaveLatest) {
    WriteTerminal(RenderFrame(Host.Screen == Showing::Page ? &Host.Shown : nullptr, Host.Latest,
                              Host.Caps, Host.Known));
    Host.Shown = Host.Latest;
    Host.Screen = Showing::Page;
  }
  // For an ending signal; the notice is no screen to keep.
  if (Host.Screen == Showing::Page)
    KeepFinalFrame(Host.Latest, Host.Caps);
  else
    DropFinalFrame();
  EndIfHungUp();
}

void RedrawAll() {
  Host.Size = ReadTerminalSize();
  Host.Screen = Showing::Unknown;
  Host.Known = {};
  ShowLatest();
}

// Acts on the signals noted since the last look, until none is left; without a noted signal
// it makes no system call, so that a key costs only its poll, its read and its frame's write.
// Each pass empties the self-pipe before taking the signals, so that no byte is left behind
// for a signal already acted on (a spurious wake-up would announce a wait before the next
// signal is seen). The signals that end the run need no look: their handlers end it.
void ActOnSignals() {
  for (;;) {
    if (!SignalNoted()) return;
    ClearSignalWake();
    bool redraw = false;
    if (TakeSignal(SIGTSTP)) {
      // With no alternate screen the page would stay there under the shell's messages.
      if (Host.Caps.MayLackAltScreen) WriteTerminal(ClearPage);
      LeaveProgramMode(false);
      StopProcess();
      // Continued, or never stopped (an orphaned process group): the SIGCONT noted during
      // the stop is this one.
      ClearSignalWake();
      TakeSignal(SIGCONT);
      EnterProgramMode();
      redraw = true;
    }
    if (TakeSignal(SIGCONT)) {
      // Stopped by a signal that cannot be caught: the shell may have reset the settings.
      EnterProgramMode();
      redraw = true;
    }
    if (TakeSignal(SIGWINCH)) redraw = true;
    if (!redraw) return;
    RedrawAll();
  }
}

// Tells a test that all input so far has been acted on and shown.
void ReportWaiting() {
  if (Host.FrameFd < 0) return;
  const std::string line = "frame " + DecimalText(Host.InputBytes) + "\n";
  if (write(Host.FrameFd, line.data(), line.size()) < 0) {
    // The test stopped listening; that is its business.
  }
}

// Only a pipe or a socket that a test handed over: never the terminal, a file, or standard
// input, output or error, where the lines would land on the page or in the user's data.
void OpenFrameReport() {
  const int fd = ParseDescriptor(std::getenv("ZUDAPP_FRAME_FD"));
  struct stat status {};
  if (fd <= STDERR_FILENO || fstat(fd, &status) < 0) return;
  if (!S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode)) return;
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) < 0) return;
  Host.FrameFd = fd;
}

// The key that the terminal's suspend character stands for when a terminal reports it as a
// key (the kitty keyboard protocol's CSI 122;5u for Ctrl+Z): typed as a byte, the terminal
// itself turns it into SIGTSTP, and the program never sees it.
bool IsSuspendKey(const HostKey& key) {
  const cc_t suspend = Terminal.Saved.c_cc[VSUSP];
  return key.Char != 0 && suspend != _POSIX_VDISABLE && key.Char == suspend;
}

// Keys that the host acts on itself: Ctrl+C while the size notice shows ends the run as
// SIGINT does (elsewhere it is a key), and the suspend key stops the program as SIGTSTP
// does. Returns whether a stop is to be acted on before the keys.
bool ActOnHostKeys(std::vector<HostKey>& keys) {
  constexpr HostKey ctrlC{KeyCode::CtrlBreak, 0};
  if (TooSmall() && std::ranges::find(keys, ctrlC) != keys.end()) DieOfSignal(SIGINT);
  if (std::erase_if(keys, IsSuspendKey) == 0) return false;
  raise(SIGTSTP);
  return true;
}

[[noreturn]] void Refuse(const char* why) {
  PrintNote("needs an interactive terminal (" + std::string(why) + ')');
  std::exit(1);
}

}  // namespace

void TerminalOpen(const TerminalOptions& options) {
  Host = HostState{};
  if (const char* why = OpenTerminal()) Refuse(why);
  const char* term = std::getenv("TERM");
  if (!UsableTerm(term)) Refuse(term && *term ? "TERM is dumb" : "TERM is not set");

  // Only the codeset is wanted; the program's own character handling stays in the C locale.
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");
  const TerminalChoice choice = ChooseTerminal({.Term = term,
                                                .ColorTerm = std::getenv("COLORTERM"),
                                                .NoColor = std::getenv("NO_COLOR"),
                                                .Codeset = codeset.c_str(),
                                                .EscDelay = std::getenv("ESCDELAY"),
                                                .Sty = std::getenv("STY"),
                                                .Tmux = std::getenv("TMUX"),
                                                .Mouse = options.Mouse});
  Host.Caps = choice.Caps;
  Host.Decoder.Options = choice.Decoder;
  Terminal.Mouse = choice.Decoder.Mouse;

  PrepareRestore(Host.Caps.LinuxCursor);
  OpenFrameReport();
  InstallSignalHandlers();
  Host.Size = ReadTerminalSize();
  EnterProgramMode();
  EndIfHungUp();
}

}  // namespace zud::host

using namespace zud::host;

void HostPresent(const Frame& frame) {
  Host.Latest = frame;
  Host.HaveLatest = true;
  ShowLatest();
}

bool HostReadKeys(std::deque<HostKey>& queue, int timeoutMs) {
  const std::uint64_t deadline = timeoutMs >= 0 ? NowMs() + std::uint64_t(timeoutMs) : 0;
  std::vector<HostKey> keys;
  char buffer[4096];
  for (;;) {
    ActOnSignals();
    if (ActOnHostKeys(keys)) continue;
    if (TooSmall()) keys.clear();
    if (!keys.empty()) break;
    const std::uint64_t now = NowMs();
    int waitMs = EscapeWaitMs(Host.Decoder, now);
    if (waitMs < 0) ReportWaiting();
    if (timeoutMs >= 0) {
      if (now >= deadline) return false;
      const int left = int(deadline - now);
      waitMs = waitMs < 0 ? left : std::min(waitMs, left);
    }
    pollfd fds[2] = {{Terminal.In, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    const int ready = poll(fds, 2, waitMs);
    // A wake-up byte with no signal noted is left from a signal already acted on.
    if (ready > 0 && (fds[1].revents & POLLIN) && !SignalNoted()) ClearSignalWake();
    if (ready < 0) {
      if (errno != EINTR && errno != EAGAIN) Terminal.Gone = 1;
    } else if (ready == 0) {
      ExpireEscape(Host.Decoder, NowMs(), keys);
    } else if (fds[0].revents & POLLIN) {
      const std::size_t n = ReadTerminal(buffer, sizeof buffer);
      Host.InputBytes += n;
      if (n > 0) DecodeKeys(Host.Decoder, std::string_view(buffer, n), NowMs(), keys);
      // The answer to the question of start-up: the style the restore puts back.
      if (Host.Decoder.CursorStyle >= 0) {
        KeepCursorStyle(Host.Decoder.CursorStyle);
        Host.Decoder.CursorStyle = -1;
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      Terminal.Gone = 1;
    }
    EndIfHungUp();
  }
  queue.insert(queue.end(), keys.begin(), keys.end());
  return true;
}

void HostBell() {
  WriteTerminal("\a");
  EndIfHungUp();
}

void HostEndRun(int exitCode, const Frame& finalFrame, std::string_view note) {
  EndProcess(exitCode, &finalFrame, note);
}
