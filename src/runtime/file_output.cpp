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

namespace {

constexpr std::size_t FlushThreshold = 4096;

// The temporary file's name for RemoveTemporaryFile: a fixed buffer that a signal handler
// may read, set and cleared only while every signal is held back.
char TemporaryName[4096];
volatile sig_atomic_t HaveTemporary = 0;

// Holds back every signal while the temporary file and the slot that names it change
// together, so that a handler never sees one without the other.
sigset_t HoldSignals() {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  return previous;
}

void ReleaseSignals(const sigset_t& previous) {
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void NoteTemporary(const std::string& name) {
  if (name.size() >= sizeof TemporaryName) return;  // not a name this program makes
  std::memcpy(TemporaryName, name.c_str(), name.size() + 1);
  HaveTemporary = 1;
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
  HaveTemporary = 0;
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

int CreateTextFile(TextFile& file, std::string_view name) {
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

  std::string pattern =
      DirectoryOf(file.Name) + TemporaryPrefix(file.Name) + std::string(TemporarySuffix);
  const sigset_t held = HoldSignals();
  const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  const int error = errno;
  if (descriptor >= 0) NoteTemporary(pattern);
  ReleaseSignals(held);
  if (descriptor < 0) return error;
  file.Descriptor = descriptor;
  file.TempName = pattern;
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

int ReplaceTarget(TextFile& file) {
  const sigset_t held = HoldSignals();
  const bool renamed = rename(file.TempName.c_str(), file.Name.c_str()) == 0;
  const int error = errno;
  if (renamed) HaveTemporary = 0;
  ReleaseSignals(held);
  if (!renamed) return Abandon(file, error);
  file.TempName.clear();
  SyncDirectory(file.Name);
  return 0;
}

int RemoveFile(const std::string& name) {
  if (unlink(name.c_str()) != 0) return errno;
  SyncDirectory(name);
  return 0;
}

int RenameFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return errno;
  SyncDirectory(to);
  return 0;
}

void RemoveLeftoverTemporaries(std::string_view name) {
  const std::string target(name);
  const std::string directory = DirectoryOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view entryName = entry->d_name;
    if (entryName.size() == prefix.size() + TemporarySuffix.size() && entryName.starts_with(prefix))
      unlinkat(dirfd(listing), entry->d_name, 0);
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
