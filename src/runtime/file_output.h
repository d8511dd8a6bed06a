// Text file output for the program's one file. The file is written under a temporary name
// beside its target, flushed to disk and renamed over the target only when every write and
// the close have succeeded, so a failed run leaves neither a half-written file nor a lost
// earlier one. The new file is readable and writable by its owner only.
#pragma once

#include <string>
#include <string_view>

struct TextFile {
  int Descriptor = -1;
  std::string Name;      // the target
  std::string TempName;  // where the bytes go until the close
  std::string Pending;   // bytes not yet handed to the system
};

// Each step returns 0, or the system's error number when it failed; after a failure the
// temporary file is gone and the target is as it was.

// Starts the file. An existing target that the user may not write is refused (EACCES)
// before anything is created.
int CreateTextFile(TextFile& file, std::string_view name);
int WriteText(TextFile& file, std::string_view text);
// Writes what is pending, flushes it to disk and closes: a failure here is a failed write.
int CloseTextFile(TextFile& file);
// Renames the closed file over the target.
int ReplaceTarget(TextFile& file);

// Removes a file, or renames one, and makes that durable as a rename over a target is;
// 0, or the system's error number.
int RemoveFile(const std::string& name);
int RenameFile(const std::string& from, const std::string& to);

// Removes the temporary files of the target name that a process killed while writing it
// left behind (a kill that no handler sees).
void RemoveLeftoverTemporaries(std::string_view name);

// Removes the temporary file that is being written, if any. Async-signal-safe: the signal
// handlers that end the process call it, so that no temporary file outlives the run.
void RemoveTemporaryFile();

// The error code a failed write or close ends the run with: 101 when the disk is full,
// else the error number itself.
constexpr int DiskFullCode = 101;
int WriteFailureCode(int error);
