// The program under GNU screen itself (Debian's screen), read back through the test's own
// terminal, which shows what screen draws. Screen holds a lone Escape while the program
// reports the mouse, and fills erased cells with its own default background: so there the
// program reports the mouse only when --mouse asks, and writes coloured blanks.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/terminal_keys.h"
#include "support/scratch_directory.h"

namespace {

constexpr const char* ScreenProgram = "/usr/bin/screen";

// Screen with a configuration of its own and its sockets in a directory of the test's own.
class UnderScreen {
 public:
  explicit UnderScreen(std::vector<std::string> args = {}) {
    std::ofstream(config_.Path() + "/screenrc") << "startup_message off\nvbell off\n";
    std::filesystem::create_directory(config_.Path() + "/sockets");
    std::filesystem::permissions(config_.Path() + "/sockets", std::filesystem::perms::owner_all);
    options_.Under = {ScreenProgram, "-q", "-c", config_.Path() + "/screenrc"};
    options_.Args = std::move(args);
    options_.Env = {{"SCREENDIR", config_.Path() + "/sockets"}, {"STY", std::nullopt}};
  }
  const PtyOptions& Options() const { return options_; }

 private:
  ScratchDirectory config_{"zudapp-screen"};
  PtyOptions options_;
};

testing::AssertionResult ToTheForm(PtySession& app) {
  if (auto shown = app.WaitShown("Zud Net Application Generator"); !shown) return shown;
  app.SendKeys("   ");
  return app.WaitShown("Handle");
}

// Leaves without saving, and screen ends with its one window.
void Leave(PtySession& app) {
  app.SendKeys(std::string(Escape));
  if (app.WaitShown("Save application, or continue?")) app.SendKeys("N");
  app.WaitExit();
}

TEST(GnuScreen, ALoneEscapeOpensTheSavePrompt) {
  ASSERT_TRUE(std::filesystem::exists(ScreenProgram)) << "make test installs screen";
  UnderScreen screen;
  PtySession app(screen.Options());
  ASSERT_TRUE(ToTheForm(app));
  app.SendKeys(std::string(Escape));
  EXPECT_TRUE(app.WaitShown("Save application, or continue?"));
  app.SendKeys("N");
  app.WaitExit();
}

// The mailer list's bar is blue all along, past the name, as the page has it, after the bar
// has moved there (the cells past "Opus" were blue blanks before, and are again).
TEST(GnuScreen, TheBarsAreBlueAllAlong) {
  UnderScreen screen;
  PtySession app(screen.Options());
  ASSERT_TRUE(ToTheForm(app));
  for (int row = 1; row < 8; ++row) app.SendKeys(Down);
  app.SendKeys(Enter);
  ASSERT_TRUE(app.WaitShown("Opus"));
  app.SendKeys(std::string(Down) + std::string(Down));
  app.ReadFor(200);
  EXPECT_EQ(CellColours(app.Screen(), 8, 5, 23), CellColours(" Opus              ", 15, 4))
      << app.ScreenDump();
  EXPECT_EQ(CellColours(app.Screen(), 6, 5, 23), CellColours(" FrontDoor         ", 15, 0))
      << app.ScreenDump();
  app.SendKeys(Enter);
  ASSERT_TRUE(app.WaitShown("Mailer type: Opus"));
  Leave(app);
}

// The mouse is reported under screen only when --mouse asks for it. SIGTERM ends screen's
// front end, whose server leaves the session with the program in its window: the session
// ends them both as it goes.
TEST(GnuScreen, MouseOnlyWithTheMouseOption) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "--mouse" : "no option");
    std::string home;
    {
      UnderScreen screen(mouse ? std::vector<std::string>{"--mouse"} : std::vector<std::string>{});
      PtySession app(screen.Options());
      home = app.Home();
      ASSERT_TRUE(ToTheForm(app));
      app.ReadFor(100);
      EXPECT_EQ(app.Output().find("\x1b[?1000h") != std::string::npos, mouse);
      app.Signal(SIGTERM);
      app.WaitExit();
    }
    EXPECT_TRUE(ProcessesOfSession(home).empty()) << "screen's server or the program is left";
  }
}

}  // namespace
