// The draft of an unfinished application: the record in the application file's layout,
// without the passwords, kept in the program's state directory while it runs, so that a
// hang-up, a killed process or a power cut loses at most the row that was open. Nothing
// here ever fails the run: without a state directory, or where it cannot be written,
// there is no draft, and the run says so once.
//
// Each run keeps a draft of its own (draft.app, else draft-2.app, draft-3.app, ...), which
// it holds with a lock for as long as it runs: another run never offers, reads, replaces or
// removes it. The draft is written by a thread of its own, so that no key waits for the
// disk: the loop hands over the text as it stands, a newer text replaces one not yet
// written, and the file on disk is always the last one written whole.
#pragma once

#include <ctime>
#include <string>

#include "app/application.h"

// What a run knows of its draft (a part of RunState).
struct DraftState {
  bool Enabled = false;
  std::string Directory;
  std::string Written;  // the text last handed over, or the record's at the start
  std::string Problem;
  bool ProblemSaid = false;
  std::string Offered;  // the earlier draft offered, held by this run while it asks
};

// Finds the draft's place for this run, and gives back what the process held for an
// earlier one; with enabled false (--no-draft) no draft is read,
// written or removed. What the record holds now counts as written: a run that changes
// nothing writes nothing, and makes no directory.
void StartDrafts(bool enabled);

// Why this run keeps no draft, in a sentence that names the state directory; empty while it
// keeps one. Said once per run: DraftProblemToSay gives it until MarkDraftProblemSaid.
const std::string& DraftProblem();
bool DraftProblemToSay();
void MarkDraftProblemSaid();

// What the start finds of earlier runs: the newest draft that no live run holds, which is
// offered (and held by this run until TakeOverOfferedDraft or DiscardOfferedDraft), and the
// live runs.
struct EarlierDraft {
  bool Found = false;
  bool Readable = false;
  std::time_t Written = 0;    // when it was last written
  std::string Problem;        // why it cannot be read
  std::string MovedTo;        // where an unreadable draft was put aside; empty: it stays
  int MoveError = 0;          // why it could not be put aside
  int LiveRuns = 0;           // other runs that hold a draft of their own now
  std::time_t LiveSince = 0;  // when the first of them started
};

// Reads the offered draft into record. One that cannot be read is never acted on: it is
// moved aside to draft.app.bad (or .bad.2, ...: an earlier one is never replaced).
EarlierDraft LookForDraft(ApplicationRecord& record);
// Y: the run goes on with the offered draft, which becomes its own.
void TakeOverOfferedDraft();
// N: the offered draft is removed.
void DiscardOfferedDraft();

// The next write writes the record even if it holds what the draft held: after a draft or
// a saved file has been taken into the record, the draft on disk is an earlier run's.
void ReplaceDraftAtNextWrite();

// Hands the draft of Application to the writer when it differs from what was last handed.
void WriteDraft();

// After a row, a dialog or the editor has closed: the draft is written once the frame is
// shown and no key has come for a moment, so that the write never delays what the user
// sees; keys typed ahead put it off to the next such moment. A draft that cannot be written
// is said then, once.
void ScheduleDraft();
// While the editor or the checklist is open: the draft is written after each pause, so
// that at most the last second or two of changes can be lost.
void ScheduleDraftWhileEditing();
// While the nets list or the passwords are open: after each entry finished, at the next
// moment without a key.
void ScheduleDraftInDialog();

// Waits until the writer has written every text handed to it.
void FinishDraftWrites();

// The run ends by a successful save or without saving: its own draft is removed.
void DiscardDraft();
// The run ends with its draft kept (nothing was saved, and the answers are only there):
// the draft's path, or empty when there is none.
std::string KeepDraft();

// The draft's file for this run, or empty while there is none (for the tests).
std::string DraftPath();
