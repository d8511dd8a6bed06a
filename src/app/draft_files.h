// The drafts in the state directory: their names, which of them a live run holds, and the
// putting aside of one that cannot be read.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// draft.app, draft-2.app, draft-3.app, ...: the draft of number n (from 1).
std::string DraftName(int n);
bool IsDraftName(std::string_view name);

// The drafts in directory as a start finds them.
struct DraftsFound {
  std::string Newest;  // the newest draft no live run holds (its path), held now by this run
  int NewestLock = -1;
  std::time_t NewestWritten = 0;
  std::string Problem;  // a draft that is not the user's own, left alone; said once
  int LiveRuns = 0;
  std::time_t LiveSince = 0;
};
DraftsFound FindDrafts(const std::string& directory);

// The time a live run started, kept in its draft's time of last access, which nothing but
// a read changes (and no other run reads a held draft): one stat of the draft tells it.
std::time_t StartOfRunHolding(const std::string& path);

// Moves path aside to path.bad, or path.bad.2, ... when that is taken: never over an
// earlier one. 0 and the new name in movedTo, or the system's error number.
int PutAside(const std::string& path, std::string& movedTo);
