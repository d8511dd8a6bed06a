// Locks that say a file is in use by a live process: an exclusive flock, which the system
// drops when its holder ends in any way, a SIGKILL or a power cut included.
#pragma once

#include <string>

// An existing file opened and locked without waiting. Descriptor -1: not locked, because
// another process holds it (Held) or it cannot be opened (Error, the system's error number).
struct LockedFile {
  int Descriptor = -1;
  bool Held = false;
  int Error = 0;
};

// Opens path (without following a symbolic link, without waiting on a FIFO) and locks it.
// The lock is on the file that the path names when it is taken: one renamed over it or
// removed meanwhile is looked at again.
LockedFile LockExistingFile(const std::string& path);

// Takes the lock of a descriptor of this process's own new file, without waiting; 0, or
// the system's error number.
int LockDescriptor(int descriptor);

// Whether descriptor still refers to the file that path names.
bool SameFile(int descriptor, const std::string& path);

// Closes the descriptor, if any, which gives its lock back; then -1.
void ReleaseLock(int& descriptor);
