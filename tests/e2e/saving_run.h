// The end of a run in the end-to-end tests: from the form to the last key of a save, or out
// without one.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "e2e/pty_session.h"

struct SaveAnswers {
  std::string_view Mail = "N";  // mail around the clock: Y or N
  std::string_view Name = "H";  // the real name or the handle in the nodelist: R or H
  // S in the box that the save shows when the record's nodelist line breaks a rule (a
  // field it needs empty, a half-typed system phone, a line too long), the empty record's
  // included.
  bool AsItIs = false;
  std::string_view Then = {};  // bytes sent with the last key, in the same write
};

// Escape, Y, the two answers and, as asked, S. Each key but the last waits for its frame;
// the last is only sent, as the run ends with it: WaitExit then sees the end, or, where the
// write fails, WaitFrame the failure's box.
testing::AssertionResult SaveAndLeave(PtySession& app, const SaveAnswers& answers = {});

// Escape and N: the run ends without a save, with 0, and the terminal as it was.
void LeaveUnsaved(PtySession& app);
