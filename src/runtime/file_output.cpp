#include "runtime/file_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "runtime/file_lock.h"

namespace {

constexpr std::size_t FlushThreshold = 4096;

// The temporary file's name for RemoveTemporaryFile: a fixed buffer that a signal handler
// may read, set and cleared only while every signal is held back.
char TemporaryName[4096];
volatile sig_atomic_t HaveTemporary = 0;
volatile sig_atomic_t TargetInPlace = 0;

// Holds back every signal while the temporary file and the slot that names it change
// together, so that a handler never sees one without the other.
sigset_t HoldSignals() {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  return previous;
}

void ReleaseSignals(const sigset_t& previous) {
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

bool NoteTemporary(const std::string& name) {
  if (name.size() >= sizeof TemporaryName) return false;  // not a name this program makes
  std::memcpy(TemporaryName, name.c_str(), name.size() + 1);
  HaveTemporary = 1;
  return true;
}

std::size_t BaseStart(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string DirectoryOf(const std::string& name) {
  return name.substr(0, BaseStart(name));
}

// The temporary file's name for a target: hidden, beside it, on the same file system, so
// that the rename is atomic.
std::string TemporaryPrefix(const std::string& name) {
  return '.' + name.substr(BaseStart(name)) + '-';
}
constexpr std::string_view TemporarySuffix = "XXXXXX";

// Removes the temporary file after a failure and hands the error back.
int Abandon(TextFile& file, int error) {
  if (file.Descriptor >= 0) close(file.Descriptor);
  if (!file.TempName.empty()) unlink(file.TempName.c_str());
  if (file.Noted) HaveTemporary = 0;
  ReleaseLock(file.Lock);
  file.Descriptor = -1;
  file.TempName.clear();
  file.Pending.clear();
  return error;
}

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A regular file that takes nothing more has no room left.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(std::size_t(written));
  }
  return 0;
}

int Flush(TextFile& file) {
  const int error = WriteAll(file.Descriptor, file.Pending);
  file.Pending.clear();
  return error;
}

// Makes the rename itself durable; a file system that cannot sync a directory still has
// the file in place, so a failure here is not the run's failure.
void SyncDirectory(const std::string& name) {
  const std::string directory = DirectoryOf(name);
  const int descriptor =
      open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

int CreateTextFile(TextFile& file, std::string_view name, bool removedOnSignal) {
  file = TextFile{};
  file.Name = std::string(name);

  // The target is replaced by a rename, which needs no right to write it; refuse it here as
  // opening it for writing would have.
  struct stat target;
  if (stat(file.Name.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return EISDIR;
    if (access(file.Name.c_str(), W_OK) != 0) return errno;
  } else if (errno != ENOENT) {
    return errno;
  }

  RemoveLeftoverTemporaries(file.Name);
  std::string pattern =
      DirectoryOf(file.Name) + TemporaryPrefix(file.Name) + std::string(TemporarySuffix);
  const sigset_t held = HoldSignals();
  const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  const int error = errno;
  if (descriptor >= 0 && removedOnSignal) file.Noted = NoteTemporary(pattern);
  ReleaseSignals(held);
  if (descriptor < 0) return error;
  file.Descriptor = descriptor;
  file.TempName = pattern;
  // Held from here on, past the close (by a second descriptor) until the file is in place:
  // another run's start or save sees it in use. One that took it for a leftover in the
  // moment before has removed it.
  if (const int lockError = LockDescriptor(descriptor)) return Abandon(file, lockError);
  if (!SameFile(descriptor, file.TempName)) return Abandon(file, ENOENT);
  file.Lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (file.Lock < 0) return Abandon(file, errno);
  // The file holds passwords; mkostemp's mode is subject to the umask, so set it outright.
  if (fchmod(descriptor, S_IRUSR | S_IWUSR) != 0) return Abandon(file, errno);
  return 0;
}

int WriteText(TextFile& file, std::string_view text) {
  file.Pending.append(text);
  if (file.Pending.size() < FlushThreshold) return 0;
  if (const int error = Flush(file)) return Abandon(file, error);
  return 0;
}

int CloseTextFile(TextFile& file) {
  if (const int error = Flush(file)) return Abandon(file, error);
  if (fsync(file.Descriptor) != 0) return Abandon(file, errno);
  const int descriptor = file.Descriptor;
  file.Descriptor = -1;
  if (close(descriptor) != 0) return Abandon(file, errno);
  return 0;
}

namespace {

enum class Placing { Replace, ReplaceKeepingLock, Claim };

// Links the file under the new name, which fails when the name is taken, and then removes
// the old name; a file system without links gets a rename after a look.
bool MoveUnlessTaken(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  struct stat status {};
  if (lstat(to.c_str(), &status) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

bool Place(const TextFile& file, Placing placing) {
  if (placing == Placing::Claim) return MoveUnlessTaken(file.TempName, file.Name);
  return rename(file.TempName.c_str(), file.Name.c_str()) == 0;
}

int PlaceFile(TextFile& file, Placing placing) {
  const sigset_t held = HoldSignals();
  const bool placed = Place(file, placing);
  const int error = errno;
  if (placed && file.Noted) HaveTemporary = 0;
  // The run's file is there: a signal from now on ends a run that has done its work.
  if (placed && placing == Placing::Replace) TargetInPlace = 1;
  ReleaseSignals(held);
  if (!placed) return Abandon(file, error);
  file.TempName.clear();
  SyncDirectory(file.Name);
  if (placing == Placing::Replace) ReleaseLock(file.Lock);
  return 0;
}

}  // namespace

int ReplaceTarget(TextFile& file) {
  return PlaceFile(file, Placing::Replace);
}

int ReplaceTargetKeepingLock(TextFile& file) {
  return PlaceFile(file, Placing::ReplaceKeepingLock);
}

int ClaimTarget(TextFile& file) {
  return PlaceFile(file, Placing::Claim);
}

bool FileInPlace() {
  return TargetInPlace != 0;
}

void ForgetFileInPlace() {
  TargetInPlace = 0;
}

int RemoveFile(const std::string& name) {
  if (unlink(name.c_str()) != 0) return errno;
  SyncDirectory(name);
  return 0;
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (!MoveUnlessTaken(from, to)) return errno;
  SyncDirectory(to);
  return 0;
}

int RenameFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return errno;
  SyncDirectory(to);
  return 0;
}

namespace {

// The target's name in a temporary file's name, or empty when it is not one.
std::string_view TargetOfTemporary(std::string_view entry) {
  if (entry.size() < 2 + TemporarySuffix.size() || entry[0] != '.') return {};
  const std::size_t dash = entry.size() - TemporarySuffix.size() - 1;
  if (entry[dash] != '-') return {};
  return entry.substr(1, dash - 1);
}

// Removes the file when no live process holds it.
void RemoveUnheld(const std::string& path) {
  LockedFile locked = LockExistingFile(path);
  if (locked.Descriptor < 0) return;
  unlink(path.c_str());
  ReleaseLock(locked.Descriptor);
}

}  // namespace

void RemoveLeftoverTemporaries(std::string_view name) {
  const std::string target(name);
  const std::string base = target.substr(BaseStart(target));
  RemoveLeftoverTemporaries(DirectoryOf(target),
                            [&base](std::string_view entry) { return entry == base; });
}

void RemoveLeftoverTemporaries(const std::string& directory,
                               const std::function<bool(std::string_view)>& isTarget) {
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return;
  const std::string prefix =
      directory.empty() || directory.back() == '/' ? directory : directory + '/';
  while (const dirent* entry = readdir(listing)) {
    const std::string_view target = TargetOfTemporary(entry->d_name);
    if (!target.empty() && isTarget(target)) RemoveUnheld(prefix + entry->d_name);
  }
  closedir(listing);
}

void RemoveTemporaryFile() {
  if (!HaveTemporary) return;
  const int savedErrno = errno;
  unlink(TemporaryName);
  HaveTemporary = 0;
  errno = savedErrno;
}

int WriteFailureCode(int error) {
  return error == ENOSPC || error == EDQUOT ? DiskFullCode : error;
}
