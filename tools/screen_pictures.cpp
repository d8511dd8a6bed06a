#include "tools/screen_pictures.h"

#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/working_temp_directory.h"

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

// The key pressed times times.
std::vector<HostKey> Press(HostKey key, int times) {
  return std::vector<HostKey>(std::size_t(times), key);
}

// Enter on form row 6 to 14 of the filled form.
std::vector<HostKey> OpenRow(int row) {
  return Keys({FilledForm(), Press(KeyDown, row - 5), {KeyEnter}});
}

}  // namespace

const std::vector<ScreenPicture>& ScreenPictures() {
  static const std::vector<ScreenPicture> pictures = {
      {"introduction", "The introduction", {}},
      {"form", "The application form", FilledForm()},
      {"save-prompt", "The save prompt", Keys({FilledForm(), {KeyEsc}})},
      {"mailer-type", "The mailer picker", Keys({OpenRow(8), Press(KeyDown, 2)})},
      {"system-type", "The system type list, scrolled", Keys({OpenRow(9), Press(KeyDown, 22)})},
      {"max-baud", "The baud rate picker", Keys({OpenRow(10), Press(KeyDown, 4)})},
      {"nets", "The nets list editor",
       Keys({OpenRow(11),
             {KeyEnter},
             Typed("FidoNet"),
             {KeyEnter},
             Typed("1:382/1042"),
             {KeyEnter, KeyDown}})},
      {"reasons", "The reasons editor",
       Keys({OpenRow(12),
             Typed("I write compilers for fun and want to share them."),
             {KeyEnter},
             Typed("The board carries three programming echoes.")})},
      {"modem-info", "The modem capability checklist",
       Keys({OpenRow(13), Press(KeyDown, 7), {{' ', 0}, KeyDown, {' ', 0}}})},
      {"passwords", "The password sub-form",
       Keys({OpenRow(14), {KeyEnter}, Typed("secret"), {KeyEnter, KeyDown}})},
      {"nodelist-check", "The nodelist line's box at the save, no system phone typed",
       Keys({FilledForm(), {KeyEsc, {'y', 0}, {'y', 0}, {'r', 0}}})},
      {"closing", "The closing screen of a saving run",
       Keys({FilledForm(),
             Press(KeyDown, 2),
             {KeyEnter},
             Typed("015125550100"),
             {KeyEnter, KeyEsc, {'y', 0}, {'y', 0}, {'r', 0}}})},
  };
  return pictures;
}

Frame PictureFrame(const ScreenPicture& picture) {
  WorkingTempDirectory directory;  // where a saving run writes its file
  const RunOutcome outcome = RunProgramWith(picture.Keys);
  if (outcome.Ended) return outcome.FinalFrame;
  return Scripted.Presented.empty() ? Frame{} : Scripted.Presented.back();
}
