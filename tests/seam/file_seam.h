// The system calls that write a file, as the in-process tests see them. The unit tests are
// linked with -Wl,--wrap for mkostemp, open, fchmod, write, fsync, close, rename and unlink,
// so that every such call of the program passes through here: a test can make one of them
// fail as the system would, which runs the program's own failure branch, and can read back
// the calls that were made, in order.
#pragma once

#include <cstddef>
#include <string>

// The calls, by what they do to the file being written or to its directory.
enum class FileCall {
  Create,         // mkostemp, or open with O_CREAT: the file is made
  Chmod,          // fchmod of the file
  Write,          // write to the file
  Sync,           // fsync of the file
  Close,          // close of the file
  Rename,         // any rename
  OpenDirectory,  // open with O_DIRECTORY
  SyncDirectory,  // fsync of a directory so opened
  CloseDirectory,
  Unlink,  // any unlink
};

// A write that returns 0, having taken no byte, instead of failing with an error number.
constexpr int TakesNothing = -1;

struct FileFault {
  FileCall Call = FileCall::Create;
  int Nth = 0;    // which call of that kind fails, from 1; 0: none
  int Error = 0;  // the error number it fails with, or TakesNothing
};

// From here on, the calls are recorded and the fault is injected; a write takes at most
// writeLimit bytes when that is not 0, as a file system may.
void ArmFileSeam(const FileFault& fault = {}, std::size_t writeLimit = 0);
// Stops recording and injecting; the record stays readable.
void DisarmFileSeam();

// The calls since ArmFileSeam, one word each, in order: create chmod write sync close rename
// open-dir sync-dir close-dir unlink; a call that failed, or a write that took nothing, has
// "!" after its word.
std::string FileCalls();
