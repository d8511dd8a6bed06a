// Reading a small file whole, for the files the program reads back: only a regular file,
// and only up to a limit, so that no file can make the program wait or fill its memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

enum class InputFailure : std::uint8_t { None, Open, NotRegular, Read, TooLarge };

struct FileInput {
  InputFailure Failure = InputFailure::None;
  int Error = 0;  // the system's error number of Open and Read
  std::string Bytes;
};

// The file's bytes, when it is a regular file of at most limit bytes. A FIFO or a device is
// refused without waiting for it.
FileInput ReadSmallFile(const std::string& path, std::size_t limit);

// When the file was last written; false when it cannot be looked at.
bool FileModifiedTime(const std::string& path, std::time_t& time);
