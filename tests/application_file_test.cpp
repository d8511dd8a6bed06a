// The application file: its bytes against golden files, and every way its writing can fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "runtime/file_output.h"
#include "screen/console.h"
#include "seam/atomic_write.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/record_print.h"
#include "support/scripted_host.h"
#include "support/working_temp_directory.h"

namespace {

constexpr const char* FileName = "Zud-NET.APP";
const std::string Earlier = "an earlier run's application\r\n";

void WriteBytes(const std::string& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

std::string Fixture(const std::string& name) {
  return ReadFileBytes(std::string(ZUD_SOURCE_DIR) + "/tests/fixtures/" + name);
}

std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t start = 0;
  for (int line = 1;; ++line) {
    const std::size_t endExpected = expected.find('\n', start);
    const std::size_t endActual = actual.find('\n', start);
    const std::string a = expected.substr(start, endExpected - start + 1);
    const std::string b = actual.substr(start, endActual - start + 1);
    if (a != b)
      return "line " + std::to_string(line) + "\n  expected: " + Visible(a) +
             "\n  actual:   " + Visible(b);
    if (endExpected == std::string::npos) return "no difference";
    start = endExpected + 1;
  }
}

std::set<std::string> DirectoryNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t PermissionsOf(const char* path) {
  struct stat status {};
  stat(path, &status);
  return status.st_mode & 07777;
}

// The full application of the golden file full_application.app.
void FillEveryField() {
  auto& a = Application;
  a.TextFields[Handle].Assign("Code Monkey");
  a.TextFields[RealName].Assign("Jos\x82 Q. Public, Jr.");
  a.TextFields[SystemName].Assign("Code Cave, Too");
  a.TextFields[CityState].Assign("Austin, Tx");
  a.TextFields[BirthDate].Assign("12/31/69");
  a.TextFields[VoicePhone].Assign("01-512-555-0199");
  a.TextFields[SystemPhone].Assign("01-512-555-0100");
  a.MaxBaud = 33600;
  a.SessionPassword.Assign("SECRET1");
  a.PacketPassword.Assign("PKTPASS");
  a.AreafixPassword.Assign("AREAFIX-PASSWORD");
  a.AllfixPassword.Assign("ALLFIX");
  a.FilebonePassword.Assign("FILEBONE");
  a.MailerCode = 13;
  a.SystemCode = 45;
  a.OtherMailer.Assign("not shown for code 13");
  a.OtherSystem.Assign("not shown for code 45");
  a.Nets[0].NetName.Assign("a name without an address");
  a.Nets[1].NetName.Assign("FidoNet");
  a.Nets[1].Aka.Assign("1:382/1042");
  a.Nets[2].Aka.Assign("9:9/9");
  a.Nets[6].NetName.Assign("ABCDEFGHIJKLMNOPQRST");
  a.Nets[6].Aka.Assign("99:1/1");
  a.Reasons[2].Assign("I write compilers |09for fun,");
  a.Reasons[9].Assign("and  want to share them.");
  a.ModemFlags = 1u << 7 | 1u << 8;
  a.ContinuousMail = true;
  a.ListRealName = true;
}

// The full application with every net and every line of the reasons filled: more than the
// writer hands to the system at once (4 KiB), so that one write happens before the close.
void FillEveryFieldToTheFull() {
  FillEveryField();
  for (int k = 0; k < NetCount; ++k) {
    Application.Nets[k].NetName.Assign(std::string(20, char('A' + k)));
    Application.Nets[k].Aka.Assign(std::string(15, char('1' + k)));
  }
  for (auto& line : Application.Reasons) line.Assign(std::string(ReasonLineCapacity, 'r'));
}

// Writes the application file as a save does; a failure as the run would end with it.
WriteOutcome RunWriter() {
  const FileFailure failure = WriteApplicationFile(FileName, Application, Passwords::Written);
  if (!failure.Failed()) return {};
  return {true, FailureExitCode(failure), FailureNote(failure, FileName), ""};
}

const AtomicFile TheApplicationFile = {FileName, Earlier, RunWriter};

// The written file equals the fixture byte for byte, is private to its owner, and stands
// alone in the directory (no temporary file is left).
void ExpectGoldenFile(const std::string& fixture) {
  const std::string expected = Fixture(fixture);
  ASSERT_FALSE(expected.empty()) << "fixture missing: " << fixture;
  const std::string actual = ReadFileBytes(FileName);
  EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);
  EXPECT_EQ(PermissionsOf(FileName), 0600u) << "it holds passwords";
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{FileName}) << "no temporary file is left";
}

class ApplicationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(directory_.Path().empty()) << "no temporary directory";
    ResetProgramState();
    Application.MaxBaud = 9600;
  }
  void TearDown() override { DisarmFileSeam(); }

  WorkingTempDirectory directory_;
};

TEST_F(ApplicationFile, AnEmptySavingRunGivesTheGoldenBytes) {
  const WriteOutcome stopped = RunWriter();
  ASSERT_FALSE(stopped.Ended) << stopped.Note;
  ExpectGoldenFile("empty_application.app");
}

TEST_F(ApplicationFile, AFullApplicationReplacesAnEarlierFile) {
  WriteBytes(FileName, std::string(5000, 'x'), 0644);
  FillEveryField();
  const WriteOutcome stopped = RunWriter();
  ASSERT_FALSE(stopped.Ended) << stopped.Note;
  ExpectGoldenFile("full_application.app");
}

// Each system call of the save failing in turn, as the system would fail it.
TEST_F(ApplicationFile, AFailedCallIsReportedAndLeavesTheEarlierFile) {
  const std::string saved =
      "create chmod write write sync close rename open-dir sync-dir close-dir";
  const std::string abandoned = " close unlink";
  // clang-format off
  const SeamCase cases[] = {
      {"no fault: the file's fsync before the rename, the directory's after",
       {}, true, 0, "", saved},
      {"create refused", {FileCall::Create, 1, EACCES}, true, 13,
       "cannot create Zud-NET.APP: Permission denied", "create!"},
      {"no room in the directory", {FileCall::Create, 1, ENOSPC}, false, 28,
       "cannot create Zud-NET.APP: No space left on device", "create!"},
      {"the file's mode refused", {FileCall::Chmod, 1, EPERM}, true, 1,
       "cannot create Zud-NET.APP: Operation not permitted", "create chmod!" + abandoned},
      {"the first write, disk full", {FileCall::Write, 1, ENOSPC}, true, 101,
       "cannot write Zud-NET.APP: No space left on device", "create chmod write!" + abandoned},
      {"the first write, over quota", {FileCall::Write, 1, EDQUOT}, false, 101,
       "cannot write Zud-NET.APP: Disk quota exceeded", "create chmod write!" + abandoned},
      {"a write that takes nothing: no room", {FileCall::Write, 1, TakesNothing}, true, 101,
       "cannot write Zud-NET.APP: No space left on device", "create chmod write!" + abandoned},
      {"the last write, at the close, refused", {FileCall::Write, 2, EIO}, true, 5,
       "cannot write Zud-NET.APP: Input/output error", "create chmod write write!" + abandoned},
      {"the last write too large", {FileCall::Write, 2, EFBIG}, false, 27,
       "cannot write Zud-NET.APP: File too large", "create chmod write write!" + abandoned},
      {"an interrupted write is made again", {FileCall::Write, 1, EINTR}, false, 0, "",
       "create chmod write! write write sync close rename open-dir sync-dir close-dir"},
      {"the file's fsync, disk full", {FileCall::Sync, 1, ENOSPC}, true, 101,
       "cannot write Zud-NET.APP: No space left on device",
       "create chmod write write sync!" + abandoned},
      {"the file's fsync refused", {FileCall::Sync, 1, EIO}, false, 5,
       "cannot write Zud-NET.APP: Input/output error",
       "create chmod write write sync!" + abandoned},
      {"the close refused", {FileCall::Close, 1, EIO}, true, 5,
       "cannot write Zud-NET.APP: Input/output error",
       "create chmod write write sync close! unlink"},
      {"the rename refused", {FileCall::Rename, 1, EBUSY}, true, 16,
       "cannot replace Zud-NET.APP: Device or resource busy",
       "create chmod write write sync close rename! unlink"},
      {"the directory not opened: the file stands all the same",
       {FileCall::OpenDirectory, 1, EACCES}, true, 0, "",
       "create chmod write write sync close rename open-dir!"},
      {"the directory's fsync refused: the file stands all the same",
       {FileCall::SyncDirectory, 1, EINVAL}, false, 0, "",
       "create chmod write write sync close rename open-dir sync-dir! close-dir"},
  };
  // clang-format on
  FillEveryFieldToTheFull();
  ExpectAtomicWrites(TheApplicationFile, cases);
  ASSERT_GT(ReadFileBytes(FileName).size(), 4096u) << "no write before the close";
}

// What the handlers of the ending signals remove: the temporary file while it is written,
// and nothing once it has been renamed into place.
TEST_F(ApplicationFile, OnlyTheTemporaryFileIsLeftToTheSignalHandlers) {
  TextFile file;
  ASSERT_EQ(CreateTextFile(file, FileName), 0);
  ASSERT_EQ(WriteText(file, "half"), 0);
  ASSERT_EQ(DirectoryNames().size(), 1u);
  RemoveTemporaryFile();
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{});
  close(file.Descriptor);

  ASSERT_EQ(CreateTextFile(file, FileName), 0);
  ASSERT_EQ(CloseTextFile(file), 0);
  ASSERT_EQ(ReplaceTarget(file), 0);
  RemoveTemporaryFile();
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{FileName});
}

// The instructions come only after the file is in place: leaving after a failed save shows
// the logo alone, and ends with the failure's code and its note.
TEST_F(ApplicationFile, AFailedSaveNeverSaysTheFileWasCreated) {
  std::filesystem::create_directory(FileName);
  const RunOutcome outcome = RunProgramWith(
      Keys({PastIntroduction,
            {KeyEsc, {'Y', 0}, {'Y', 0}, {'H', 0}, SaveAsItIs, {' ', 0}, KeyEsc, {'N', 0}}}));
  ASSERT_TRUE(outcome.Ended);
  EXPECT_EQ(outcome.ExitCode, EISDIR);
  EXPECT_EQ(outcome.Note, "cannot create Zud-NET.APP: Is a directory");
  std::string rows;
  for (int row = 8; row <= 25; ++row) {
    std::string text = FrameText(outcome.FinalFrame, row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows += text;
  }
  EXPECT_EQ(rows, "") << "nothing below the logo";
}

// The file goes to the system in writes of at most 512 bytes, as a file system may take
// it: whichever of them fails, the writer reports it at once.
TEST_F(ApplicationFile, EveryWriteIsTestedAtOnce) {
  WriteBytes(FileName, Earlier, 0600);
  FillEveryFieldToTheFull();
  int failingWrite = 1;
  for (; failingWrite < 100; ++failingWrite) {
    ArmFileSeam({FileCall::Write, failingWrite, ENOSPC}, 512);
    const WriteOutcome stopped = RunWriter();
    DisarmFileSeam();
    if (!stopped.Ended) break;
    ASSERT_EQ(stopped.ExitCode, 101) << "write " << failingWrite;
    ASSERT_TRUE(FileCalls().ends_with(" write! close unlink")) << FileCalls();
    ASSERT_EQ(ReadFileBytes(FileName), Earlier) << "write " << failingWrite;
    ASSERT_EQ(DirectoryNames(), std::set<std::string>{FileName}) << "write " << failingWrite;
  }
  EXPECT_GT(failingWrite, 9) << "4 KiB and more in writes of 512 bytes";
  const std::string faultPastTheLast = ReadFileBytes(FileName);
  RunWriter();
  EXPECT_EQ(faultPastTheLast, ReadFileBytes(FileName))
      << "a fault past the last write changes nothing";
}

// Runs the writer as a user other than root where needed, since root may write any file.
// Gives the exit code and the note, or a skip reason.
std::string RunWriterUnprivileged(int& exitCode, std::string& note) {
  if (geteuid() != 0) {
    const WriteOutcome stopped = RunWriter();
    exitCode = stopped.Ended ? stopped.ExitCode : 0;
    note = stopped.Note;
    return {};
  }
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeEnds[0]);
    int code = 0;
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(250);
    const WriteOutcome stopped = RunWriter();
    code = stopped.Ended ? stopped.ExitCode : 0;
    if (write(pipeEnds[1], stopped.Note.data(), stopped.Note.size()) < 0) code = 251;
    _exit(code);
  }
  close(pipeEnds[1]);
  char buffer[256];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) note.append(buffer, std::size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child did not exit";
  exitCode = WEXITSTATUS(status);
  if (exitCode == 250) return "cannot drop root's rights";
  return {};
}

TEST_F(ApplicationFile, AnExistingFileTheUserMayNotWriteIsRefused) {
  WriteBytes(FileName, Earlier, 0444);
  // The directory is the user's to write; only the file is closed to them.
  chmod(".", 0777);
  int exitCode = 0;
  std::string note;
  const std::string skipped = RunWriterUnprivileged(exitCode, note);
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  EXPECT_EQ(exitCode, 13);
  EXPECT_EQ(note, "cannot create Zud-NET.APP: Permission denied");
  EXPECT_EQ(ReadFileBytes(FileName), Earlier);
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{FileName});
}

TEST_F(ApplicationFile, ASavingRunWritesWhatWasTyped) {
  const RunOutcome outcome = RunProgramWith(Keys({
      PastIntroduction,
      {KeyEnter},
      Typed("the coder\r"),  // handle
      {KeyDown, KeyDown, KeyEnter},
      Typed("code cave\r"),  // system name
      {KeyDown, KeyEnter},
      Typed("austin, tx\r"),  // city and state
      {KeyDown, KeyDown, KeyDown, KeyEnter},
      Typed("015125550100\r"),  // system phone
      {KeyEsc},
      Typed("YyH"),
  }));
  ASSERT_TRUE(outcome.Ended);
  EXPECT_EQ(outcome.ExitCode, 0) << outcome.Note;
  const std::string file = ReadFileBytes(FileName);
  const std::string rule = std::string(79, '\xC4') + "\r\n";
  const std::string ending =
      rule + "Hub,000,Code_Cave,Austin_Tx,The_Coder,01-512-555-0100,9600,CM,XZ,UZZ\r\n" + rule;
  ASSERT_GE(file.size(), ending.size());
  EXPECT_EQ(file.substr(file.size() - ending.size()), ending)
      << FirstDifference(ending, file.substr(file.size() - ending.size()));
  EXPECT_NE(file.find("\r\nCity  : Austin, Tx\r\n"), std::string::npos);
}

}  // namespace
