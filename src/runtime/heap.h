// The program's heap, from which the save slots take their blocks. It is as large as the
// process's memory unless HeapBytesFree is lowered (as a smaller machine would have it).
#pragma once

#include <cstddef>
#include <cstdint>

extern std::size_t HeapBytesFree;

// A block of the given size, or null when the heap cannot give it.
std::uint8_t* GetMem(std::size_t bytes);
void FreeMem(std::uint8_t* block, std::size_t bytes);

// As large as the process's memory again. Every block must have been given back.
void ResetHeap();
