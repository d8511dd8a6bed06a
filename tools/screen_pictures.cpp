#include "tools/screen_pictures.h"

#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

// The form with its first five rows typed, the bar left on the date of birth.
std::vector<HostKey> FilledForm() {
  return Keys({PastIntroduction,
               {KeyEnter},
               Typed("code monkey"),
               {KeyEnter, KeyDown, KeyEnter},
               Typed("jane q. public"),
               {KeyEnter, KeyDown, KeyEnter},
               Typed("the code cave"),
               {KeyEnter, KeyDown, KeyEnter},
               Typed("austin, tx"),
               {KeyEnter, KeyDown, KeyEnter},
               Typed("123169"),
               {KeyEnter}});
}

}  // namespace

const std::vector<ScreenPicture>& ScreenPictures() {
  static const std::vector<ScreenPicture> pictures = {
      {"introduction", "The introduction", {}},
      {"form", "The application form", FilledForm()},
      {"save-prompt", "The save prompt", Keys({FilledForm(), {KeyEsc}})},
      {"closing", "The closing screen of a saving run",
       Keys({FilledForm(), {KeyEsc, {'y', 0}, {'y', 0}, {'r', 0}}})},
  };
  return pictures;
}

Frame PictureFrame(const ScreenPicture& picture) {
  TempDirectory directory;  // where a saving run writes its file
  const RunOutcome outcome = RunProgramWith(picture.Keys);
  if (outcome.Ended) return outcome.FinalFrame;
  return Scripted.Presented.empty() ? Frame{} : Scripted.Presented.back();
}
