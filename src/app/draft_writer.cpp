#include "app/draft_writer.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/draft_files.h"
#include "runtime/file_lock.h"
#include "runtime/file_output.h"
#include "runtime/state_directory.h"

namespace {

// More drafts than any user keeps at once; past them a run keeps none.
constexpr int MaxDrafts = 99;

struct Shared {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::string Pending;
  bool HavePending = false;
  bool Busy = false;
  std::string Failure;
  // The writer's own, between a StartDraftWriter and the next FinishDraftWriter.
  DraftPlace Place;
  bool DirectoryMade = false;
};

// Made once and never destroyed: the thread may still be writing when the process exits.
Shared& State() {
  static Shared* shared = new Shared;
  return *shared;
}

// One draft written under name; 0, or the system's error number (EEXIST: a claim found the
// name taken). The lock of the new file is in lock.
int WriteAs(const std::string& name, const std::string& text, bool claim, std::time_t started,
            int& lock) {
  TextFile file;
  if (const int error = CreateTextFile(file, name, false)) return error;
  if (const int error = WriteText(file, text)) return error;
  // The run's start, which the time of last access keeps (see StartOfRunHolding).
  const timespec times[2] = {{started, 0}, {0, UTIME_NOW}};
  futimens(file.Descriptor, times);
  if (const int error = CloseTextFile(file)) return error;
  if (const int error = claim ? ClaimTarget(file) : ReplaceTargetKeepingLock(file)) return error;
  lock = file.Lock;
  return 0;
}

// Writes text as the run's draft; empty, or why it failed.
std::string WriteOnce(Shared& state, const std::string& text) {
  DraftPlace& place = state.Place;
  if (!state.DirectoryMade) {
    if (const int error = MakePrivateDirectory(place.Directory))
      return "cannot make " + place.Directory + ": " + std::strerror(error);
    state.DirectoryMade = true;
  }
  if (!place.Path.empty()) {
    int lock = -1;
    if (const int error = WriteAs(place.Path, text, false, place.Started, lock))
      return "cannot write " + place.Path + ": " + std::strerror(error);
    ReleaseLock(place.Lock);
    place.Lock = lock;
    return {};
  }
  // The first name that no draft has, claimed so that no other run takes it meanwhile.
  for (int n = 1; n <= MaxDrafts; ++n) {
    const std::string name = place.Directory + '/' + DraftName(n);
    struct stat status {};
    if (lstat(name.c_str(), &status) == 0) continue;
    int lock = -1;
    const int error = WriteAs(name, text, true, place.Started, lock);
    if (error == EEXIST) continue;
    if (error != 0) return "cannot write " + name + ": " + std::strerror(error);
    place.Path = name;
    place.Lock = lock;
    return {};
  }
  return "no free name for a draft in " + place.Directory;
}

void WriterLoop() {
  Shared& state = State();
  std::unique_lock<std::mutex> hold(state.Mutex);
  for (;;) {
    state.Changed.wait(hold, [&state] { return state.HavePending; });
    std::string text = std::move(state.Pending);
    state.HavePending = false;
    state.Busy = true;
    hold.unlock();
    // Only this thread touches the place while it is busy.
    std::string failure = WriteOnce(state, text);
    hold.lock();
    state.Busy = false;
    if (!failure.empty() && state.Failure.empty()) state.Failure = std::move(failure);
    state.Changed.notify_all();
  }
}

// The thread, started at the first text; every signal is held back in it, so that the
// handlers run on the main thread, which owns the terminal.
void StartThreadOnce() {
  static std::once_flag started;
  std::call_once(started, [] {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::thread(WriterLoop).detach();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  });
}

}  // namespace

void StartDraftWriter(DraftPlace place) {
  Shared& state = State();
  const std::lock_guard<std::mutex> hold(state.Mutex);
  ReleaseLock(state.Place.Lock);
  state.Place = std::move(place);
  state.DirectoryMade = false;
  state.Failure.clear();
  state.Pending.clear();
  state.HavePending = false;
}

void HandDraftText(std::string text) {
  StartThreadOnce();
  Shared& state = State();
  {
    const std::lock_guard<std::mutex> hold(state.Mutex);
    state.Pending = std::move(text);
    state.HavePending = true;
  }
  state.Changed.notify_all();
}

void FinishDraftWriter() {
  Shared& state = State();
  std::unique_lock<std::mutex> hold(state.Mutex);
  state.Changed.wait(hold, [&state] { return !state.HavePending && !state.Busy; });
}

bool DraftWriterIdle() {
  Shared& state = State();
  const std::lock_guard<std::mutex> hold(state.Mutex);
  return !state.HavePending && !state.Busy;
}

std::string DraftWriteFailure() {
  Shared& state = State();
  const std::lock_guard<std::mutex> hold(state.Mutex);
  return state.Failure;
}

std::string DraftWriterPath() {
  Shared& state = State();
  const std::lock_guard<std::mutex> hold(state.Mutex);
  return state.Place.Path;
}

DraftPlace TakeDraftPlace() {
  Shared& state = State();
  const std::lock_guard<std::mutex> hold(state.Mutex);
  DraftPlace place = std::move(state.Place);
  state.Place = DraftPlace{};
  return place;
}
