// Where the program keeps what it keeps between runs, by the XDG base directory
// convention: $XDG_STATE_HOME/NAME, or ~/.local/state/NAME when XDG_STATE_HOME is unset or
// not an absolute path.
#pragma once

#include <string>
#include <string_view>

// The directory for the program called name, from the environment; empty when there is no
// absolute XDG_STATE_HOME and no absolute HOME.
std::string StateDirectory(std::string_view name);

// The state directory as this run finds it. As ssh does with its own files, one that is
// not the user's own (another owner, or writable by group or others) is not used, and is
// left as it is; nor is a HOME that does not exist, in which nothing is made.
struct StateDirectoryUse {
  std::string Path;     // empty: there is none to use
  std::string Problem;  // why it cannot be used, in a sentence; empty: it can
  bool Exists = false;  // false: it is made at the first write
};
StateDirectoryUse LookAtStateDirectory(std::string_view name);

// The same checks of a file in it, as a sentence, or empty when it is the user's own.
std::string NotOwnFileProblem(const std::string& path);

// Makes the directory and whatever of its path is missing, each readable, writable and
// searchable by its owner only; 0, or the system's error number.
int MakePrivateDirectory(const std::string& path);
