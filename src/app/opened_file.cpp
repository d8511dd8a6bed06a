#include "app/opened_file.h"

#include <cstdio>
#include <string>

#include "app/application_reader.h"
#include "app/command_line.h"
#include "app/run_state.h"

namespace {

constexpr int RefusedFileExitCode = 2;

}  // namespace

int OpenFileToEdit() {
  if (!Arguments.Edit) return -1;
  const FileReading reading = ReadApplicationFile(Arguments.EditFile, ThisRun.Opened);
  if (!reading.Failed()) return -1;
  const std::string note = ReadingNote(reading, Arguments.EditFile);
  std::fprintf(stderr, "zudapp: %s\n", note.c_str());
  return RefusedFileExitCode;
}
