// The draft of an unfinished application, in-process: when it is written and what it holds,
// when it goes, the question at start-up, and where it lives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/application_file.h"
#include "app/application_reader.h"
#include "app/command_line.h"
#include "app/draft.h"
#include "app/opened_file.h"
#include "app/run.h"
#include "seam/atomic_write.h"
#include "support/dialog_view.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/record_print.h"
#include "support/state_home.h"
#include "support/working_temp_directory.h"

namespace fs = std::filesystem;

namespace {

const HostKey Yes{'Y', 0}, No{'N', 0};

// Past the introduction: the handle typed, and a pause that lets the draft be written.
std::vector<HostKey> HandleTyped() {
  return Keys({PastIntroduction, {KeyEnter}, Typed("jane doe\r"), {Pause}});
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

bool ScreenHolds(std::string_view text) {
  for (int row = 1; row <= PageRows; ++row)
    if (PageText(row).find(text) != std::string::npos) return true;
  return false;
}

// The draft on disk, read back; a failure of the test when it cannot be read.
ApplicationRecord DraftOnDisk() {
  ApplicationRecord draft;
  const FileReading reading = ReadApplicationFile(DraftFile(), draft);
  EXPECT_FALSE(reading.Failed()) << ReadingNote(reading, DraftFile());
  return draft;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The draft an earlier run left, of the answers fill gives, written at the given local time.
void PlantDraft(void (*fill)(ApplicationRecord&), std::time_t when = 0) {
  Application.MaxBaud = 9600;
  fill(Application);
  WriteBytes(DraftFile(), ApplicationText(Application, Passwords::LeftOut));
  Application = ApplicationRecord{};
  if (when == 0) return;
  const timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, DraftFile().c_str(), times, 0);
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Every global back to a new process's, the state directory and its files kept.
void ResetAllButTheStateHome() {
  ResetScriptedHost();
  ResetProgram();
}

void JaneDoe(ApplicationRecord& a) {
  a.TextFields[Handle].Assign("Jane Doe");
  a.TextFields[SystemPhone].Assign("01-512-555-0100");
  a.MailerCode = 2;
  a.MaxBaud = 14400;
  a.Reasons[0].Assign("I write compilers.");
}

// The page of a run that finds no draft, at the introduction's first box.
PageCells FreshStart() {
  RunProgramWith({});
  return CurrentPage();
}

class Draft : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  WorkingTempDirectory directory_;  // a saving run writes its file here
};

TEST_F(Draft, KeepsTheAnswersWithoutThePasswordsOnceARowCloses) {
  RunProgramOn(Keys({HandleTyped(),
                     std::vector<HostKey>(13, KeyDown),
                     {KeyEnter, KeyEnter},
                     Typed("secret\r"),
                     {KeyEsc, Pause}}));
  ASSERT_EQ(Application.SessionPassword.View(), "SECRET");
  const ApplicationRecord draft = DraftOnDisk();
  EXPECT_EQ(draft.TextFields[Handle].View(), "Jane Doe");
  EXPECT_EQ(draft.SessionPassword.View(), "");
  EXPECT_EQ(ReadFileBytes(DraftFile()).find("SECRET"), std::string::npos);
  EXPECT_EQ(ModeOf(DraftFile()), 0600u);
  EXPECT_EQ(ModeOf(StateHome() + "/zudapp"), 0700u);
  EXPECT_EQ(ModeOf(StateHome()), 0700u) << "a missing state home is made private too";
}

TEST_F(Draft, KeepsTheEditorsTextAsItStoodAtAPause) {
  RunProgramOn(Keys(
      {BeforeFormRow(12), {KeyEnter}, Typed("I write compilers."), {Pause}, Typed(" And more.")}));
  EXPECT_EQ(Application.Reasons[0].View(), "I write compilers. And more.") << "still typing";
  EXPECT_EQ(DraftOnDisk().Reasons[0].View(), "I write compilers.");
}

// The draft as a row's close writes it. It never ends the run: here 1 stands for "not
// written", which keeps the earlier draft and is tried again at the next close.
WriteOutcome WriteTheDraft() {
  ReplaceDraftAtNextWrite();
  WriteDraft();
  if (ReadFileBytes(DraftFile()) == ApplicationText(Application, Passwords::LeftOut)) return {};
  return {true, 1, "not written", ""};
}

// Each system call of the draft's write failing in turn, as the system would fail it: the
// run goes on, the earlier draft stays as it was, no temporary file is left in the state
// directory, and the calls come in the order that makes the draft durable.
TEST_F(Draft, AFailedCallKeepsTheEarlierDraftAndLeavesNoTemporaryFile) {
  StartDrafts(true);
  JaneDoe(Application);
  const std::string saved = "create chmod write sync close rename open-dir sync-dir close-dir";
  const std::string abandoned = " close unlink";
  // clang-format off
  const SeamCase cases[] = {
      {"no fault: the file's fsync before the rename, the directory's after",
       {}, true, 0, "", saved},
      {"create refused", {FileCall::Create, 1, EACCES}, true, 1, "not written", "create!"},
      {"no room", {FileCall::Write, 1, ENOSPC}, true, 1, "not written",
       "create chmod write!" + abandoned},
      {"the file's fsync refused", {FileCall::Sync, 1, EIO}, true, 1, "not written",
       "create chmod write sync!" + abandoned},
      {"the rename refused", {FileCall::Rename, 1, EBUSY}, false, 1, "not written",
       "create chmod write sync close rename! unlink"},
      {"the directory's fsync refused: the draft stands all the same",
       {FileCall::SyncDirectory, 1, EINVAL}, true, 0, "",
       "create chmod write sync close rename open-dir sync-dir! close-dir"},
  };
  // clang-format on
  ExpectAtomicWrites({DraftFile(), "an earlier run's draft\r\n", WriteTheDraft}, cases);
}

TEST_F(Draft, IsNotWrittenWhileNothingChanged) {
  RunProgramOn(Keys({PastIntroduction, {KeyEnter, KeyEnter, KeyUp, KeyEnter, KeyEsc, Pause}}));
  EXPECT_FALSE(fs::exists(StateHome())) << "not even the directory";
}

TEST_F(Draft, GoesWithTheRunThatEndsBySavingOrLeaving) {
  const struct {
    const char* Name;
    bool SaveFails;
    std::vector<HostKey> Keys;
    bool Kept;
  } cases[] = {
      {"leaving with N", false, {KeyEsc, No}, false},
      // Only the handle is typed: each save passes the nodelist line's box with S.
      {"a save", false, {KeyEsc, Yes, Yes, {'H', 0}, SaveAsItIs}, false},
      {"a failed save, back at the form",
       true,
       {KeyEsc, Yes, Yes, {'H', 0}, SaveAsItIs, {' ', 0}},
       true},
      {"a failed save, then N",
       true,
       {KeyEsc, Yes, Yes, {'H', 0}, SaveAsItIs, {' ', 0}, KeyEsc, No},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetProgramState();
    fs::remove_all(ApplicationFileName);
    if (c.SaveFails) fs::create_directory(ApplicationFileName);
    RunProgramOn(Keys({HandleTyped(), c.Keys}));
    EXPECT_EQ(fs::exists(DraftFile()), c.Kept);
  }
}

TEST_F(Draft, IsOfferedBeforeTheIntroductionWithItsDateAndTime) {
  PlantDraft(JaneDoe, LocalTime(2026, 12, 24, 14, 5));
  RunProgramOn({});
  EXPECT_TRUE(ScreenHolds("An unfinished application from 2026-12-24 14:05 was found."))
      << DumpRegion(1, 1, 80, 25);
  EXPECT_TRUE(ScreenHolds("Go on with it? (Y/N)"));
  EXPECT_FALSE(ScreenHolds("Zud Net Application Generator")) << "before the introduction";

  ResetProgramState();
  PlantDraft(JaneDoe);
  RunProgramOn({{'y', 0}});
  EXPECT_EQ(PageText(6, 30, 64), "Jane Doe" + std::string(27, ' '));
  EXPECT_EQ(PageText(12, 30, 44), "01-512-555-0100");
  EXPECT_EQ(PageText(13, 30, 40), "BinkleyTerm");
  EXPECT_EQ(PageText(15, 30, 34), "14400");
  EXPECT_EQ(PageText(10, 30, 37), "##/##/##") << "an empty row keeps its mask";
  EXPECT_EQ(BarScreenRow(16, 13, 6, 19), 6) << "the bar on row 1";
  ApplicationRecord expected;
  expected.MaxBaud = 9600;
  JaneDoe(expected);
  EXPECT_EQ(Application, expected);
}

TEST_F(Draft, NStartsAfreshAndRemovesIt) {
  const PageCells fresh = FreshStart();
  ResetProgramState();
  PlantDraft(JaneDoe);
  RunProgramOn({{'n', 0}});
  EXPECT_EQ(PageChanges(fresh, CurrentPage()), "") << "the run as without a draft";
  EXPECT_FALSE(fs::exists(DraftFile()));
  EXPECT_EQ(Application.TextFields[Handle].View(), "");
}

TEST_F(Draft, OneThatCannotBeReadIsPutAsideAndTheRunGoesOnAsWithout) {
  const PageCells fresh = FreshStart();
  std::string cutShort = (ResetProgramState(), PlantDraft(JaneDoe), ReadFileBytes(DraftFile()));
  cutShort.resize(cutShort.size() - 10);
  std::string escaped = (ResetProgramState(), PlantDraft(JaneDoe), ReadFileBytes(DraftFile()));
  escaped.insert(escaped.find("\r\nD.O.B : ") + 10, "\x1B]0;x\x07\x1B[2J\x1B[31m");
  const struct {
    const char* Name;
    std::string Bytes;  // empty: a directory
    const char* Why;
  } cases[] = {
      {"not in the layout", "Handle: Jane\r\n", "line 1 does not fit"},
      {"cut short", cutShort, "line 31 does not fit"},
      {"escape sequences in the date", escaped, "line 13 does not fit"},
      {"over 64 KiB", std::string(70000, '\n'), "it is larger than"},
      {"not a regular file", "", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const bool pressKey : {false, true}) {
      ResetProgramState();
      if (c.Bytes.empty())
        fs::create_directories(DraftFile());
      else
        WriteBytes(DraftFile(), c.Bytes);
      RunProgramOn(pressKey ? std::vector<HostKey>{{' ', 0}} : std::vector<HostKey>{});
      if (pressKey) {
        EXPECT_EQ(PageChanges(fresh, CurrentPage()), "");
        continue;
      }
      EXPECT_TRUE(ScreenHolds("cannot be read")) << DumpRegion(1, 1, 80, 25);
      EXPECT_TRUE(ScreenHolds(c.Why)) << DumpRegion(1, 1, 80, 25);
      EXPECT_TRUE(ScreenHolds("/zudapp/draft.app.bad")) << DumpRegion(1, 1, 80, 25);
      EXPECT_TRUE(ScreenHolds("Press any key"));
      EXPECT_FALSE(fs::exists(DraftFile()));
      EXPECT_TRUE(fs::exists(DraftFile() + ".bad"));
    }
  }
}

TEST_F(Draft, NoDraftNeitherReadsWritesNorRemovesOne) {
  const PageCells fresh = FreshStart();
  ResetProgramState();
  Arguments.NoDraft = true;
  RunProgramOn(HandleTyped());
  EXPECT_FALSE(fs::exists(StateHome()));

  ResetProgramState();
  PlantDraft(JaneDoe);
  const std::string planted = ReadFileBytes(DraftFile());
  Arguments.NoDraft = true;
  RunProgramOn({});
  EXPECT_EQ(PageChanges(fresh, CurrentPage()), "") << "no question";
  ResetAllButTheStateHome();
  Arguments.NoDraft = true;
  RunProgramOn(Keys({HandleTyped(), {KeyEsc, No}}));
  EXPECT_EQ(ReadFileBytes(DraftFile()), planted);
}

TEST_F(Draft, LivesInTheStateDirectoryThatTheEnvironmentNames) {
  const std::string home = std::getenv("HOME");
  const struct {
    const char* Name;
    const char* StateHome;  // nullptr: unset
    bool Home;
    std::string Draft;  // empty: none
  } cases[] = {
      {"XDG_STATE_HOME", "/state", true, "/state/zudapp/draft.app"},
      {"XDG_STATE_HOME not absolute", "state", true, "/home/.local/state/zudapp/draft.app"},
      {"XDG_STATE_HOME unset", nullptr, true, "/home/.local/state/zudapp/draft.app"},
      {"no home at all", nullptr, false, ""},
      {"a state directory that is a file", "/file", true, ""},
  };
  const std::string root = fs::path(home).parent_path().string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetProgramState();
    WriteBytes(root + "/file", "not a directory");
    if (c.StateHome)
      setenv("XDG_STATE_HOME", (c.StateHome[0] == '/' ? root + c.StateHome : c.StateHome).c_str(),
             1);
    else
      unsetenv("XDG_STATE_HOME");
    if (!c.Home) unsetenv("HOME");
    RunProgramOn(Keys({HandleTyped(), {KeyEsc}}));
    EXPECT_TRUE(ScreenHolds("Save application, or continue?")) << "the run goes on";
    if (c.Draft.empty()) {
      EXPECT_FALSE(fs::exists(DraftPath())) << DraftPath();
    } else {
      EXPECT_EQ(DraftPath(), root + c.Draft);
      EXPECT_TRUE(fs::exists(root + c.Draft));
    }
  }
}

TEST_F(Draft, TheTemporaryFileOfAKilledRunIsRemovedAtStart) {
  WriteBytes(StateHome() + "/zudapp/.draft.app-Ab12Cd", "half a draft");
  WriteBytes(StateHome() + "/zudapp/.draft.app-notes.txt", "the user's own");
  RunProgramOn({});
  EXPECT_FALSE(fs::exists(StateHome() + "/zudapp/.draft.app-Ab12Cd"));
  EXPECT_TRUE(fs::exists(StateHome() + "/zudapp/.draft.app-notes.txt"));
}

TEST_F(Draft, AnOpenedFileStartsAtTheFormAndItsDraftReplacesTheEarlierOne) {
  PlantDraft([](ApplicationRecord& a) { a.TextFields[Handle].Assign("Earlier"); });
  Arguments.Edit = true;
  OpenedApplication.MaxBaud = 2400;
  JaneDoe(OpenedApplication);
  RunProgramOn({});
  EXPECT_EQ(PageText(6, 30, 37), "Jane Doe") << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(BarScreenRow(16, 13, 6, 19), 6);
  EXPECT_EQ(DraftOnDisk().TextFields[Handle].View(), "Earlier") << "until a row closes";

  ResetAllButTheStateHome();
  Arguments.Edit = true;
  JaneDoe(OpenedApplication);
  RunProgramOn(Keys({std::vector<HostKey>(10, KeyDown), {KeyEnter, KeyEsc, Pause}}));
  EXPECT_EQ(DraftOnDisk().TextFields[Handle].View(), "Jane Doe") << "though nothing changed";
}

}  // namespace
