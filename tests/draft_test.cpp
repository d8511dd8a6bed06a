// The draft of an unfinished application, in-process: when it is written and what it holds,
// when it goes, the question at start-up, and where it lives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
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
#include "app/run.h"
#include "app/run_state.h"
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

// Another run that holds the draft at path, started at since: the lock it holds while it
// runs, and the start kept in the draft's time of last access.
struct LiveRun {
  explicit LiveRun(const std::string& path, std::time_t since) {
    Descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(flock(Descriptor, LOCK_EX | LOCK_NB), 0) << path;
    const timespec times[2] = {{since, 0}, {0, UTIME_OMIT}};
    futimens(Descriptor, times);
  }
  ~LiveRun() { close(Descriptor); }
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;
  int Descriptor = -1;
};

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

// Keys typed ahead, as a paste gives them: the next row opens before any pause, and the row
// closed before it is kept all the same while the next one is open.
TEST_F(Draft, KeepsARowClosedJustBeforeTheNextOneOpens) {
  RunProgramOn(Keys(
      {PastIntroduction, {KeyEnter}, Typed("jane doe\r"), {KeyDown, KeyEnter}, Typed("Jane")}));
  EXPECT_EQ(Application.TextFields[RealName].View(), "") << "still typing";
  EXPECT_EQ(DraftOnDisk().TextFields[Handle].View(), "Jane Doe");
}

TEST_F(Draft, KeepsTheEditorsTextAsItStoodAtAPause) {
  RunProgramOn(Keys(
      {BeforeFormRow(12), {KeyEnter}, Typed("I write compilers."), {Pause}, Typed(" And more.")}));
  EXPECT_EQ(Application.Reasons[0].View(), "I write compilers. And more.") << "still typing";
  EXPECT_EQ(DraftOnDisk().Reasons[0].View(), "I write compilers.");
}

// Inside the dialogs: the nets after each entry finished, the checklist at a pause after
// its switches, while the dialog is still open.
TEST_F(Draft, KeepsWhatTheDialogsHoldBeforeTheyClose) {
  RunProgramOn(Keys({BeforeFormRow(11),
                     {KeyEnter, KeyEnter},
                     Typed("zudnet\r1:2/3\r"),
                     {KeyDown, KeyEnter},
                     Typed("othernet\r4:5/6\r"),
                     {Pause}}));
  const ApplicationRecord nets = DraftOnDisk();
  EXPECT_EQ(nets.Nets[0].NetName.View(), "zudnet");
  EXPECT_EQ(nets.Nets[1].Aka.View(), "4:5/6");

  ResetProgramState();
  RunProgramOn(
      Keys({BeforeFormRow(13), {KeyEnter, {' ', 0}, KeyDown, {' ', 0}, KeyDown, {' ', 0}, Pause}}));
  ASSERT_EQ(std::popcount(Application.ModemFlags), 3);
  EXPECT_EQ(DraftOnDisk().ModemFlags, Application.ModemFlags);
}

// The draft as a row's close writes it. It never ends the run: here 1 stands for "not
// written", which keeps the earlier draft and is tried again at the next close.
WriteOutcome WriteTheDraft() {
  ReplaceDraftAtNextWrite();
  WriteDraft();
  FinishDraftWrites();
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
      {"a failed save, then N: nothing was saved, so the draft is the only copy",
       true,
       {KeyEsc, Yes, Yes, {'H', 0}, SaveAsItIs, {' ', 0}, KeyEsc, No},
       true},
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
  EXPECT_TRUE(ScreenHolds("Passwords are never kept: they must be typed again."));
  EXPECT_FALSE(ScreenHolds("another zudapp")) << "no other run is live";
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

TEST_F(Draft, OneSetAsideNeverReplacesAnEarlierOne) {
  WriteBytes(DraftFile() + ".bad", "the first");
  WriteBytes(DraftFile() + ".bad.2", "the second");
  WriteBytes(DraftFile(), "the third");
  RunProgramOn({});
  EXPECT_TRUE(ScreenHolds("/zudapp/draft.app.bad.3")) << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(ReadFileBytes(DraftFile() + ".bad"), "the first");
  EXPECT_EQ(ReadFileBytes(DraftFile() + ".bad.2"), "the second");
  EXPECT_EQ(ReadFileBytes(DraftFile() + ".bad.3"), "the third");
}

// Another run's draft, held while it lives, is never offered, read, replaced nor removed;
// the box names that run; this run keeps a draft of its own beside it.
TEST_F(Draft, ADraftThatALiveRunHoldsIsLeftToIt) {
  const std::string second = StateHome() + "/zudapp/draft-2.app";
  const std::time_t since = LocalTime(2025, 12, 24, 14, 2);
  const struct {
    const char* Name;
    bool Unheld;  // an unheld draft of a run gone stands beside the live one
  } cases[] = {{"only the live run's", false}, {"and a dead run's", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetProgramState();
    PlantDraft(JaneDoe, LocalTime(2025, 12, 24, 15, 0));
    if (c.Unheld) {
      fs::copy_file(DraftFile(), second);
      const timespec times[2] = {{since, 0}, {since, 0}};
      utimensat(AT_FDCWD, second.c_str(), times, 0);
    }
    const std::string planted = ReadFileBytes(DraftFile());
    const LiveRun live(DraftFile(), since);
    RunProgramOn({});
    EXPECT_TRUE(
        ScreenHolds("another zudapp has been running since 24 Dec 14:02 with its own "
                    "answers"))
        << DumpRegion(1, 1, 80, 25);
    EXPECT_EQ(ScreenHolds("An unfinished application from 2025-12-24 14:02 was found."), c.Unheld)
        << "the dead run's draft, not the newer live one";

    ResetAllButTheStateHome();
    RunProgramOn(Keys({{c.Unheld ? No : Yes}, HandleTyped(), {KeyEsc, No}}));
    EXPECT_EQ(ReadFileBytes(DraftFile()), planted) << "the live run's draft, as it was";
    EXPECT_FALSE(fs::exists(second)) << "N removed the dead run's; the run's own went at its end";
    EXPECT_TRUE(fs::exists(DraftFile()));
  }
}

// Of several drafts of runs gone, the newest is offered; the others stay for later starts.
TEST_F(Draft, TheNewestOfSeveralIsOfferedAndTheOthersStay) {
  PlantDraft([](ApplicationRecord& a) { a.TextFields[Handle].Assign("Older"); },
             LocalTime(2026, 12, 24, 9, 0));
  fs::rename(DraftFile(), StateHome() + "/zudapp/draft-3.app");
  PlantDraft([](ApplicationRecord& a) { a.TextFields[Handle].Assign("Newer"); },
             LocalTime(2026, 12, 24, 10, 0));
  RunProgramOn({No});
  EXPECT_FALSE(fs::exists(DraftFile())) << "N removes the one offered";
  ResetAllButTheStateHome();
  RunProgramOn({Yes});
  EXPECT_EQ(Application.TextFields[Handle].View(), "Older");
  EXPECT_EQ(DraftPath(), StateHome() + "/zudapp/draft-3.app") << "taken over by this run";
}

// The state directory of another user, or one that others may write, is left as it is:
// nothing offered or read or written there, and the start says why, with the mend of one's
// own; a home that does not exist gets nothing made in it.
TEST_F(Draft, AStateDirectoryNotTheUsersOwnIsNotUsed) {
  const std::string directory = StateHome() + "/zudapp";
  const struct {
    const char* Name;
    uid_t Owner;  // 0: the user's own (the tests run as root where the owner can change)
    mode_t Mode;
    const char* Says;
  } cases[] = {
      {"writable by others", 0, 0777, "can be written by others"},
      {"writable by the group", 0, 0770, "can be written by others"},
      {"another user's", 65534, 0777, "belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetProgramState();
    PlantDraft(JaneDoe);
    const std::string planted = ReadFileBytes(DraftFile());
    if (c.Owner != 0) {
      if (geteuid() != 0) continue;
      ASSERT_EQ(chown(directory.c_str(), c.Owner, c.Owner), 0);
    }
    chmod(directory.c_str(), c.Mode);
    RunProgramOn({});
    EXPECT_TRUE(ScreenHolds("The answers of this run will not survive a hang-up:"))
        << DumpRegion(1, 1, 80, 25);
    EXPECT_TRUE(ScreenHolds(c.Says)) << DumpRegion(1, 1, 80, 25);
    ResetAllButTheStateHome();
    const RunOutcome outcome = RunProgramOn(Keys({{Pause, {' ', 0}}, HandleTyped(), {KeyEsc, No}}));
    EXPECT_NE(outcome.Note.find("no draft was kept: " + directory + " " + c.Says),
              std::string::npos)
        << outcome.Note;
    if (c.Owner == 0) {
      EXPECT_NE(outcome.Note.find("\"chmod 700 " + directory + "\" mends it"), std::string::npos)
          << outcome.Note;
    }
    EXPECT_EQ(ReadFileBytes(DraftFile()), planted) << "not offered, not removed";
    EXPECT_EQ(ModeOf(directory), c.Mode) << "no mode changed";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"draft.app"}) << "nothing written there";
  }

  ResetProgramState();
  const std::string home = std::string(std::getenv("HOME")) + "/gone";
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  RunProgramOn(Keys({{{' ', 0}}, HandleTyped()}));
  EXPECT_FALSE(fs::exists(home)) << "nothing made";
  EXPECT_EQ(DraftPath(), "");
  ResetAllButTheStateHome();
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  RunProgramOn({});
  EXPECT_TRUE(ScreenHolds("the home directory " + home + " does not exist"))
      << DumpRegion(1, 1, 80, 25);
}

// A draft in the user's own directory that is another user's, or writable by others, is
// neither offered nor touched, and said; nor is anything written beside it.
TEST_F(Draft, ADraftNotTheUsersOwnIsLeftAlone) {
  const struct {
    const char* Name;
    uid_t Owner;
    mode_t Mode;
    const char* Says;
  } cases[] = {
      {"writable by others", 0, 0666, "draft.app can be written by"},
      {"another user's", 65534, 0600, "belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Owner != 0 && geteuid() != 0) continue;
    ResetProgramState();
    PlantDraft(JaneDoe);
    const std::string planted = ReadFileBytes(DraftFile());
    ASSERT_EQ(chown(DraftFile().c_str(), c.Owner, c.Owner), 0);
    chmod(DraftFile().c_str(), c.Mode);
    RunProgramOn({});
    EXPECT_TRUE(ScreenHolds(c.Says)) << DumpRegion(1, 1, 80, 25);
    EXPECT_FALSE(ScreenHolds("An unfinished application from"));
    ResetAllButTheStateHome();
    RunProgramOn(Keys({{{' ', 0}}, HandleTyped()}));
    EXPECT_EQ(DraftPath(), "");
    EXPECT_EQ(ReadFileBytes(DraftFile()), planted);
    EXPECT_EQ(ModeOf(DraftFile()), c.Mode);
    EXPECT_EQ(std::distance(fs::directory_iterator(StateHome() + "/zudapp"), {}), 1);
  }
}

// A draft that cannot be written, from the start or at the first write: one box says so,
// the run goes on, and the draft written before is left whole.
TEST_F(Draft, ADraftThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
  const std::string directory = StateHome() + "/zudapp";
  const struct {
    const char* Name;
    void (*Prepare)(const std::string& directory);
    FileFault Fault;
    bool AtStart;       // the box comes before the introduction
    bool WrittenFirst;  // the first row's draft was written before the fault
    const char* Says;
  } cases[] = {
      {"the directory cannot be made",
       [](const std::string& d) { fs::create_directory_symlink(d + "-gone/below", d); },
       {},
       false,
       false,
       "cannot make "},
      {"it is not a directory",
       [](const std::string& d) { WriteBytes(d, "a file"); },
       {},
       true,
       false,
       " is not a directory"},
      {"the file system is full",
       [](const std::string&) {},
       {FileCall::Write, 2, ENOSPC},
       false,
       true,
       "No space"},
      {"the file system is read-only",
       [](const std::string&) {},
       {FileCall::Create, 1, EROFS},
       false,
       false,
       "Read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<HostKey> start =
        c.AtStart ? std::vector<HostKey>{{' ', 0}} : std::vector<HostKey>{};
    // A row closes and its draft is written at the pause; the box comes at the pause after.
    std::vector<HostKey> rows = Keys({start, HandleTyped(), {Pause}});
    if (c.WrittenFirst) rows = Keys({rows, {KeyDown, KeyEnter}, Typed("x\r"), {Pause, Pause}});
    for (const bool pressKey : {false, true}) {
      ResetProgramState();
      fs::create_directories(StateHome());
      c.Prepare(directory);
      ArmFileSeam(c.Fault);
      const RunOutcome outcome = RunProgramOn(
          pressKey
              ? Keys(
                    {rows, {{' ', 0}, KeyDown, KeyEnter}, Typed("y\r"), {Pause, Pause, KeyEsc, No}})
          : c.AtStart ? std::vector<HostKey>{}
                      : rows);
      DisarmFileSeam();
      if (!pressKey) {
        EXPECT_TRUE(ScreenHolds("The answers of this run will not survive a hang-up:"))
            << DumpRegion(1, 1, 80, 25);
        EXPECT_TRUE(ScreenHolds(c.Says)) << DumpRegion(1, 1, 80, 25);
        if (c.WrittenFirst) {
          EXPECT_EQ(DraftOnDisk().TextFields[Handle].View(), "Jane Doe") << "the last whole one";
        }
        continue;
      }
      // A second box would have taken the Escape, and the N would not have ended the run.
      ASSERT_TRUE(outcome.Ended) << "one box, and the run goes on" << DumpRegion(1, 1, 80, 25);
      EXPECT_NE(outcome.Note.find("no draft was kept: "), std::string::npos) << outcome.Note;
      EXPECT_NE(outcome.Note.find(c.Says), std::string::npos) << outcome.Note;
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
    bool Said;          // a box says at the start that there is none
  } cases[] = {
      {"XDG_STATE_HOME", "/state", true, "/state/zudapp/draft.app", false},
      {"XDG_STATE_HOME not absolute", "state", true, "/home/.local/state/zudapp/draft.app", false},
      {"XDG_STATE_HOME unset", nullptr, true, "/home/.local/state/zudapp/draft.app", false},
      {"no home at all", nullptr, false, "", false},
      {"a state directory that is a file", "/file", true, "", true},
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
    RunProgramOn(Keys({c.Said ? std::vector<HostKey>{KeyEnter} : std::vector<HostKey>{},
                       HandleTyped(),
                       {KeyEsc}}));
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

// An opened file keeps a draft of its own, beside an unfinished one, which it leaves for
// the next plain start.
TEST_F(Draft, AnOpenedFileStartsAtTheFormAndKeepsADraftOfItsOwn) {
  PlantDraft([](ApplicationRecord& a) { a.TextFields[Handle].Assign("Earlier"); });
  const std::string earlier = ReadFileBytes(DraftFile());
  Arguments.Edit = true;
  ThisRun.Opened.MaxBaud = 2400;
  JaneDoe(ThisRun.Opened);
  RunProgramOn({});
  EXPECT_EQ(PageText(6, 30, 37), "Jane Doe") << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(BarScreenRow(16, 13, 6, 19), 6);
  EXPECT_EQ(DraftPath(), "") << "until a row closes";

  ResetAllButTheStateHome();
  Arguments.Edit = true;
  JaneDoe(ThisRun.Opened);
  RunProgramOn(Keys({std::vector<HostKey>(10, KeyDown), {KeyEnter, KeyEsc, Pause}}));
  EXPECT_EQ(DraftPath(), StateHome() + "/zudapp/draft-2.app") << "though nothing changed";
  EXPECT_EQ(ReadFileBytes(DraftPath()), ApplicationText(Application, Passwords::LeftOut));
  EXPECT_EQ(ReadFileBytes(DraftFile()), earlier) << "the earlier draft, as it was";

  for (const std::vector<HostKey>& end :
       {std::vector<HostKey>{KeyEsc, No},
        std::vector<HostKey>{KeyEsc, Yes, Yes, {'H', 0}, SaveAsItIs}}) {
    ResetAllButTheStateHome();
    fs::remove(StateHome() + "/zudapp/draft-2.app");
    Arguments.Edit = true;
    JaneDoe(ThisRun.Opened);
    RunProgramOn(Keys({std::vector<HostKey>(10, KeyDown), {KeyEnter, KeyEsc, Pause}, end}));
    EXPECT_FALSE(fs::exists(StateHome() + "/zudapp/draft-2.app")) << "its own draft goes";
    EXPECT_EQ(ReadFileBytes(DraftFile()), earlier) << "the earlier draft, as it was";
  }
  ResetAllButTheStateHome();
  RunProgramOn({Yes});
  EXPECT_EQ(Application.TextFields[Handle].View(), "Earlier") << "offered at the next start";
}

}  // namespace
