// Reading an application file back into a record, for a file opened with --edit and for
// the draft. It takes what the writer writes, and what a person or a mail program makes of
// that: LF or CR LF line ends, blanks trimmed from the ends of lines, the last line end
// missing, answers mended by hand. Every answer is held to the rule by which the form
// takes it, so that a file gives only a record that the form could hold. What the file
// cannot give back: the places of empty Reasons lines and of empty net entries (the text
// comes back from line 1, the nets from entry 1), blanks at the end of a net's name, an
// "Other..." name that a name from the list replaced. The nodelist entry line is read only
// for what it alone carries: CM, the capabilities, real name or handle, and which names
// are "Other..." ones; the rest of it is rebuilt from the answers at the save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/application.h"

// The most a file may hold; the largest application takes some 6 KiB.
constexpr std::size_t MaxApplicationBytes = 64 * 1024;

// The first line of a text that does not fit the layout (Line 0: none). Missing: the text
// ends before that line.
struct ReadProblem {
  int Line = 0;
  bool Missing = false;
  std::string Expected;  // what that line should hold, in words
  bool Found() const { return Line != 0; }
};

// "line 12 does not fit (expected ...)", or "it ends before line 12 (expected ...)".
std::string ProblemText(const ReadProblem& problem);

// Reads text into record, which on a problem is left as it was.
ReadProblem ReadApplicationText(std::string_view text, ApplicationRecord& record);

// Why a file could not be read into a record; Failure None: it was.
enum class ReadFailure : std::uint8_t { None, Open, NotRegular, Read, TooLarge, Layout };
struct FileReading {
  ReadFailure Failure = ReadFailure::None;
  int Error = 0;        // the system's error number of Open and Read
  ReadProblem Problem;  // of Layout
  bool Failed() const { return Failure != ReadFailure::None; }
};

// Reads the file at path (a regular file of at most 64 KiB) into record.
FileReading ReadApplicationFile(const std::string& path, ApplicationRecord& record);

// "cannot open NAME: No such file or directory", "NAME is not an application of this
// program: line 3 does not fit (expected ...)", and so on.
std::string ReadingNote(const FileReading& reading, std::string_view name);
