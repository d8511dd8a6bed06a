// The check of a file that the program writes the atomic way (a temporary file beside the
// target, its fsync, the rename over the target, the directory's fsync) against a table of
// failing system calls: how the run goes on or ends, the calls made in order, an earlier
// file left as it was, no temporary file left, and the new file whole where it was written.
// Another file written so is one more AtomicFile and its table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "seam/file_seam.h"

// How a writer came back, or how the run ended in it.
struct WriteOutcome {
  bool Ended = false;  // the run ended
  int ExitCode = 0;
  std::string Note;     // what standard error says
  std::string Message;  // where the program says it on the screen, trimmed
};

struct AtomicFile {
  std::string Target;       // its path, from the test's directory
  std::string Earlier;      // what an earlier file holds
  WriteOutcome (*Write)();  // writes it, as the program does, from what the test prepared
};

struct SeamCase {
  const char* Name;
  FileFault Fault;
  bool EarlierFile;   // an earlier file stands at the target
  int ExitCode;       // the run's end, or 0 when the writer came back
  std::string Note;   // empty when the file was written
  std::string Calls;  // FileCalls() afterwards
};

// Writes the file once without a fault, then once for each case, and checks each. Gives back
// the outcomes, in the order of the cases, for what a file's own test checks besides.
std::vector<WriteOutcome> ExpectAtomicWrites(const AtomicFile& file,
                                             std::span<const SeamCase> cases);
