// The terminal modes that a program sets and libvterm does not report, followed from the
// bytes the program writes: the last set or reset of each DEC private mode (CSI ? n h, l),
// the keypad's mode (ESC =, ESC >), the kitty keyboard flags of each screen (CSI > f u
// pushes, CSI < n u pops, CSI = f ; m u changes the current flags), and the cursor's style
// (DECSCUSR, CSI n SP q), which libvterm puts back with the cursor when the alternate screen
// is left, as terminals do not.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class ModeTracker {
 public:
  void Feed(std::string_view bytes);

  // One line per mode, "name: value": every mode below, in its default where the bytes never
  // set it, and any other DEC private mode the bytes set or reset.
  std::string Text() const;

 private:
  enum class Parse { Ground, Escape, Csi, String, StringEscape };
  // A screen's kitty flags: the pushed entries, the current one last, and the flags in force
  // while none is pushed.
  struct KittyFlags {
    std::vector<int> Pushed;
    int Base = 0;
    int& Current() { return Pushed.empty() ? Base : Pushed.back(); }
    int Current() const { return Pushed.empty() ? Base : Pushed.back(); }
  };

  void Dispatch(char final);
  KittyFlags& Kitty() { return kitty_[alternate_ ? 1 : 0]; }

  Parse parse_ = Parse::Ground;
  std::string csi_;  // the parameter and intermediate bytes of the sequence being read
  std::map<int, bool> decModes_;
  bool keypadApplication_ = false;
  bool alternate_ = false;
  int cursorStyle_ = 0;  // the terminal's default
  KittyFlags kitty_[2];
};
