#include "runtime/heap.h"

#include <limits>
#include <new>

std::size_t HeapBytesFree = std::numeric_limits<std::size_t>::max();

std::uint8_t* GetMem(std::size_t bytes) {
  if (bytes > HeapBytesFree) return nullptr;
  std::uint8_t* block = new (std::nothrow) std::uint8_t[bytes];
  if (block != nullptr) HeapBytesFree -= bytes;
  return block;
}

void FreeMem(std::uint8_t* block, std::size_t bytes) {
  if (block == nullptr) return;
  delete[] block;
  HeapBytesFree += bytes;
}

void ResetHeap() {
  HeapBytesFree = std::numeric_limits<std::size_t>::max();
}
