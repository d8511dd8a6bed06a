// The one output of the program: "Zud-NET.APP" in the current directory. The same writer
// keeps the draft of an unfinished application, in the same layout without the passwords.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr std::string_view ApplicationFileName = "Zud-NET.APP";

// Whether the five passwords go into the text, or only their labels: they are secrets, and
// only the application file itself may hold them.
enum class Passwords : std::uint8_t { LeftOut, Written };

// The step of a write that failed, and the system's error number; Step None: no failure.
enum class FileStep : std::uint8_t { None, Create, Write, Replace };
struct FileFailure {
  FileStep Step = FileStep::None;
  int Error = 0;
  bool Failed() const { return Step != FileStep::None; }
};

struct ApplicationRecord;

// The text of the file for record, CR LF line ends included.
std::string ApplicationText(const ApplicationRecord& record, Passwords passwords);

// Writes that text to path: under a temporary name beside it, flushed to disk and
// renamed into place, so that a failure leaves an earlier file as it was and no temporary
// file behind.
FileFailure WriteApplicationFile(std::string_view path, const ApplicationRecord& record,
                                 Passwords passwords);

// The exit code a failure ends the run with: the error number of a failed create or
// replace; of a failed write, 101 when the disk is full, else its error number.
int FailureExitCode(const FileFailure& failure);
// "cannot create Zud-NET.APP: Permission denied", for standard error.
std::string FailureNote(const FileFailure& failure, std::string_view name);
// "Zud-NET.APP could not be created: Permission denied", for the screen.
std::string FailureSentence(const FileFailure& failure, std::string_view name);
