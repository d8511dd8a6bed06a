// `make bench`: every figure of the program beside its peer from the same run, as one table.
// Bytes per key: the real binary on a pseudo-terminal beside ncursesw drawing the very same
// pages; latency beside a raw-mode echo program (the floor); start-up, memory and size beside
// the curses program; the Google Benchmark cases beside the floor's round trip.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "page_file.h"
#include "pty_run.h"
#include "scenarios.h"
#include "support/temp_dir.h"

namespace {

constexpr std::string_view SyncEnd = "\x1b[?2026l";  // the end of every frame that spans rows
constexpr int TimeoutMs = 5000;
constexpr int LatencyKeys = 2000;
constexpr int EscapeKeys = 20;
constexpr int Starts = 10;
constexpr int RowCloses = 200;
constexpr int QuietMs = 20;  // longer than the program waits before it writes a draft
constexpr double DefaultEscapeDelayMs = 25;

enum class Unit { Bytes, Ms, KiB };

struct Row {
  std::string Figure;
  Unit Kind;
  double Ours, Peer;
  std::string PeerName;
  double Ratio;      // ours / peer, unless the figure says otherwise
  std::string Goal;  // empty: none
  bool Met = true;
  bool ByteGoal = false;  // deterministic, so a miss fails make bench
};

std::vector<Row> Table;
bool Failed = false;

void Fail(const std::string& what) {
  std::fprintf(stderr, "bench: %s\n", what.c_str());
  Failed = true;
}

std::string Format(double value, Unit unit) {
  char text[64];
  switch (unit) {
    case Unit::Bytes: std::snprintf(text, sizeof text, "%.1f B", value); break;
    case Unit::Ms:
      if (value < 0.01) {
        std::snprintf(text, sizeof text, "%.2f us", value * 1000);
      } else {
        std::snprintf(text, sizeof text, "%.3f ms", value);
      }
      break;
    case Unit::KiB: std::snprintf(text, sizeof text, "%.0f KiB", value); break;
  }
  return text;
}

void Add(Row row) {
  if (!row.Met && row.ByteGoal) Failed = true;
  Table.push_back(std::move(row));
}

// A figure whose goal is a ratio to its peer, at most limit (0: no goal).
void AddRatio(std::string figure, Unit unit, double ours, double peer, std::string peerName,
              double limit, bool byteGoal = false) {
  Row row{std::move(figure), unit, ours, peer, std::move(peerName), peer > 0 ? ours / peer : 0, ""};
  if (limit > 0) {
    char goal[32];
    std::snprintf(goal, sizeof goal, "<= %.2gx", limit);
    row.Goal = goal;
    row.Met = row.Ratio <= limit;
    row.ByteGoal = byteGoal;
  }
  Add(std::move(row));
}

void PrintTable() {
  std::vector<std::vector<std::string>> cells = {
      {"figure", "ours", "peer", "", "ours/peer", "goal", ""}};
  for (const Row& row : Table) {
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2fx", row.Ratio);
    cells.push_back({row.Figure, Format(row.Ours, row.Kind), Format(row.Peer, row.Kind),
                     row.PeerName, ratio, row.Goal,
                     row.Goal.empty() ? ""
                     : row.Met        ? "ok"
                                      : "MISSED"});
  }
  std::vector<std::size_t> width(cells[0].size(), 0);
  for (const auto& line : cells)
    for (std::size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
  for (std::size_t n = 0; n < cells.size(); ++n) {
    std::string text = "|";
    for (std::size_t i = 0; i < cells[n].size(); ++i) {
      const bool right = i == 1 || i == 2 || i == 4;
      const std::string pad(width[i] - cells[n][i].size(), ' ');
      text += " " + (right ? pad + cells[n][i] : cells[n][i] + pad) + " |";
    }
    std::printf("%s\n", text.c_str());
    if (n == 0) {
      std::string rule = "|";
      for (std::size_t w : width) rule += std::string(w + 2, '-') + "|";
      std::printf("%s\n", rule.c_str());
    }
  }
}

// --- Bytes per key -----------------------------------------------------------------------

// The bytes the curses program sends for each page: its start-up and first page, then one
// entry per page.
std::vector<std::size_t> CursesBytes(const std::string& pageFile, rusage* usage = nullptr) {
  PtyProgram curses;
  std::vector<std::size_t> sizes;
  if (!curses.Start({CURSES_PAGES_BINARY, pageFile})) return sizes;
  curses.Finish(false, usage);
  const std::string output = curses.Take();
  const std::string_view marker = PageMarker;
  std::size_t from = 0;
  for (std::size_t at; (at = output.find(marker, from)) != std::string::npos;
       from = at + marker.size())
    sizes.push_back(at - from);
  return sizes;
}

// The bytes the real binary sends: its start-up and first frame, then one entry per key.
std::vector<std::size_t> OurBytes(const std::vector<BenchKey>& keys) {
  std::vector<std::size_t> sizes;
  PtyProgram app;
  if (!app.Start({ZUDAPP_BINARY}, true)) return sizes;
  if (!app.WaitFrame(TimeoutMs)) return sizes;
  sizes.push_back(app.Take().size());
  for (const BenchKey& key : keys) {
    app.Send(key.Bytes);
    if (!app.WaitFrame(TimeoutMs)) {
      Fail("no frame after a key of the scenarios");
      return sizes;
    }
    sizes.push_back(app.Take().size());
  }
  return sizes;
}

void MeasureBytes() {
  const std::vector<BenchKey> keys = AllScenarioKeys();
  const std::vector<Frame> pages = CapturePages(keys);
  if (pages.size() != keys.size() + 1) return Fail("the scripted run presented too few pages");
  if (!WritePages("scenarios.pages", pages)) return Fail("cannot write the page file");
  const std::vector<std::size_t> curses = CursesBytes("scenarios.pages");
  const std::vector<std::size_t> ours = OurBytes(keys);
  if (curses.size() != pages.size() || ours.size() != pages.size())
    return Fail("the frames of the curses program or of ours did not all arrive");

  AddRatio("first paint (start-up and first frame)", Unit::Bytes, double(ours[0]),
           double(curses[0]), "curses", 1.0, true);
  for (int s = 0; s < int(std::size(Scenarios)); ++s) {
    double oursSum = 0, cursesSum = 0;
    int count = 0;
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (keys[k].Scenario == s) {
        oursSum += double(ours[k + 1]);
        cursesSum += double(curses[k + 1]);
        ++count;
      }
    const bool bar = Scenarios[s].Name.starts_with("bar ");
    AddRatio(std::string(Scenarios[s].Name) + ", per key", Unit::Bytes, oursSum / count,
             cursesSum / count, "curses", bar ? 0.6 : 1.0, true);
  }
  std::size_t typedOurs = 0, typedCurses = 0;
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k].Typed) {
      typedOurs = std::max(typedOurs, ours[k + 1]);
      typedCurses = std::max(typedCurses, curses[k + 1]);
    }
  Row typed{"one typed character, the largest",
            Unit::Bytes,
            double(typedOurs),
            double(typedCurses),
            "curses",
            double(typedOurs) / double(typedCurses),
            "<= 12 B"};
  typed.Met = typedOurs <= 12;
  typed.ByteGoal = true;
  Add(typed);
}

// --- Times ---------------------------------------------------------------------------------

struct Latency {
  Spread Ours, Floor;
  double EscapeDelayed = 0, EscapeKitty = 0;
};

// Sends bytes and times until the frame they cause is read whole.
double TimeFrame(PtyProgram& program, std::string_view bytes,
                 const std::function<bool(const std::string&)>& done) {
  program.Take();
  const auto start = BenchClock::now();
  program.Send(bytes);
  if (!program.ReadUntil(done, TimeoutMs)) {
    Fail("no reaction to a key within " + std::to_string(TimeoutMs) + " ms");
    return 0;
  }
  return MillisecondsSince(start);
}

Latency MeasureLatency() {
  Latency result;
  PtyProgram app, echo;
  if (!app.Start({ZUDAPP_BINARY}) || !echo.Start({RAW_ECHO_BINARY})) return result;
  if (!app.ReadUntil(EndsWith(SyncEnd), TimeoutMs) ||
      !echo.ReadUntil(EndsWith("ready"), TimeoutMs)) {
    Fail("the program or the echo did not start");
    return result;
  }
  for (int i = 0; i < 3; ++i) TimeFrame(app, " ", EndsWith(SyncEnd));  // the introduction
  // Down moves the bar and wraps at the last row: a frame on every key, too small to be
  // synchronized, so its end is known by its size, the same on every round of the rows.
  constexpr int Rows = 14;
  std::vector<std::size_t> frameSize;
  for (int i = 0; i < 3 * Rows; ++i) {  // the first round starts from the introduction's pen
    app.Take();
    app.Send("\x1b[B");
    app.ReadUntilQuiet(20);
    const std::size_t size = app.Take().size();
    if (i < Rows) continue;
    if (i < 2 * Rows) {
      frameSize.push_back(size);
    } else if (frameSize[i % Rows] != size || size == 0) {
      Fail("the frames of a bar move differ from one round to the next");
      return result;
    }
  }
  // The two programs take turns, so that both see the same load of the machine.
  std::vector<double> ours, floor;
  for (int i = 0; i < LatencyKeys + 100; ++i) {
    const double echoed = TimeFrame(echo, "\x1b[B", HasBytes(3));
    const double drawn = TimeFrame(app, "\x1b[B", HasBytes(frameSize[i % Rows]));
    if (const std::size_t got = app.Take().size(); got != frameSize[i % Rows]) {
      Fail("a bar move sent " + std::to_string(got) + " bytes, not " +
           std::to_string(frameSize[i % Rows]));
      return result;
    }
    if (i >= 100) floor.push_back(echoed), ours.push_back(drawn);  // after a warm-up
  }
  result.Ours = SpreadOf(ours);
  result.Floor = SpreadOf(floor);

  // Escape opens the save prompt over the backdrop; C goes back to the form.
  std::vector<double> delayed, kitty;
  for (int i = 0; i < EscapeKeys; ++i) {
    delayed.push_back(TimeFrame(app, "\x1b", EndsWith(SyncEnd)));
    TimeFrame(app, "C", EndsWith(SyncEnd));
    kitty.push_back(TimeFrame(app, "\x1b[27u", EndsWith(SyncEnd)));
    TimeFrame(app, "C", EndsWith(SyncEnd));
  }
  result.EscapeDelayed = SpreadOf(delayed).Median;
  result.EscapeKitty = SpreadOf(kitty).Median;
  return result;
}

// A typed row closing: Enter opens the handle row, a letter changes it, and Enter closes it,
// timed to its frame; with drafts, the draft is written once that frame is out. The other
// runs keep no draft (they have no home), which would stand before the next one's
// introduction.
double RowCloseToFrame(bool drafts) {
  const std::string state = std::filesystem::current_path().string() + "/state";
  PtyProgram app;
  if (!(drafts ? app.Start({ZUDAPP_BINARY}, true, {"XDG_STATE_HOME=" + state})
               : app.Start({ZUDAPP_BINARY, "--no-draft"}, true)) ||
      !app.WaitFrame(TimeoutMs))
    return 0;
  for (int i = 0; i < 3; ++i) app.Send(" ");  // the introduction
  std::vector<double> times;
  for (int i = 0; i < RowCloses; ++i) {
    app.Send("\r");
    app.Send(i % 2 ? "a" : "b");
    if (!app.WaitFrame(TimeoutMs)) return Fail("no frame in the handle row"), 0;
    app.ReadUntilQuiet(QuietMs);  // as between a person's keys: the last draft is written
    app.Take();
    const auto start = BenchClock::now();
    app.Send("\r");
    if (!app.WaitFrame(TimeoutMs)) return Fail("no frame after the row closed"), 0;
    times.push_back(MillisecondsSince(start));
  }
  app.Finish(true);
  if (std::filesystem::exists(state + "/zudapp/draft.app") != drafts)
    Fail(drafts ? "the closed rows wrote no draft" : "--no-draft wrote a draft");
  std::filesystem::remove_all(state);
  return SpreadOf(times).Median;
}

double MedianStart(const std::vector<std::string>& argv,
                   const std::function<bool(const std::string&)>& done) {
  std::vector<double> times;
  for (int i = 0; i < Starts; ++i) {
    PtyProgram program;
    const auto start = BenchClock::now();
    if (!program.Start(argv)) return 0;
    if (!program.ReadUntil(done, TimeoutMs)) {
      Fail("no first frame from " + argv[0]);
      return 0;
    }
    times.push_back(MillisecondsSince(start));
    program.Finish(true);
  }
  return SpreadOf(times).Median;
}

// Peak resident memory of a whole saving run, the file written, in KiB.
double SavingRunMemory(const std::vector<BenchKey>& keys) {
  PtyProgram app;
  if (!app.Start({ZUDAPP_BINARY}, true)) return 0;
  for (const BenchKey& key : keys) {
    if (!app.WaitFrame(TimeoutMs)) return Fail("the saving run stopped early"), 0;
    app.Send(key.Bytes);
  }
  rusage usage{};
  const int status = app.Finish(false, &usage);
  if (status != 0 || !std::filesystem::exists("Zud-NET.APP"))
    Fail("the saving run did not end with its file");
  return double(usage.ru_maxrss);
}

double StrippedSize(const std::string& binary, const std::string& copy) {
  const std::string command = "strip -o '" + copy + "' '" + binary + "'";
  if (std::system(command.c_str()) != 0) return Fail("cannot strip " + binary), 0;
  struct stat info {};
  return stat(copy.c_str(), &info) == 0 ? double(info.st_size) / 1024 : 0;
}

void MeasureProcesses(const Latency& latency) {
  AddRatio("key to frame read whole, median", Unit::Ms, latency.Ours.Median, latency.Floor.Median,
           "echo floor", 1.5);
  AddRatio("key to frame read whole, 99th percentile", Unit::Ms, latency.Ours.P99,
           latency.Floor.P99, "echo floor", 0);
  AddRatio("a row closes, key to frame, its draft written after it", Unit::Ms,
           RowCloseToFrame(true), RowCloseToFrame(false), "the same, --no-draft", 1.5);
  AddRatio("Escape to the save prompt, default delay", Unit::Ms, latency.EscapeDelayed,
           DefaultEscapeDelayMs, "the delay", 0);
  AddRatio("Escape to the save prompt, kitty protocol", Unit::Ms, latency.EscapeKitty,
           latency.Floor.Median, "echo floor", 0);

  const std::vector<Frame> first = {CapturePages({}).at(0)};
  WritePages("first.pages", first);
  const double ourStart = MedianStart({ZUDAPP_BINARY}, EndsWith(SyncEnd));
  const double cursesStart =
      MedianStart({CURSES_PAGES_BINARY, "first.pages"}, Contains(PageMarker));
  AddRatio("exec to the first frame read whole", Unit::Ms, ourStart, cursesStart, "curses", 0);

  const std::vector<BenchKey> saving = ParseKeys(SavingRun, -1);
  const double ourMemory = SavingRunMemory(saving);
  WritePages("saving.pages", CapturePages(saving));
  rusage usage{};
  CursesBytes("saving.pages", &usage);
  AddRatio("peak resident memory, a whole saving run", Unit::KiB, ourMemory,
           double(usage.ru_maxrss), "curses", 0);
  AddRatio("stripped binary", Unit::KiB, StrippedSize(ZUDAPP_BINARY, "zudapp.stripped"),
           StrippedSize(CURSES_PAGES_BINARY, "curses_pages.stripped"),
           "curses (without the library)", 0);
}

// --- Google Benchmark ------------------------------------------------------------------------

// name -> column -> value, from the CSV of the benchmarks binary.
std::map<std::string, std::map<std::string, std::string>> RunBenchmarks() {
  std::map<std::string, std::map<std::string, std::string>> results;
  const std::string command = std::string(BENCHMARKS_BINARY) +
                              " --benchmark_format=csv --benchmark_min_time=0.2 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return Fail("cannot run the benchmarks"), results;
  std::vector<std::string> header;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) {
      while (!field.empty() && (field.back() == '\n' || field.back() == '\r')) field.pop_back();
      if (field.size() >= 2 && field.front() == '"') field = field.substr(1, field.size() - 2);
      fields.push_back(field);
    }
    if (header.empty()) {
      if (!fields.empty() && fields[0] == "name") header = fields;
      continue;
    }
    for (std::size_t i = 0; i < fields.size() && i < header.size(); ++i)
      results[fields[0]][header[i]] = fields[i];
  }
  if (pclose(pipe) != 0) Fail("the benchmarks failed");
  return results;
}

double NsToMs(const std::string& value, const std::string& unit) {
  const double n = std::atof(value.c_str());
  if (unit == "us") return n / 1e3;
  if (unit == "ms") return n;
  return n / 1e6;
}

void MeasureCpu(const Latency& latency) {
  auto results = RunBenchmarks();
  const double floor = latency.Floor.Median;
  for (const auto& [name, figure] : {std::pair{"RendererFullFrame", "renderer, a full frame"},
                                     {"RendererOneRowChange", "renderer, a one-row change"}}) {
    auto& r = results[name];
    AddRatio(figure, Unit::Ms, NsToMs(r["cpu_time"], r["time_unit"]), floor, "echo floor", 0);
  }
  // It follows the frame of a closed row, so a key typed meanwhile waits for it.
  auto& draft = results["DraftWrite/real_time"];
  AddRatio("draft write after a row closes (fsync and rename)", Unit::Ms,
           NsToMs(draft["real_time"], draft["time_unit"]), latency.Ours.Median,
           "key to frame, ours", 0);
  auto& decoder = results["DecoderMixedKeys"];
  const double bytesPerSecond = std::atof(decoder["bytes_per_second"].c_str());
  const double keysPerSecond = std::atof(decoder["items_per_second"].c_str());
  char figure[96];
  std::snprintf(figure, sizeof figure, "decoder, one key of a mixed stream (%.0f MB/s)",
                bytesPerSecond / 1e6);
  const double perKey = keysPerSecond > 0 ? 1e3 / keysPerSecond : 0;
  Row row{figure, Unit::Ms, perKey, floor, "echo floor", perKey / floor, ""};
  Add(row);
}

}  // namespace

int main() {
  TempDirectory directory;
  MeasureBytes();
  const Latency latency = MeasureLatency();
  MeasureProcesses(latency);
  MeasureCpu(latency);
  PrintTable();
  if (Failed) std::fprintf(stderr, "bench: a byte goal was missed or a measurement failed\n");
  return Failed ? 1 : 0;
}
