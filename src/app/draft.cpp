#include "app/draft.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "app/application_file.h"
#include "app/application_reader.h"
#include "app/draft_files.h"
#include "app/draft_question.h"
#include "app/draft_writer.h"
#include "runtime/file_input.h"
#include "runtime/file_lock.h"
#include "runtime/file_output.h"
#include "runtime/state_directory.h"
#include "screen/console.h"

namespace {

constexpr std::string_view ProgramName = "zudapp";
// After a row closes, the draft waits this long without a key, so that the terminal has
// the frame to itself first; in the editor and the checklist, a pause this long writes the
// changes as they stand.
constexpr std::uint32_t RowClosedPauseMs = 10;
constexpr std::uint32_t EditorPauseMs = 1000;
// How often the form looks whether a draft handed over has failed to be written.
constexpr std::uint32_t FailureLookMs = 50;

struct DraftState {
  bool Enabled = false;
  std::string Directory;
  std::string Written;  // the text last handed over, or the record's at the start
  std::string Problem;
  bool ProblemSaid = false;
  std::string Offered;  // the earlier draft offered, held by this run while it asks
  int OfferedLock = -1;
};

DraftState Draft;

void NoteProblem(std::string problem) {
  if (Draft.Problem.empty()) Draft.Problem = std::move(problem);
}

// A failed write is said at the form, once, as soon as it is known.
void LookForFailure() {
  const std::string failure = DraftWriteFailure();
  if (failure.empty()) {
    // Still being written: look again while nothing else happens.
    if (!DraftWriterIdle()) SetIdleAction(LookForFailure, FailureLookMs);
    return;
  }
  NoteProblem(failure);
  if (DraftProblemToSay()) ShowDraftProblem();
}

void WriteDraftOnce() {
  ClearIdleAction();
  WriteDraft();
  LookForFailure();
}

}  // namespace

void StartDrafts(bool enabled) {
  FinishDraftWriter();
  StartDraftWriter({});
  ReleaseLock(Draft.OfferedLock);
  Draft = DraftState{};
  if (!enabled) return;
  const StateDirectoryUse use = LookAtStateDirectory(ProgramName);
  if (!use.Problem.empty()) {
    Draft.Problem = use.Problem;
    return;
  }
  if (use.Path.empty()) return;
  Draft.Enabled = true;
  Draft.Directory = use.Path;
  // The leftovers of runs killed while they wrote; a live run's are held, and stay.
  if (use.Exists) RemoveLeftoverTemporaries(Draft.Directory, IsDraftName);
  DraftPlace place;
  place.Directory = Draft.Directory;
  place.Started = std::time(nullptr);
  StartDraftWriter(std::move(place));
  Draft.Written = ApplicationText(Passwords::LeftOut);
}

const std::string& DraftProblem() {
  return Draft.Problem;
}

bool DraftProblemToSay() {
  return !Draft.Problem.empty() && !Draft.ProblemSaid;
}

void MarkDraftProblemSaid() {
  Draft.ProblemSaid = true;
}

EarlierDraft LookForDraft(ApplicationRecord& record) {
  EarlierDraft draft;
  if (!Draft.Enabled) return draft;
  DraftsFound found = FindDrafts(Draft.Directory);
  if (!found.Problem.empty()) NoteProblem(found.Problem + "; it is left alone");
  draft.LiveRuns = found.LiveRuns;
  draft.LiveSince = found.LiveSince;
  if (found.Newest.empty()) return draft;
  Draft.Offered = found.Newest;
  Draft.OfferedLock = found.NewestLock;
  draft.Found = true;
  draft.Written = found.NewestWritten;
  const FileReading reading = ReadApplicationFile(Draft.Offered, record);
  draft.Readable = !reading.Failed();
  if (draft.Readable) return draft;
  const std::size_t slash = Draft.Offered.rfind('/');
  draft.Problem = ReadingNote(reading, Draft.Offered.substr(slash + 1));
  draft.MoveError = PutAside(Draft.Offered, draft.MovedTo);
  ReleaseLock(Draft.OfferedLock);
  Draft.Offered.clear();
  return draft;
}

void TakeOverOfferedDraft() {
  if (Draft.Offered.empty()) return;
  FinishDraftWriter();
  DraftPlace place = TakeDraftPlace();
  place.Path = Draft.Offered;
  place.Lock = Draft.OfferedLock;
  StartDraftWriter(std::move(place));
  Draft.Offered.clear();
  Draft.OfferedLock = -1;
}

void DiscardOfferedDraft() {
  if (Draft.Offered.empty()) return;
  RemoveFile(Draft.Offered);
  ReleaseLock(Draft.OfferedLock);
  Draft.Offered.clear();
}

void ReplaceDraftAtNextWrite() {
  Draft.Written.clear();
}

void WriteDraft() {
  if (!Draft.Enabled) return;
  std::string text = ApplicationText(Passwords::LeftOut);
  if (text == Draft.Written) return;
  Draft.Written = text;
  HandDraftText(std::move(text));
}

void ScheduleDraft() {
  if (Draft.Enabled) SetIdleAction(WriteDraftOnce, RowClosedPauseMs);
}

void ScheduleDraftWhileEditing() {
  if (Draft.Enabled) SetIdleAction(WriteDraft, EditorPauseMs);
}

void ScheduleDraftInDialog() {
  if (Draft.Enabled) SetIdleAction(WriteDraft, RowClosedPauseMs);
}

void FinishDraftWrites() {
  FinishDraftWriter();
  if (const std::string failure = DraftWriteFailure(); !failure.empty()) NoteProblem(failure);
}

void DiscardDraft() {
  FinishDraftWrites();
  DraftPlace place = TakeDraftPlace();
  if (!place.Path.empty()) RemoveFile(place.Path);
  ReleaseLock(place.Lock);
}

std::string KeepDraft() {
  WriteDraft();
  FinishDraftWrites();
  DraftPlace place = TakeDraftPlace();
  ReleaseLock(place.Lock);
  if (!Draft.Problem.empty()) return {};
  return place.Path;
}

std::string DraftPath() {
  FinishDraftWriter();
  return DraftWriterPath();
}

void ResetDrafts() {
  FinishDraftWriter();
  DraftPlace place = TakeDraftPlace();
  ReleaseLock(place.Lock);
  ReleaseLock(Draft.OfferedLock);
  Draft = DraftState{};
}
