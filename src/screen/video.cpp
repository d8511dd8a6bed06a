#include "screen/video.h"

#include <algorithm>

std::array<std::uint8_t, VideoMemoryBytes> VideoMemory;
CursorState HardwareCursor;
std::uint8_t FocusWidth = 0;

Frame CurrentFrame() {
  Frame frame;
  std::copy_n(VideoMemory.begin(), PageBytes, frame.Cells.begin());
  frame.Cursor = HardwareCursor;
  frame.FocusWidth = FocusWidth;
  return frame;
}

void ResetVideo() {
  for (int i = 0; i < VideoMemoryBytes; i += 2) {
    VideoMemory[i] = ' ';
    VideoMemory[i + 1] = DefaultAttribute;
  }
  HardwareCursor = CursorState{};
  FocusWidth = 0;
}
