// Starts a program on a pseudo-terminal, as the end-to-end tests, the command line's tests
// and the benchmarks all do: one builder of the program's environment, and one way of
// putting the child's descriptors and process in place before it executes the program.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Changes to an environment: a variable mapped to a value is set, to nullopt unset.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// The environment a run of the program gets: TERM=xterm-256color, LANG=C.UTF-8, HOME and
// XDG_STATE_HOME as given, and PATH and the sanitizers' settings from the caller's own,
// then the changes, as "NAME=value" entries.
std::vector<std::string> ProgramEnvironment(const std::string& home, const std::string& stateHome,
                                            const EnvChanges& changes = {});

// Opens a pseudo-terminal of rows x columns: both ends close-on-exec, the master
// non-blocking; false when it cannot.
bool OpenTerminal(int rows, int columns, int& master, int& slave);

// What the child does with its descriptors and process before it executes the program. A
// descriptor of -1 is the terminal's, except that standard error left as the caller's is
// KeepStderr.
constexpr int KeepStderr = -2;
struct ChildSetup {
  std::vector<std::string> Argv = {};  // the program (a path, or a name looked up in PATH) first
  std::vector<std::string> Env = {};
  int Terminal = -1;  // standard input, and the controlling terminal
  int Stdout = -1;
  int Stderr = -1;
  int FrameWrite = -1;  // put on FrameFd, when given
  // A new session, whose controlling terminal Terminal becomes; false when the caller has
  // made the session already.
  bool NewSession = true;
  // Its own process group, in the terminal's foreground, as a shell starts a job.
  bool ForegroundGroup = false;
  std::string Directory = {};                          // the working directory, when not empty
  std::optional<rlim_t> FileSizeLimit = std::nullopt;  // ulimit -f
};

// The descriptor number the program finds its frame pipe on (ZUDAPP_FRAME_FD).
constexpr int FrameFd = 3;

// The child's vectors for execvpe, made before the fork, so that the child makes only
// system calls.
class PreparedChild {
 public:
  explicit PreparedChild(ChildSetup setup);
  PreparedChild(const PreparedChild&) = delete;
  PreparedChild& operator=(const PreparedChild&) = delete;
  // In a forked child: puts everything in place and executes the program; on a failure,
  // says so on standard error and ends with 126 (no directory) or 127.
  [[noreturn]] void Become() const;

 private:
  ChildSetup setup_;
  std::vector<char*> argv_, envp_;
};

// Forks a child that becomes the program; its pid, or -1.
pid_t LaunchChild(const PreparedChild& child);
