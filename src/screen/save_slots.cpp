#include "screen/save_slots.h"

#include <array>
#include <cstring>

#include "runtime/heap.h"
#include "screen/console.h"
#include "screen/video.h"

namespace {

std::array<std::uint8_t*, SaveSlotCount> Slots{};

// Where the heap error stop reports itself.
constexpr std::uint32_t SaveScreenLocation = 0x0002'0010;
constexpr int HeapOverflow = 203;

}  // namespace

void SaveScreen(std::uint8_t slot) {
  if (slot >= SaveSlotCount) return;
  // Saving into a filled slot replaces its copy; the old block goes back first.
  FreeMem(Slots[slot], SaveBlockBytes);
  Slots[slot] = GetMem(SaveBlockBytes);
  if (Slots[slot] == nullptr) ErrorStop(HeapOverflow, SaveScreenLocation);
  std::memcpy(Slots[slot], VideoMemory.data(), SaveBlockBytes);
}

void RestoreScreen(std::uint8_t slot) {
  if (slot >= SaveSlotCount || Slots[slot] == nullptr) return;
  std::memcpy(VideoMemory.data(), Slots[slot], SaveBlockBytes);
  FreeMem(Slots[slot], SaveBlockBytes);
  Slots[slot] = nullptr;
}

bool SlotFilled(std::uint8_t slot) {
  return slot < SaveSlotCount && Slots[slot] != nullptr;
}

void ReleaseSaveSlots() {
  for (std::uint8_t*& block : Slots) {
    FreeMem(block, SaveBlockBytes);
    block = nullptr;
  }
}
