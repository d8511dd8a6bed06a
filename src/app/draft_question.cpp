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

std::string DateAndTime(std::time_t time) {
  std::tm local{};
  char text[32] = "";
  if (localtime_r(&time, &local) != nullptr)
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// A path too long for the box keeps its end, where the file's name stands.
std::string Shortened(const std::string& path) {
  if (path.size() <= MessageWidth) return path;
  return "..." + path.substr(path.size() - (MessageWidth - 3));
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
  lines.emplace_back();
  lines.push_back("Press any key");
  DrawMessageBox(lines);
  WaitForKey();
}

bool AskToGoOn(const EarlierDraft& draft) {
  DrawMessageBox({"An unfinished application from " + DateAndTime(draft.Written) + " was found.",
                  "", "Go on with it? (Y/N)", "N starts afresh and throws it away."});
  return ReadAnswer("YN") == 'Y';
}

}  // namespace

bool OfferDraft(ApplicationRecord& found) {
  const EarlierDraft draft = LookForDraft(found);
  if (!draft.Found) return false;
  DrawBackdrop();
  bool goOn = false;
  if (draft.Readable)
    goOn = AskToGoOn(draft);
  else
    SayPutAside(draft);
  RestoreScreen(BackdropSlot);
  if (goOn) {
    SaveScreen(BackdropSlot);
    return true;
  }
  if (draft.Readable) DiscardDraft();
  ClearScreen();
  return false;
}
