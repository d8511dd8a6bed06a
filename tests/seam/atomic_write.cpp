#include "seam/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/file_bytes.h"

namespace {

// The names in a directory, hidden ones included, one per line in order.
std::string Listing(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  std::string listing;
  for (const std::string& name : names) listing += name + "\n";
  return listing;
}

mode_t PermissionsOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

}  // namespace

std::vector<WriteOutcome> ExpectAtomicWrites(const AtomicFile& file,
                                             std::span<const SeamCase> cases) {
  const std::filesystem::path target = file.Target;
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  const std::string alone = target.filename().string() + "\n";

  std::filesystem::remove(target);
  const WriteOutcome clean = file.Write();
  EXPECT_FALSE(clean.Ended) << "without a fault: " << clean.Note;
  const std::string written = ReadFileBytes(file.Target);
  EXPECT_FALSE(written.empty()) << "without a fault, nothing was written";

  std::vector<WriteOutcome> outcomes;
  for (const SeamCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(target);
    if (c.EarlierFile) std::ofstream(file.Target, std::ios::binary) << file.Earlier;
    ArmFileSeam(c.Fault);
    const WriteOutcome outcome = file.Write();
    DisarmFileSeam();
    outcomes.push_back(outcome);

    EXPECT_EQ(outcome.ExitCode, c.ExitCode);
    EXPECT_EQ(outcome.Ended, c.ExitCode != 0);
    EXPECT_EQ(outcome.Note, c.Note);
    EXPECT_EQ(FileCalls(), c.Calls) << "the calls, in order";
    if (c.Note.empty()) {
      EXPECT_EQ(ReadFileBytes(file.Target), written) << "the new file, whole";
      EXPECT_EQ(PermissionsOf(file.Target), 0600u);
      EXPECT_EQ(Listing(directory), alone) << "no temporary file is left";
    } else if (c.EarlierFile) {
      EXPECT_EQ(ReadFileBytes(file.Target), file.Earlier) << "the earlier file, as it was";
      EXPECT_EQ(Listing(directory), alone) << "no temporary file is left";
    } else {
      EXPECT_EQ(Listing(directory), "") << "no file, and no temporary file";
    }
  }
  return outcomes;
}
