// The program under a real screen reader, yasr, whose synthesizer is a script of the tests
// that logs every text it is given to speak (tests/e2e/speech_log.sh). yasr speaks what the
// program writes, so each move of a bar must end on the entry that has it, written whole:
// that is what the listener hears last. yasr counts bytes as characters, so the program runs
// in the C locale (ASCII look-alikes) on TERM=linux.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/terminal_keys.h"
#include "support/scratch_directory.h"

namespace {

constexpr const char* Yasr = "/usr/bin/yasr";

// yasr with Debian's settings but for its synthesizer: the logging script.
class UnderYasr {
 public:
  UnderYasr() {
    std::ifstream debian("/etc/yasr/yasr.conf");
    std::ofstream config(directory_.Path() + "/yasr.conf");
    for (std::string line; std::getline(debian, line);) {
      if (line.starts_with("synthesizer=")) line = "synthesizer=emacspeak server";
      if (line.starts_with("synthesizer port="))
        line = "synthesizer port=|" ZUD_SOURCE_DIR "/tests/e2e/speech_log.sh";
      config << line << "\n";
    }
    std::ofstream(Log()).flush();
    options_.Under = {Yasr, "-C", directory_.Path() + "/yasr.conf", "--"};
    options_.Args = {"--no-draft"};
    options_.Env = {{"TERM", "linux"}, {"LANG", "C"}, {"ZUD_SPEECH_LOG", Log()}};
  }
  const PtyOptions& Options() const { return options_; }
  std::string Log() const { return directory_.Path() + "/spoken.log"; }

 private:
  ScratchDirectory directory_{"zudapp-yasr"};
  PtyOptions options_;
};

// The texts spoken since byte from of the log, in order.
std::vector<std::string> SpokenSince(const std::string& log, std::size_t from) {
  std::ifstream in(log, std::ios::binary);
  in.seekg(std::streamoff(from));
  std::vector<std::string> texts;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("q {") && line.ends_with("}"))
      texts.push_back(line.substr(3, line.size() - 4));
  return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += "[" + text + "]";
  return joined;
}

bool Has(const std::vector<std::string>& texts, std::string_view text) {
  for (const std::string& spoken : texts)
    if (spoken.find(text) != std::string::npos) return true;
  return false;
}

struct Step {
  std::string Keys;
  std::string Losing;   // the entry the bar leaves, heard too ("" for none)
  std::string Focused;  // the entry that has the bar: the last text heard holds it whole
};

// Presses each step's keys and waits until both entries have been spoken (and a moment
// more, for anything after them); the last text must hold the focused entry.
void ExpectSpokenLast(PtySession& app, const std::string& log, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE("keys " + testing::PrintToString(step.Keys) + ", focus on " + step.Focused);
    const std::size_t from = std::filesystem::file_size(log);
    app.SendKeys(step.Keys);
    std::vector<std::string> spoken;
    for (int i = 0; i < 250; ++i) {
      app.ReadFor(20);
      spoken = SpokenSince(log, from);
      if (Has(spoken, step.Focused) && (step.Losing.empty() || Has(spoken, step.Losing))) break;
    }
    app.ReadFor(100);
    spoken = SpokenSince(log, from);
    ASSERT_FALSE(spoken.empty()) << "nothing spoken";
    EXPECT_NE(spoken.back().find(step.Focused), std::string::npos) << Joined(spoken);
  }
}

TEST(ScreenReader, EachMoveEndsOnTheFocusedEntry) {
  ASSERT_TRUE(std::filesystem::exists(Yasr)) << "make test installs yasr";
  UnderYasr yasr;
  PtySession app(yasr.Options());
  ASSERT_TRUE(app.WaitShown("Zud Net Application Generator"));
  const std::string down(Down), up(Up), end(End);
  ExpectSpokenLast(app, yasr.Log(),
                   {
                       // The form opens on its first row, then Down and Up.
                       {"   ", "", "Handle     :"},
                       {down, "Handle     :", "Real name  :"},
                       {down, "Real name  :", "System name:"},
                       {up, "System name:", "Real name  :"},
                       {up, "Real name  :", "Handle     :"},
                       {up, "Handle     :", "Passwords  :"},
                       // The mailer list opens on its first entry.
                       {up + up + up + up + up + up + "\r", "", "FrontDoor"},
                       {down, "FrontDoor", "BinkleyTerm"},
                       {down, "BinkleyTerm", "Opus"},
                       {up, "Opus", "BinkleyTerm"},
                       {"\r" + down + "\r", "", "CNet-Amiga"},  // the system type list
                       {down, "CNet-Amiga", "DLG/Trapdoor"},
                       {down, "DLG/Trapdoor", "Darkstar"},
                       {up, "Darkstar", "DLG/Trapdoor"},
                   });
  // The system type list scrolls at its bottom: each entry whose row changed is heard whole
  // ("PCBoard", never "CBoard"), the focused one last.
  std::string downs;
  for (int i = 0; i < 17; ++i) downs += down;
  ExpectSpokenLast(app, yasr.Log(), {{downs, "", "ProBoard"}});
  const std::size_t from = std::filesystem::file_size(yasr.Log());
  ExpectSpokenLast(app, yasr.Log(),
                   {{down, "ProBoard", "PCBoard"}, {down, "PCBoard", "PowerBBS 4 Windows"}});
  for (const std::string& text : SpokenSince(yasr.Log(), from))
    EXPECT_TRUE(text.find("CBoard") == std::string::npos ||
                text.find("PCBoard") != std::string::npos)
        << "a name cut short: " << text;
  // The modem checklist: it opens on its first row, and Space is heard with its tick.
  ExpectSpokenLast(app, yasr.Log(),
                   {
                       {"\r" + down + down + down + down + "\r", "", "CCITT v21"},
                       {" ", "", "vCCITT v21"},
                       {down, "CCITT v21", "CCITT v22"},
                       {up, "CCITT v22", "vCCITT v21"},
                       {" ", "", "CCITT v21"},
                   });
  app.Signal(SIGTERM);  // yasr ends with the program
  app.WaitExit();
}

}  // namespace
