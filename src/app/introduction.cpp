#include "app/introduction.h"

#include <string>
#include <string_view>

#include "app/coordinator.h"
#include "host/frame.h"
#include "screen/console.h"
#include "screen/save_slots.h"
#include "screen/screen_output.h"

namespace {

struct PipeLine {
  std::uint8_t Row;
  std::string_view Text;
};

constexpr PipeLine FirstBox[] = {
    {11, "  |01\xC4\xCD |15Zud Net Application Generator |01\xCD\xC4"},
    {12, " |09Interested in a programming ONLY net?"},
    {13, " Then fill out the following and send"},
    {14, " the completed file \"Zud-NET.APP\" to"},
    {15, " Dorun Quarvesk at Dorun's World BBS:"},
};

constexpr PipeLine Rules[] = {
    {7, " |151|01: |09This is a programming |15ONLY |09net."},
    {8, " |152|01: |09Your board should be programming related."},
    {9, " |153|01: |09Your board should have something to offer this net,"},
    {10, "    as the net has something to offer to your board."},
    {11, " |154|01: |09You, or your users, should have a decent knowledge"},
    {12, "    of programming."},
    {13, " |155|01: |09You must be willing to poll at least |153 |09message echoes."},
    {14, " |156|01: |09The file echoes are optional, except Administration."},
    {15, " |157|01: |09This a net for mature people, so immaturity such as"},
    {16, "    excessive profanity, is prohibited."},
    {17, " |158|01: |09Handles are permitted."},
};

void WriteBanner() {
  WritePipe(1, 1, "|01\xC9" + std::string(77, '\xCD') + "\xBB");
  WritePipe(1, 2,
            "|01\xBA           |09Zud Programming Net - Made |15BY |09Programmers |15FOR "
            "|09Programmers         |01\xBA");
  WritePipe(1, 3, "|01\xC8" + std::string(77, '\xCD') + "\xBC");
}

// Seven blanks, then each dash-separated group of the phone number between blue dashes.
std::string PhoneLine(std::string_view phone) {
  std::string line(7, ' ');
  std::size_t start = 0;
  while (start <= phone.size()) {
    std::size_t end = phone.find('-', start);
    if (end == std::string_view::npos) end = phone.size();
    line += "|01- |09";
    line += phone.substr(start, end - start);
    line += ' ';
    start = end + 1;
  }
  return line + "|01-";
}

// Waits for a key; a click counts as one.
void WaitForKeyOrClick() {
  for (;;) {
    const ConsoleInput input = NextInput();
    if (!input.IsMouse() || IsClick(input.Mouse)) return;
  }
}

// Brings the backdrop back and keeps a fresh copy of it in slot 1.
void RestoreBackdrop() {
  RestoreScreen(BackdropSlot);
  SaveScreen(BackdropSlot);
}

}  // namespace

void DrawBackdrop() {
  WriteBanner();
  for (std::uint8_t row = 4; row <= PageRows; ++row) FillRow(row, 9, 0xB0);
  SaveScreen(BackdropSlot);
}

void ShowIntroduction() {
  DrawBackdrop();

  DrawBox(20, 10, 60, 17, 1);
  for (const PipeLine& line : FirstBox) WritePipe(21, line.Row, line.Text);
  WritePipe(21, 16, PhoneLine(CoordinatorPhone));
  WaitForKeyOrClick();
  RestoreBackdrop();

  DrawBox(10, 5, 70, 18, 1);
  WritePipe(20, 6, "  |01\xC4\xCD |15Some Things You Should Know |01\xCD\xC4  ");
  for (const PipeLine& line : Rules) WritePipe(11, line.Row, line.Text);
  WaitForKeyOrClick();

  // Drawn over the lower edge of the rules box.
  DrawBox(5, 18, 75, 21, 1);
  WritePipe(7, 19, "|15If you agree to the previous, and are interested in joining, then");
  WritePipe(7, 20, "      please fill out all of the information and send away!");
  WaitForKeyOrClick();
  RestoreBackdrop();
}
