// Where the program keeps what it keeps between runs, by the XDG base directory
// convention: $XDG_STATE_HOME/NAME, or ~/.local/state/NAME when XDG_STATE_HOME is unset or
// not an absolute path.
#pragma once

#include <string>
#include <string_view>

// The directory for the program called name, from the environment; empty when there is no
// absolute XDG_STATE_HOME and no absolute HOME.
std::string StateDirectory(std::string_view name);

// Makes the directory and whatever of its path is missing, each readable, writable and
// searchable by its owner only; 0, or the system's error number.
int MakePrivateDirectory(const std::string& path);
