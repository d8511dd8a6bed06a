// The thread that writes the run's draft, so that the key loop never waits for the disk.
// The loop hands over the text as it stands; a newer text replaces one not yet written;
// each write is whole (a temporary file, its fsync, the rename, the directory's fsync), so
// that whenever the process ends, the draft on disk is the last one written whole.
#pragma once

#include <ctime>
#include <string>

// Where this run's draft goes: the state directory (made at the first write, once), and
// the draft it took over with its lock, or an empty path for one named at the first write.
struct DraftPlace {
  std::string Directory;
  std::string Path;
  int Lock = -1;
  std::time_t Started = 0;  // kept with the draft for other runs to see
};

// Sets the place for a run; the writer must be idle (FinishDraftWriter).
void StartDraftWriter(DraftPlace place);

// Hands the text over; never waits for a write.
void HandDraftText(std::string text);

// Waits until every text handed over is written, or has failed.
void FinishDraftWriter();

// Whether every text handed over is written, or has failed; without waiting.
bool DraftWriterIdle();

// Why a write failed, the first time since the start (empty: none), without waiting.
std::string DraftWriteFailure();

// The place as the writer has it now, after FinishDraftWriter; TakeDraftPlace hands it
// back whole (the lock included) and leaves the writer with none.
std::string DraftWriterPath();
DraftPlace TakeDraftPlace();
