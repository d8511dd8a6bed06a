#include "app/draft_question.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/draft.h"
#include "app/introduction.h"
#include "app/message_box.h"
#include "screen/console.h"
#include "screen/save_slots.h"

namespace {

std::string Formatted(std::time_t time, const char* format) {
  std::tm local{};
  char text[32] = "";
  if (localtime_r(&time, &local) != nullptr) std::strftime(text, sizeof text, format, &local);
  return text;
}

std::string DateAndTime(std::time_t time) {
  return Formatted(time, "%Y-%m-%d %H:%M");
}

// The live runs in one line: the time alone when the run started today.
std::string LiveRunsLine(const EarlierDraft& draft) {
  const std::time_t now = std::time(nullptr);
  const bool today = Formatted(draft.LiveSince, "%Y-%m-%d") == Formatted(now, "%Y-%m-%d");
  const std::string since = Formatted(draft.LiveSince, today ? "%H:%M" : "%d %b %H:%M");
  if (draft.LiveRuns == 1)
    return "another zudapp has been running since " + since + " with its own answers";
  return std::to_string(draft.LiveRuns) + " other zudapps are running (since " + since +
         ") with their own answers";
}

// A path too long for the box keeps its end, where the file's name stands.
std::string Shortened(const std::string& path) {
  if (path.size() <= MessageWidth) return path;
  return "..." + path.substr(path.size() - (MessageWidth - 3));
}

void AddLiveRuns(std::vector<std::string>& lines, const EarlierDraft& draft) {
  if (draft.LiveRuns == 0) return;
  lines.emplace_back();
  lines.push_back(LiveRunsLine(draft));
}

void SayPutAside(const EarlierDraft& draft) {
  std::vector<std::string> lines = {"An unfinished application was found, but it cannot be read:"};
  for (std::string& line : WrapText(draft.Problem)) lines.push_back(std::move(line));
  lines.emplace_back();
  if (draft.MovedTo.empty()) {
    lines.push_back("It could not be moved aside (" + std::string(std::strerror(draft.MoveError)) +
                    ").");
  } else {
    lines.push_back("It was moved to");
    lines.push_back(Shortened(draft.MovedTo));
  }
  AddLiveRuns(lines, draft);
  lines.emplace_back();
  lines.push_back("Press any key");
  DrawMessageBox(lines);
  WaitForKey();
}

bool AskToGoOn(const EarlierDraft& draft) {
  std::vector<std::string> lines = {
      "An unfinished application from " + DateAndTime(draft.Written) + " was found.",
      "Passwords are never kept: they must be typed again."};
  AddLiveRuns(lines, draft);
  lines.insert(lines.end(), {"", "Go on with it? (Y/N)", "N starts afresh and throws it away."});
  DrawMessageBox(lines);
  return ReadAnswer("YN") == 'Y';
}

void SayLiveRuns(const EarlierDraft& draft) {
  DrawMessageBox({LiveRunsLine(draft), "", "Press any key"});
  WaitForKey();
}

std::vector<std::string> ProblemLines() {
  std::vector<std::string> lines = {"The answers of this run will not survive a hang-up:"};
  for (std::string& line : WrapText(DraftProblem())) lines.push_back(std::move(line));
  lines.insert(lines.end(), {"", "Press any key"});
  return lines;
}

}  // namespace

bool OfferDraft(ApplicationRecord& found) {
  const EarlierDraft draft = LookForDraft(found);
  SayDraftProblemAtStart();
  if (!draft.Found && draft.LiveRuns == 0) return false;
  DrawBackdrop();
  bool goOn = false;
  if (!draft.Found)
    SayLiveRuns(draft);
  else if (draft.Readable)
    goOn = AskToGoOn(draft);
  else
    SayPutAside(draft);
  RestoreScreen(BackdropSlot);
  if (goOn) {
    TakeOverOfferedDraft();
    SaveScreen(BackdropSlot);
    return true;
  }
  DiscardOfferedDraft();
  ClearScreen();
  return false;
}

void SayDraftProblemAtStart() {
  if (!DraftProblemToSay()) return;
  MarkDraftProblemSaid();
  DrawBackdrop();
  DrawMessageBox(ProblemLines());
  WaitForKey();
  RestoreScreen(BackdropSlot);
  ClearScreen();
}

void ShowDraftProblem() {
  if (!DraftProblemToSay()) return;
  MarkDraftProblemSaid();
  SaveScreen(NoticeSlot);
  DrawMessageBox(ProblemLines());
  WaitForKey();
  RestoreScreen(NoticeSlot);
}
