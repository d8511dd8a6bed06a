#include "seam/file_seam.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The functions as the system has them, which the linker's --wrap names __real_*.
extern "C" {
int __real_mkostemp(char* pattern, int flags);
int __real_open(const char* path, int flags, ...);
int __real_fchmod(int fd, mode_t mode);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
}

namespace {

enum class Tracked { None, File, Directory };

struct SeamState {
  bool Armed = false;
  FileFault Fault;
  std::size_t WriteLimit = 0;
  int Counts[int(FileCall::Unlink) + 1] = {};
  std::vector<std::pair<int, Tracked>> Descriptors;  // made while armed
  std::string Calls;
};

SeamState Seam;

constexpr const char* Words[] = {"create", "chmod",    "write",    "sync",      "close",
                                 "rename", "open-dir", "sync-dir", "close-dir", "unlink"};

Tracked KindOf(int fd) {
  for (const auto& [tracked, kind] : Seam.Descriptors)
    if (tracked == fd) return kind;
  return Tracked::None;
}

void Forget(int fd) {
  std::erase_if(Seam.Descriptors, [fd](const auto& entry) { return entry.first == fd; });
}

// Counts the call and tells whether it is the one to fail.
bool Failing(FileCall call) {
  const int count = ++Seam.Counts[int(call)];
  return Seam.Fault.Nth != 0 && Seam.Fault.Call == call && Seam.Fault.Nth == count;
}

void Note(FileCall call, bool failed) {
  if (!Seam.Calls.empty()) Seam.Calls += ' ';
  Seam.Calls += Words[int(call)];
  if (failed) Seam.Calls += '!';
}

// Records a call that the system made, keeping its errno.
template <typename Result>
Result Made(FileCall call, Result result) {
  const int saved = errno;
  Note(call, result < 0);
  errno = saved;
  return result;
}

// Fails the call as the system would have.
int Refused(FileCall call) {
  Note(call, true);
  errno = Seam.Fault.Error;
  return -1;
}

}  // namespace

void ArmFileSeam(const FileFault& fault, std::size_t writeLimit) {
  Seam = SeamState{};
  Seam.Armed = true;
  Seam.Fault = fault;
  Seam.WriteLimit = writeLimit;
}

void DisarmFileSeam() {
  Seam.Armed = false;
}

std::string FileCalls() {
  return Seam.Calls;
}

extern "C" {

int __wrap_mkostemp(char* pattern, int flags) {
  if (!Seam.Armed) return __real_mkostemp(pattern, flags);
  if (Failing(FileCall::Create)) return Refused(FileCall::Create);
  const int fd = Made(FileCall::Create, __real_mkostemp(pattern, flags));
  if (fd >= 0) Seam.Descriptors.emplace_back(fd, Tracked::File);
  return fd;
}

int __wrap_open(const char* path, int flags, ...) {
  // O_TMPFILE holds the bit of O_DIRECTORY.
  const bool temporary = (flags & O_TMPFILE) == O_TMPFILE;
  const bool creates = (flags & O_CREAT) || temporary;
  const bool directory = !temporary && (flags & O_DIRECTORY);
  mode_t mode = 0;
  if (creates) {
    va_list args;
    va_start(args, flags);
    mode = mode_t(va_arg(args, int));
    va_end(args);
  }
  if (!Seam.Armed || (!creates && !directory)) return __real_open(path, flags, mode);
  const FileCall call = creates ? FileCall::Create : FileCall::OpenDirectory;
  if (Failing(call)) return Refused(call);
  const int fd = Made(call, __real_open(path, flags, mode));
  if (fd >= 0) Seam.Descriptors.emplace_back(fd, creates ? Tracked::File : Tracked::Directory);
  return fd;
}

int __wrap_fchmod(int fd, mode_t mode) {
  if (!Seam.Armed || KindOf(fd) != Tracked::File) return __real_fchmod(fd, mode);
  if (Failing(FileCall::Chmod)) return Refused(FileCall::Chmod);
  return Made(FileCall::Chmod, __real_fchmod(fd, mode));
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  if (!Seam.Armed || KindOf(fd) != Tracked::File) return __real_write(fd, data, size);
  if (Failing(FileCall::Write)) {
    if (Seam.Fault.Error != TakesNothing) return Refused(FileCall::Write);
    Note(FileCall::Write, true);
    return 0;
  }
  if (Seam.WriteLimit != 0) size = std::min(size, Seam.WriteLimit);
  return Made(FileCall::Write, __real_write(fd, data, size));
}

int __wrap_fsync(int fd) {
  const Tracked kind = Seam.Armed ? KindOf(fd) : Tracked::None;
  if (kind == Tracked::None) return __real_fsync(fd);
  const FileCall call = kind == Tracked::File ? FileCall::Sync : FileCall::SyncDirectory;
  if (Failing(call)) return Refused(call);
  return Made(call, __real_fsync(fd));
}

int __wrap_close(int fd) {
  const Tracked kind = Seam.Armed ? KindOf(fd) : Tracked::None;
  if (kind == Tracked::None) return __real_close(fd);
  Forget(fd);
  const FileCall call = kind == Tracked::File ? FileCall::Close : FileCall::CloseDirectory;
  // A failed close has closed the descriptor all the same.
  if (Failing(call)) {
    __real_close(fd);
    return Refused(call);
  }
  return Made(call, __real_close(fd));
}

int __wrap_rename(const char* from, const char* to) {
  if (!Seam.Armed) return __real_rename(from, to);
  if (Failing(FileCall::Rename)) return Refused(FileCall::Rename);
  return Made(FileCall::Rename, __real_rename(from, to));
}

int __wrap_unlink(const char* path) {
  if (!Seam.Armed) return __real_unlink(path);
  if (Failing(FileCall::Unlink)) return Refused(FileCall::Unlink);
  return Made(FileCall::Unlink, __real_unlink(path));
}

}  // extern "C"
