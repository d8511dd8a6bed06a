// Eight save slots, each holding a copy of the text page (and the byte after it) in a
// block taken from the heap while the slot is filled.
#pragma once

#include <cstdint>

constexpr int SaveSlotCount = 8;
constexpr int SaveBlockBytes = 4001;

// The slots the program uses: the backdrop that the introduction leaves, kept for the
// whole form, the screen under whichever dialog or prompt is open, and the screen under a
// notice that comes by itself, over the form.
inline constexpr std::uint8_t BackdropSlot = 1;
inline constexpr std::uint8_t DialogSlot = 2;
inline constexpr std::uint8_t NoticeSlot = 3;

void SaveScreen(std::uint8_t slot);
void RestoreScreen(std::uint8_t slot);

// True when the slot holds a block (for tests and checks).
bool SlotFilled(std::uint8_t slot);

// Gives back every block and empties every slot.
void ReleaseSaveSlots();
