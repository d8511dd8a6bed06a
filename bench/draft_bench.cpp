// The draft's write, which runs on the main loop after a row closes (once the frame is out):
// the text of a filled application without its passwords, a temporary file, its fsync, the
// rename and the directory's fsync, in a state directory under TMPDIR.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "app/application.h"
#include "app/draft.h"
#include "support/page_view.h"
#include "support/working_temp_directory.h"

namespace {

void FillTheApplication() {
  ApplicationRecord& a = Application;
  for (auto& field : a.TextFields) field.Assign(std::string(35, 'T'));
  for (NetEntry& net : a.Nets) {
    net.NetName.Assign("FidoNet");
    net.Aka.Assign("1:382/1042");
  }
  for (auto& reason : a.Reasons) reason.Assign(std::string(78, 'R'));
  a.MaxBaud = 14400;
}

void DraftWrite(benchmark::State& state) {
  WorkingTempDirectory directory;
  ResetProgramState();
  setenv("XDG_STATE_HOME", directory.Path().c_str(), 1);
  StartDrafts(true);
  FillTheApplication();
  char toggle = 'a';
  for (auto _ : state) {
    // A change each time, as a closed row brings, or the write would be skipped.
    toggle = toggle == 'a' ? 'b' : 'a';
    Application.TextFields[Handle].Chars[0] = toggle;
    WriteDraft();
  }
}

BENCHMARK(DraftWrite)->UseRealTime();

}  // namespace
