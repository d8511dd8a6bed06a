// The draft of an unfinished application: the record in the application file's layout,
// without the passwords, kept in the program's state directory while it runs, so that a
// hang-up, a killed process or a power cut loses at most the row that was open. Nothing
// here ever fails the run: without a state directory, or where it cannot be written,
// there is no draft.
#pragma once

#include <ctime>
#include <string>

#include "app/application.h"

// Finds the draft's place for this run; with enabled false (--no-draft) no draft is read,
// written or removed. Removes the temporary files of a run killed while it wrote one. What
// the record holds now counts as written: a run that changes nothing writes nothing.
void StartDrafts(bool enabled);

// The draft of an earlier run, looked for at start-up.
struct EarlierDraft {
  bool Found = false;
  bool Readable = false;
  std::time_t Written = 0;  // when it was last written
  std::string Problem;      // why it cannot be read
  std::string MovedTo;      // where an unreadable draft was put aside; empty: it stays
  int MoveError = 0;        // why it could not be put aside
};

// Reads the draft into record. One that cannot be read is never acted on: it is moved
// aside to draft.app.bad.
EarlierDraft LookForDraft(ApplicationRecord& record);

// The next write writes the record even if it holds what the draft held: after a draft or
// a saved file has been taken into the record, the draft on disk is an earlier run's.
void ReplaceDraftAtNextWrite();

// Writes the draft of Application when it differs from what was last written.
void WriteDraft();

// After a row, a dialog or the editor has closed: the draft is written once the frame is
// shown and no key has come for a moment, so that the write never delays what the user
// sees; keys typed ahead put it off to the next such moment.
void ScheduleDraft();
// While the editor is open: the draft is written after each pause in the typing, so that
// at most the last second or two of text can be lost.
void ScheduleDraftWhileEditing();

// Removes the draft: the run ends by a successful save or without saving.
void DiscardDraft();

// The draft's file for this run, or empty when there is none (for the tests).
const std::string& DraftPath();

// Forgets everything of the run, as a new process starts.
void ResetDrafts();
