// Text file output for the program's one file. The file is written under a temporary name
// beside its target, flushed to disk and renamed over the target only when every write and
// the close have succeeded, so a failed run leaves neither a half-written file nor a lost
// earlier one. The new file is readable and writable by its owner only, and locked (flock)
// from its creation, so that another run never takes it for a dead one's leftover.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct TextFile {
  int Descriptor = -1;
  int Lock = -1;         // holds the file's lock from its creation on, past the close
  std::string Name;      // the target
  std::string TempName;  // where the bytes go until the close
  std::string Pending;   // bytes not yet handed to the system
  bool Noted = false;    // RemoveTemporaryFile knows the temporary file
};

// Each step returns 0, or the system's error number when it failed; after a failure the
// temporary file is gone and the target is as it was.

// Starts the file. An existing target that the user may not write is refused (EACCES)
// before anything is created. The temporary files of the target that a killed process
// left, and that no live one holds, are removed first. With removedOnSignal, a signal that
// ends the run removes the temporary file (one file at a time, of the main thread); else a
// later write of the target does, once no one holds it.
int CreateTextFile(TextFile& file, std::string_view name, bool removedOnSignal = true);
int WriteText(TextFile& file, std::string_view text);
// Writes what is pending, flushes it to disk and closes: a failure here is a failed write.
int CloseTextFile(TextFile& file);
// Renames the closed file over the target. From then on FileInPlace is true.
int ReplaceTarget(TextFile& file);
// As ReplaceTarget, but the lock stays in file.Lock for the caller, who goes on holding
// the new file.
int ReplaceTargetKeepingLock(TextFile& file);
// Puts the closed file at the target only when no file of that name exists: EEXIST when
// one does. The lock stays in file.Lock, as with ReplaceTargetKeepingLock.
int ClaimTarget(TextFile& file);

// Whether a file written by ReplaceTarget is in place: after that the run has done its
// work, whatever ends it. Async-signal-safe. ForgetFileInPlace is for the tests, which run
// the program more than once in one process.
bool FileInPlace();
void ForgetFileInPlace();

// Removes a file, or renames one, and makes that durable as a rename over a target is;
// 0, or the system's error number.
int RemoveFile(const std::string& name);
int RenameFile(const std::string& from, const std::string& to);
// Moves a file to a name that no file has: EEXIST when one has it.
int MoveWithoutReplacing(const std::string& from, const std::string& to);

// Removes the temporary files of the target name that a process killed while writing it
// left behind (a kill that no handler sees); one that a live process holds is left alone.
void RemoveLeftoverTemporaries(std::string_view name);
// The same for every target in directory whose name isTarget accepts.
void RemoveLeftoverTemporaries(const std::string& directory,
                               const std::function<bool(std::string_view)>& isTarget);

// Removes the temporary file that is being written, if any. Async-signal-safe: the signal
// handlers that end the process call it, so that no temporary file outlives the run.
void RemoveTemporaryFile();

// The error code a failed write or close ends the run with: 101 when the disk is full,
// else the error number itself.
constexpr int DiskFullCode = 101;
int WriteFailureCode(int error);
