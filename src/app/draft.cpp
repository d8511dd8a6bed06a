#include "app/draft.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "app/application_file.h"
#include "app/application_reader.h"
#include "runtime/file_input.h"
#include "runtime/file_output.h"
#include "runtime/state_directory.h"
#include "screen/console.h"

namespace {

constexpr std::string_view ProgramName = "zudapp";
constexpr std::string_view DraftName = "draft.app";
constexpr std::string_view AsideSuffix = ".bad";
// After a row closes, the draft waits this long without a key, so that the terminal has
// the frame to itself first; in the editor, a pause this long writes the text as it stands.
constexpr std::uint32_t RowClosedPauseMs = 10;
constexpr std::uint32_t EditorPauseMs = 1000;

struct DraftState {
  bool Enabled = false;
  std::string Directory;
  std::string Path;
  std::string Written;  // the text last written, or the record's at the start
};

DraftState Draft;

void WriteDraftOnce() {
  ClearIdleAction();
  WriteDraft();
}

}  // namespace

void StartDrafts(bool enabled) {
  Draft = DraftState{};
  if (!enabled) return;
  Draft.Directory = StateDirectory(ProgramName);
  if (Draft.Directory.empty()) return;
  Draft.Enabled = true;
  Draft.Path = Draft.Directory + '/' + std::string(DraftName);
  RemoveLeftoverTemporaries(Draft.Path);
  Draft.Written = ApplicationText(Application, Passwords::LeftOut);
}

EarlierDraft LookForDraft(ApplicationRecord& record) {
  EarlierDraft draft;
  if (!Draft.Enabled) return draft;
  const FileReading reading = ReadApplicationFile(Draft.Path, record);
  if (reading.Failure == ReadFailure::Open && (reading.Error == ENOENT || reading.Error == ENOTDIR))
    return draft;
  draft.Found = true;
  FileModifiedTime(Draft.Path, draft.Written);
  draft.Readable = !reading.Failed();
  if (draft.Readable) return draft;
  draft.Problem = ReadingNote(reading, DraftName);
  const std::string aside = Draft.Path + std::string(AsideSuffix);
  draft.MoveError = RenameFile(Draft.Path, aside);
  if (draft.MoveError == 0) draft.MovedTo = aside;
  return draft;
}

void ReplaceDraftAtNextWrite() {
  Draft.Written.clear();
}

void WriteDraft() {
  if (!Draft.Enabled) return;
  std::string text = ApplicationText(Application, Passwords::LeftOut);
  if (text == Draft.Written) return;
  if (MakePrivateDirectory(Draft.Directory) != 0) return;
  if (WriteApplicationFile(Draft.Path, Application, Passwords::LeftOut).Failed()) return;
  Draft.Written = std::move(text);
}

void ScheduleDraft() {
  if (Draft.Enabled) SetIdleAction(WriteDraftOnce, RowClosedPauseMs);
}

void ScheduleDraftWhileEditing() {
  if (Draft.Enabled) SetIdleAction(WriteDraft, EditorPauseMs);
}

void DiscardDraft() {
  if (Draft.Enabled) RemoveFile(Draft.Path);
}

const std::string& DraftPath() {
  return Draft.Path;
}

void ResetDrafts() {
  Draft = DraftState{};
}
