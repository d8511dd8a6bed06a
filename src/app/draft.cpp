#include "app/draft.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "app/application_file.h"
#include "app/application_reader.h"
#include "app/draft_files.h"
#include "app/draft_question.h"
#include "app/draft_writer.h"
#include "app/run_state.h"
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

// The earlier draft offered, held by this process while it asks: a resource of the process,
// like the writer's own, which the next run's start gives back.
int OfferedLock = -1;

void NoteProblem(std::string problem) {
  if (ThisRun.Draft.Problem.empty()) ThisRun.Draft.Problem = std::move(problem);
}

// A failed write is said at the form, once, as soon as it is known.
void LookForFailure() {
  const std::string failure = DraftWriteFailure();
  if (failure.empty() && !DraftWriterIdle()) {
    // Still being written: look again while nothing else happens.
    SetIdleAction(LookForFailure, FailureLookMs);
    return;
  }
  ClearIdleAction();
  if (failure.empty()) return;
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
  ReleaseLock(OfferedLock);
  ThisRun.Draft = DraftState{};
  if (!enabled) return;
  const StateDirectoryUse use = LookAtStateDirectory(ProgramName);
  if (!use.Problem.empty()) {
    ThisRun.Draft.Problem = use.Problem;
    return;
  }
  if (use.Path.empty()) return;
  ThisRun.Draft.Enabled = true;
  ThisRun.Draft.Directory = use.Path;
  // The leftovers of runs killed while they wrote; a live run's are held, and stay.
  if (use.Exists) RemoveLeftoverTemporaries(ThisRun.Draft.Directory, IsDraftName);
  DraftPlace place;
  place.Directory = ThisRun.Draft.Directory;
  place.Started = std::time(nullptr);
  StartDraftWriter(std::move(place));
  ThisRun.Draft.Written = ApplicationText(Application, Passwords::LeftOut);
}

const std::string& DraftProblem() {
  return ThisRun.Draft.Problem;
}

bool DraftProblemToSay() {
  return !ThisRun.Draft.Problem.empty() && !ThisRun.Draft.ProblemSaid;
}

void MarkDraftProblemSaid() {
  ThisRun.Draft.ProblemSaid = true;
}

EarlierDraft LookForDraft(ApplicationRecord& record) {
  EarlierDraft draft;
  if (!ThisRun.Draft.Enabled) return draft;
  DraftsFound found = FindDrafts(ThisRun.Draft.Directory);
  if (!found.Problem.empty()) {
    // Someone else can write here: nothing of it is used, and nothing is kept here.
    NoteProblem(found.Problem + "; it is left alone");
    ThisRun.Draft.Enabled = false;
    ReleaseLock(found.NewestLock);
    return draft;
  }
  draft.LiveRuns = found.LiveRuns;
  draft.LiveSince = found.LiveSince;
  if (found.Newest.empty()) return draft;
  ThisRun.Draft.Offered = found.Newest;
  OfferedLock = found.NewestLock;
  draft.Found = true;
  draft.Written = found.NewestWritten;
  const FileReading reading = ReadApplicationFile(ThisRun.Draft.Offered, record);
  draft.Readable = !reading.Failed();
  if (draft.Readable) return draft;
  const std::size_t slash = ThisRun.Draft.Offered.rfind('/');
  draft.Problem = ReadingNote(reading, ThisRun.Draft.Offered.substr(slash + 1));
  draft.MoveError = PutAside(ThisRun.Draft.Offered, draft.MovedTo);
  ReleaseLock(OfferedLock);
  ThisRun.Draft.Offered.clear();
  return draft;
}

void TakeOverOfferedDraft() {
  if (ThisRun.Draft.Offered.empty()) return;
  FinishDraftWriter();
  DraftPlace place = TakeDraftPlace();
  place.Path = ThisRun.Draft.Offered;
  place.Lock = OfferedLock;
  StartDraftWriter(std::move(place));
  ThisRun.Draft.Offered.clear();
  OfferedLock = -1;
}

void DiscardOfferedDraft() {
  if (ThisRun.Draft.Offered.empty()) return;
  RemoveFile(ThisRun.Draft.Offered);
  ReleaseLock(OfferedLock);
  ThisRun.Draft.Offered.clear();
}

void ReplaceDraftAtNextWrite() {
  ThisRun.Draft.Written.clear();
}

void WriteDraft() {
  if (!ThisRun.Draft.Enabled) return;
  std::string text = ApplicationText(Application, Passwords::LeftOut);
  if (text == ThisRun.Draft.Written) return;
  ThisRun.Draft.Written = text;
  HandDraftText(std::move(text));
}

void ScheduleDraft() {
  if (ThisRun.Draft.Enabled) SetIdleAction(WriteDraftOnce, RowClosedPauseMs);
}

void ScheduleDraftWhileEditing() {
  if (ThisRun.Draft.Enabled) SetIdleAction(WriteDraft, EditorPauseMs);
}

void ScheduleDraftInDialog() {
  if (ThisRun.Draft.Enabled) SetIdleAction(WriteDraft, RowClosedPauseMs);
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
  if (!ThisRun.Draft.Problem.empty()) return {};
  return place.Path;
}

std::string DraftPath() {
  FinishDraftWriter();
  return DraftWriterPath();
}
