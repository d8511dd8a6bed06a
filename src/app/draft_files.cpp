#include "app/draft_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "runtime/decimal_text.h"
#include "runtime/file_lock.h"
#include "runtime/file_output.h"
#include "runtime/state_directory.h"

namespace {

constexpr std::string_view Stem = "draft";
constexpr std::string_view Extension = ".app";
constexpr std::string_view AsideSuffix = ".bad";
// More than any user keeps; a name past these is not looked for.
constexpr int MaxAsideNumber = 999;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

}  // namespace

std::string DraftName(int n) {
  std::string name(Stem);
  if (n > 1) name += '-' + DecimalText(std::uint64_t(n));
  return name + std::string(Extension);
}

bool IsDraftName(std::string_view name) {
  if (!name.starts_with(Stem) || !name.ends_with(Extension)) return false;
  const std::string_view middle =
      name.substr(Stem.size(), name.size() - Stem.size() - Extension.size());
  if (middle.empty()) return true;
  return middle.size() >= 2 && middle[0] == '-' && middle[1] != '0' && AllDigits(middle.substr(1));
}

std::time_t StartOfRunHolding(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_atime : 0;
}

DraftsFound FindDrafts(const std::string& directory) {
  DraftsFound found;
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return found;
  while (const dirent* entry = readdir(listing)) {
    if (!IsDraftName(entry->d_name)) continue;
    const std::string path = directory + '/' + entry->d_name;
    if (std::string problem = NotOwnFileProblem(path); !problem.empty()) {
      if (found.Problem.empty()) found.Problem = std::move(problem);
      continue;
    }
    LockedFile locked = LockExistingFile(path);
    if (locked.Held) {
      const std::time_t since = StartOfRunHolding(path);
      if (found.LiveRuns++ == 0 || since < found.LiveSince) found.LiveSince = since;
      continue;
    }
    if (locked.Descriptor < 0) continue;
    struct stat status {};
    fstat(locked.Descriptor, &status);
    if (found.NewestLock >= 0 && status.st_mtime < found.NewestWritten) {
      ReleaseLock(locked.Descriptor);
      continue;
    }
    ReleaseLock(found.NewestLock);
    found.Newest = path;
    found.NewestLock = locked.Descriptor;
    found.NewestWritten = status.st_mtime;
  }
  closedir(listing);
  return found;
}

int PutAside(const std::string& path, std::string& movedTo) {
  for (int n = 1; n <= MaxAsideNumber; ++n) {
    std::string aside = path + std::string(AsideSuffix);
    if (n > 1) aside += '.' + DecimalText(std::uint64_t(n));
    const int error = MoveWithoutReplacing(path, aside);
    if (error == EEXIST) continue;
    if (error == 0) movedTo = aside;
    return error;
  }
  return EEXIST;
}
