// A save that fails, in-process: the box over the form, the form back with every answer and
// the bar where it was, and the exit code of a run that leaves without a later save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "support/dialog_view.h"
#include "support/file_bytes.h"
#include "support/page_view.h"
#include "support/program_run.h"
#include "support/state_home.h"
#include "support/working_temp_directory.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FileName = "Zud-NET.APP";
const HostKey Yes{'Y', 0}, No{'N', 0}, AnyKey{'x', 0};

// The form with two rows typed, the bar left on row 3.
std::vector<HostKey> FilledForm() {
  return Keys({PastIntroduction,
               {KeyEnter},
               Typed("jane doe\r"),
               {KeyDown, KeyDown, KeyEnter},
               Typed("code cave\r")});
}

// The form holds no system phone: the nodelist line's box comes first, and S goes on.
const std::vector<HostKey> SaveKeys = {KeyEsc, Yes, Yes, {'H', 0}, SaveAsItIs};

void RemoveTheFaultOnceShown() {
  for (int row = 1; row <= PageRows; ++row)
    if (PageText(row).find("Press any key") != std::string::npos) fs::remove(FileName);
}

class Saving : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(directory_.Path().empty()); }
  WorkingTempDirectory directory_;
};

TEST_F(Saving, AFailureIsShownOverTheFormWhichComesBackAsItWas) {
  RunProgramWith(FilledForm());
  const PageCells form = CurrentPage();

  fs::create_directory(FileName);
  RunProgramWith(Keys({FilledForm(), SaveKeys}));
  // A box as wide as its widest line, in the middle of the page.
  const std::vector<std::string> expected = {
      "Zud-NET.APP could not be created: Is a directory",
      "",
      "Your answers are kept. Set right what stopped the save, from another",
      "terminal if need be, and save again; or leave without saving.",
      "",
      "Press any key",
  };
  EXPECT_EQ(TextOf(10, 15, 7, 74), expected) << DumpRegion(1, 1, 80, 25);
  EXPECT_EQ(TextOf(9, 16, 5, 5), std::vector<std::string>({"\xDA", "\xB3", "\xB3", "\xB3", "\xB3",
                                                           "\xB3", "\xB3", "\xC0"}));
  EXPECT_EQ(PageText(16, 5, 76), "\xC0" + std::string(70, '\xC4') + "\xD9");
  EXPECT_EQ(AttrAt(7, 10), 15) << "white on black";

  RunProgramWith(Keys({FilledForm(), SaveKeys, {KeyDown}}));  // the whole key, scan code too
  EXPECT_EQ(PageChanges(form, CurrentPage()), "");
}

TEST_F(Saving, LeavingAfterAFailureEndsWithItsCodeUnlessALaterSaveSucceeded) {
  // The draft, the only copy of the answers, stays for the next start.
  const std::string FailedAndKept =
      "cannot create Zud-NET.APP: Is a directory\nzudapp: the "
      "answers are kept in " +
      DraftFile() + ", which the next start offers";
  const struct {
    const char* Name;
    bool FaultTakenAway;  // before the second try
    std::vector<HostKey> Then;
    int ExitCode;
    std::string Note;
  } cases[] = {
      {"N after the failure", false, {KeyEsc, No}, EISDIR, FailedAndKept},
      {"a second failure, then N", false, Keys({SaveKeys, {AnyKey, KeyEsc, No}}), EISDIR,
       FailedAndKept},
      {"a second save once the fault is gone", true, SaveKeys, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(FileName);
    fs::create_directory(FileName);
    ResetProgramState();
    // Taken away while the box shows, as from another terminal.
    if (c.FaultTakenAway) Scripted.BeforeEachKey = RemoveTheFaultOnceShown;
    const RunOutcome outcome = RunProgramOn(Keys({FilledForm(), SaveKeys, {AnyKey}, c.Then}));
    ASSERT_TRUE(outcome.Ended);
    EXPECT_EQ(outcome.ExitCode, c.ExitCode);
    EXPECT_EQ(outcome.Note, c.Note);
  }
  EXPECT_NE(ReadFileBytes(FileName).find("\r\nHandle: Jane Doe\r\n"), std::string::npos);
}

// The second save after a failure writes, byte for byte, the file of a run whose first save
// succeeded: the form that came back lost nothing, the reasons and a password included.
TEST_F(Saving, ASecondSaveAfterAFailureWritesTheFileOfARunThatNeverFailed) {
  const std::vector<HostKey> answers = Keys({FilledForm(),
                                             std::vector<HostKey>(9, KeyDown),
                                             {KeyEnter},
                                             Typed("I write compilers.\rAnd more."),
                                             {KeyF10, KeyDown, KeyDown, KeyEnter, KeyEnter},
                                             Typed("secret\r"),
                                             {KeyEsc}});
  fs::remove_all(FileName);
  ASSERT_TRUE(RunProgramWith(Keys({answers, SaveKeys})).Ended);
  const std::string neverFailed = ReadFileBytes(FileName);
  ASSERT_NE(neverFailed.find("\r\nAnd more.\r\n"), std::string::npos) << neverFailed;
  ASSERT_NE(neverFailed.find("SECRET"), std::string::npos) << neverFailed;

  fs::remove_all(FileName);
  fs::create_directory(FileName);
  ResetProgramState();
  Scripted.BeforeEachKey = RemoveTheFaultOnceShown;
  const RunOutcome outcome = RunProgramOn(Keys({answers, SaveKeys, {AnyKey}, SaveKeys}));
  ASSERT_TRUE(outcome.Ended);
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_EQ(ReadFileBytes(FileName), neverFailed);
}

// The temporary file of a save that was killed (it holds the passwords) is removed by the
// next save in that directory; one that a live save holds, and writes, is left to it.
TEST_F(Saving, TheNextSaveRemovesAKilledSavesTemporaryFileButNotALiveOnes) {
  const std::string killed = ".Zud-NET.APP-Ab12Cd", live = ".Zud-NET.APP-Ef34Gh";
  std::ofstream(killed) << "half a file, with its passwords";
  std::ofstream(live) << "being written";
  const int held = open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const RunOutcome outcome = RunProgramWith(Keys({PastIntroduction, SaveKeys}));
  close(held);
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_TRUE(fs::exists(FileName));
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_EQ(ReadFileBytes(live), "being written");
}

}  // namespace
