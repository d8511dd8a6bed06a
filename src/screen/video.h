// The model of the PC's colour text adapter: video memory (the page at its start), the
// hardware cursor and the few BIOS values the toolkit reads. The mode is always 80 x 25
// colour text (mode 3), so there is no monochrome segment and no snow to avoid.
#pragma once

#include <array>
#include <cstdint>

#include "host/frame.h"

// Video memory goes on beyond the 4000-byte page; the save slots copy one byte more than
// the page. Writes that would fall outside this model of the segment are dropped.
constexpr int VideoMemoryBytes = 16384;

extern std::array<std::uint8_t, VideoMemoryBytes> VideoMemory;
extern CursorState HardwareCursor;
// The width of the highlighted entry the cursor stands on, 0 for none (Frame::FocusWidth).
extern std::uint8_t FocusWidth;

// Stores one byte at an offset of video memory; offsets outside the model are ignored.
inline void PokeVideo(long offset, std::uint8_t value) {
  if (offset >= 0 && offset < VideoMemoryBytes) VideoMemory[offset] = value;
}

// The page and cursor as one frame, for the host to show.
Frame CurrentFrame();

// Blank page in the start attribute, cursor at the top left in its default shape.
void ResetVideo();
