// More than one run of one user with one state directory: each keeps a draft of its own,
// none is offered or touched while its run lives, the dialogs keep theirs before they
// close, and a signal around the save's rename gives an exit status that tells the truth.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/pty_session.h"
#include "e2e/saving_run.h"
#include "e2e/terminal_keys.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LiveLine = "another zudapp has been running since ";
constexpr std::string_view Offer = "An unfinished application from ";

std::string DraftsOf(const PtySession& app) {
  return app.StateHome() + "/zudapp";
}

// The program writes its drafts off the key loop; waits until the file holds text.
testing::AssertionResult FileHolds(const std::string& path, std::string_view text) {
  const auto start = std::chrono::steady_clock::now();
  while (ReadWholeFile(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5))
      return testing::AssertionFailure() << path << " never held " << text << ":\n"
                                         << ReadWholeFile(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return testing::AssertionSuccess();
}

std::string Listing(const std::string& directory) {
  std::string names;
  std::vector<std::string> sorted;
  for (const auto& entry : fs::directory_iterator(directory))
    sorted.push_back(entry.path().filename().string());
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) names += name + "\n";
  return names;
}

PtyOptions StateOf(const PtySession& earlier, std::vector<std::string> args = {}) {
  return {.Args = std::move(args), .Env = {{"XDG_STATE_HOME", earlier.StateHome()}}};
}

testing::AssertionResult PressAll(PtySession& app, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys)
    if (testing::AssertionResult pressed = app.Press(key); !pressed) return pressed;
  return testing::AssertionSuccess();
}

// Past the introduction (and the box that names a live run, when there is one), the handle
// typed, and its draft on disk.
testing::AssertionResult TypeHandle(PtySession& app, std::string_view handle,
                                    const std::string& draft, bool liveRunNamed) {
  if (auto started = app.WaitFrame(); !started) return started;
  if (ScreenHas(app.Screen(), LiveLine) != liveRunNamed)
    return testing::AssertionFailure() << "the live run named: " << !liveRunNamed << "\n"
                                       << app.ScreenDump();
  if (ScreenHas(app.Screen(), Offer))
    return testing::AssertionFailure() << "a draft offered\n" << app.ScreenDump();
  if (liveRunNamed)
    if (auto pressed = app.Press(" "); !pressed) return pressed;
  if (auto pressed = PressAll(app, {"   ", Enter, handle, Enter}); !pressed) return pressed;
  return FileHolds(draft, "Handle: " + std::string(handle));
}

// A run that finds a draft: Y, and the handle on the form.
testing::AssertionResult GoesOnWith(PtySession& app, std::string_view handle) {
  if (auto started = app.WaitFrame(); !started) return started;
  if (!ScreenHas(app.Screen(), Offer))
    return testing::AssertionFailure() << "nothing offered\n" << app.ScreenDump();
  if (auto pressed = app.Press("y"); !pressed) return pressed;
  if (app.Screen().Text(6, 30, 29 + int(handle.size())) != handle)
    return testing::AssertionFailure() << "not " << handle << "\n" << app.ScreenDump();
  return testing::AssertionSuccess();
}

void HangUp(PtySession& app) {
  app.Signal(SIGHUP);
  app.WaitExit();
}

// Alice's run starts first and keeps draft.app; Bob's, started while hers lives, is told of
// it, is offered nothing, and keeps draft-2.app. Then each ends as the case says.
TEST(TwoRuns, EachKeepsItsOwnAnswersAndNoneIsOfferedWhileItsRunLives) {
  enum class End { HangUp, Save, Leave };
  const struct {
    const char* Name;
    End Alice, Bob;
    bool AliceFirst;  // Alice's run ends before Bob's
  } cases[] = {
      {"both hung up, Alice first", End::HangUp, End::HangUp, true},
      {"both hung up, Bob first", End::HangUp, End::HangUp, false},
      {"Alice saves while Bob lives", End::Save, End::HangUp, true},
      {"Bob leaves with N while Alice lives", End::HangUp, End::Leave, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PtySession alice;
    const std::string aliceDraft = DraftsOf(alice) + "/draft.app";
    const std::string bobDraft = DraftsOf(alice) + "/draft-2.app";
    ASSERT_TRUE(TypeHandle(alice, "Alice", aliceDraft, false));
    PtySession bob(StateOf(alice));
    ASSERT_TRUE(TypeHandle(bob, "Bob", bobDraft, true));
    EXPECT_EQ(ReadWholeFile(aliceDraft).find("Bob"), std::string::npos);

    const auto end = [&](PtySession& app, End how) {
      if (how == End::HangUp) return HangUp(app);
      if (how == End::Save) {
        ASSERT_TRUE(SaveAndLeave(app, {.AsItIs = true}));  // a handle alone
      } else {
        ASSERT_TRUE(app.Press(Escape));
        app.SendKeys("N");
      }
      EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
    };
    if (c.AliceFirst) {
      end(alice, c.Alice);
      EXPECT_EQ(fs::exists(aliceDraft), c.Alice == End::HangUp);
      EXPECT_TRUE(FileHolds(bobDraft, "Handle: Bob")) << "Bob's draft, as it was";
      end(bob, c.Bob);
    } else {
      end(bob, c.Bob);
      EXPECT_EQ(fs::exists(bobDraft), c.Bob == End::HangUp);
      EXPECT_TRUE(FileHolds(aliceDraft, "Handle: Alice")) << "Alice's draft, as it was";
      end(alice, c.Alice);
    }
    // The next starts offer what is left, the newest first: Bob's, typed last.
    for (const auto& [ended, handle] : {std::pair{c.Bob, "Bob"}, std::pair{c.Alice, "Alice"}}) {
      if (ended != End::HangUp) continue;
      PtySession next(StateOf(alice));
      ASSERT_TRUE(GoesOnWith(next, handle));
      HangUp(next);
      fs::remove(handle == std::string_view("Bob") ? bobDraft : aliceDraft);
    }
    EXPECT_EQ(Listing(DraftsOf(alice)), "") << "no other draft, no temporary file";
  }
}

// --edit keeps a draft of its own: an unfinished application beside it is offered at the
// next plain start, byte for byte as it was.
TEST(TwoRuns, AnEditLeavesAnUnfinishedDraftForTheNextStart) {
  PtySession first;
  const std::string draft = DraftsOf(first) + "/draft.app";
  ASSERT_TRUE(TypeHandle(first, "Alice", draft, false));
  HangUp(first);
  const std::string kept = ReadWholeFile(draft);
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "the edit saves" : "the edit leaves with N");
    PtyOptions options = StateOf(first, {"--edit"});
    options.Files = {{"Zud-NET.APP", ReadWholeFile(std::string(ZUD_SOURCE_DIR) +
                                                   "/tests/fixtures/full_application.app")}};
    PtySession edit(options);
    ASSERT_TRUE(edit.WaitFrame());
    EXPECT_FALSE(ScreenHas(edit.Screen(), Offer)) << edit.ScreenDump();
    // The nets list opened and closed: the run's own draft, of the opened file's answers.
    ASSERT_TRUE(PressAll(edit, {Up, Up, Up, Up, Enter, Escape}));
    ASSERT_TRUE(FileHolds(DraftsOf(first) + "/draft-2.app", "Handle: Code Monkey"));
    if (save) {
      ASSERT_TRUE(SaveAndLeave(edit));
    } else {
      ASSERT_TRUE(edit.Press(Escape));
      edit.SendKeys("N");
    }
    EXPECT_EQ(ExitText(edit.WaitExit()), "exit 0");
    EXPECT_EQ(ReadWholeFile(draft), kept);
    EXPECT_EQ(Listing(DraftsOf(first)), "draft.app\n");
  }
  PtySession next(StateOf(first));
  ASSERT_TRUE(GoesOnWith(next, "Alice"));
}

// A hang-up with a dialog open: the nets list after two entries, the checklist after three
// switches; the next start gives them back.
TEST(TwoRuns, AHangUpInsideADialogKeepsWhatItHolds) {
  const struct {
    const char* Name;
    std::initializer_list<std::string_view> Keys;   // from the form's first row
    const char* Draft;                              // what the draft holds then
    std::initializer_list<std::string_view> Again;  // from the first row of the next run
  } cases[] = {
      {"the nets list",
       {Up, Up, Up, Up, Enter, Enter, "zudnet\r", "1:2/3\r", Down, Enter, "othernet\r", "4:5/6\r"},
       " - othernet                4:5/6",
       {Up, Up, Up, Up, Enter, Down}},
      {"the checklist",
       {Up, Up, Enter, " ", Down, " ", Down, " "},
       ",V21,V22,V29",
       {Up, Up, Enter, Down, Down}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PtySession first;
    const std::string draft = DraftsOf(first) + "/draft.app";
    ASSERT_TRUE(TypeHandle(first, "Alice", draft, false));
    ASSERT_TRUE(PressAll(first, c.Keys));
    const std::string dialog = WholeScreen(first.Screen());
    ASSERT_TRUE(FileHolds(draft, c.Draft));
    HangUp(first);

    PtySession next(StateOf(first));
    ASSERT_TRUE(GoesOnWith(next, "Alice"));
    ASSERT_TRUE(PressAll(next, c.Again));
    EXPECT_EQ(WholeScreen(next.Screen()), dialog) << next.ScreenDump();
  }
}

// A live run's temporary file, held while it is written, is left alone by a run that
// starts meanwhile; the first fsync of the draft is held for the purpose.
TEST(TwoRuns, ALiveRunsTemporaryFileIsLeftAlone) {
  PtySession first(Preloading(STALL_FSYNC_LIBRARY));
  ASSERT_TRUE(PassIntroduction(first));
  ASSERT_TRUE(PressAll(first, {Enter, "alice", Enter}));
  const std::string directory = DraftsOf(first);
  const auto start = std::chrono::steady_clock::now();
  while (!fs::exists(directory) || Listing(directory).empty()) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string temporary = Listing(directory);
  ASSERT_TRUE(temporary.starts_with(".draft.app-")) << temporary;
  ASSERT_TRUE(PressAll(first, {Down})) << "the key loop does not wait for the held fsync";
  PtySession second(StateOf(first));
  ASSERT_TRUE(second.WaitFrame());
  EXPECT_EQ(Listing(directory), temporary);
  first.Signal(SIGKILL);
  first.WaitExit();
  HangUp(second);
  PtySession third(StateOf(first));
  ASSERT_TRUE(third.WaitFrame());
  EXPECT_EQ(Listing(directory), "") << "once no one holds it, it is removed";
}

// Signals at moments spread over the save: whenever the file is in place the run ends with
// 0; whenever it dies of the signal, there is no file and no temporary file.
TEST(SaveAndSignal, TheExitStatusTellsWhetherTheFileWasWritten) {
  constexpr int Runs = 40;
  constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
  int saved = 0, killed = 0;
  for (int run = 0; run < Runs; ++run) {
    const int sig = Signals[run % 3];
    SCOPED_TRACE("run " + std::to_string(run) + ", signal " + std::to_string(sig));
    PtySession app;
    ASSERT_TRUE(PassIntroduction(app));
    // An empty record: S saves it as it is, the last key, which is only sent.
    ASSERT_TRUE(SaveAndLeave(app, {.AsItIs = true}));
    std::this_thread::sleep_for(std::chrono::microseconds(run * 150));
    app.Signal(sig);
    const int status = app.WaitExit();
    const std::string file = app.Directory() + "/Zud-NET.APP";
    const std::string listing = Listing(app.Directory());
    if (fs::exists(file)) {
      ++saved;
      EXPECT_EQ(ExitText(status), "exit 0") << "the file is in place";
      EXPECT_EQ(listing, "Zud-NET.APP\n");
    } else {
      ++killed;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << ExitText(status);
      EXPECT_EQ(listing, "") << "no temporary file";
    }
  }
  RecordProperty("saved", saved);
  RecordProperty("killed", killed);
}

}  // namespace
