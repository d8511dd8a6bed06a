#include "app/opened_file.h"

#include <string>

#include "app/application_reader.h"
#include "app/command_line.h"
#include "runtime/program_note.h"

ApplicationRecord OpenedApplication;

namespace {

constexpr int RefusedFileExitCode = 2;

}  // namespace

int OpenFileToEdit() {
  if (!Arguments.Edit) return -1;
  const FileReading reading = ReadApplicationFile(Arguments.EditFile, OpenedApplication);
  if (!reading.Failed()) return -1;
  PrintNote(ReadingNote(reading, Arguments.EditFile));
  return RefusedFileExitCode;
}
