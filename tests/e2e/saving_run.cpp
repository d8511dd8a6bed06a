#include "e2e/saving_run.h"

#include <string>
#include <vector>

#include "e2e/terminal_keys.h"

testing::AssertionResult SaveAndLeave(PtySession& app, const SaveAnswers& answers) {
  std::vector<std::string_view> keys = {Escape, "Y", answers.Mail, answers.Name};
  if (answers.AsItIs) keys.push_back("S");
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (testing::AssertionResult pressed = app.Press(keys[i]); !pressed) return pressed;
  app.SendKeys(std::string(keys.back()) + std::string(answers.Then));
  return testing::AssertionSuccess();
}

void LeaveUnsaved(PtySession& app) {
  ASSERT_TRUE(app.Press(Escape));
  app.SendKeys("N");
  EXPECT_EQ(ExitText(app.WaitExit()), "exit 0");
  ExpectTerminalRestored(app);
}
