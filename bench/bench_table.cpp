// `make bench`: every figure of the program beside its peer from the same run, as two tables.
// Bytes per key, every key of every scenario: the real binary on a pseudo-terminal beside
// ncursesw drawing the very same pages; latency beside a raw-mode echo program (the floor);
// start-up, memory and size beside the curses program; the Google Benchmark cases beside the
// floor's round trip.
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/render/renderer.h"
#include "page_file.h"
#include "pty_run.h"
#include "scenarios.h"
#include "support/working_temp_directory.h"

namespace {

constexpr std::string_view SyncEnd = "\x1b[?2026l";  // the end of every frame over a kilobyte
constexpr int TimeoutMs = 5000;
constexpr int LatencyKeys = 2000;
constexpr int EscapeKeys = 20;
constexpr int Starts = 10;
constexpr int RowCloses = 200;
constexpr int QuietMs = 20;  // longer than the program waits before it writes a draft
constexpr double DefaultEscapeDelayMs = 25;
constexpr double BitsPerByte = 10;  // 8N1: a start and a stop bit
constexpr double Baud = 9600;
constexpr double MostSystemCallsPerKey = 3;  // its poll, its read and its frame's write

// A terminal description like the bench's own but without background colour erase, compiled
// at run time: curses on it writes every blank, as the program does on PC black.
constexpr std::string_view NoEraseTerm = "xterm-256color-nobce";
constexpr std::string_view NoEraseSource =
    "xterm-256color-nobce|xterm-256color without background colour erase,\n"
    "\tbce@, use=xterm-256color,\n";

enum class Unit { Bytes, Ms, Seconds, KiB, Count };

struct Row {
  std::string Figure;
  Unit Kind;
  double Ours, Peer;
  std::string PeerName;
  double Ratio;      // ours / peer, unless the figure says otherwise
  std::string Goal;  // empty: none
  bool Met = true;
  bool HardGoal = false;  // deterministic, so a miss fails make bench
};

std::vector<Row> Table;
std::vector<std::vector<std::string>> ScenarioTable;
std::vector<std::string> Notes;
std::function<void()> KeyList;  // prints every key's bytes, when asked for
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
    case Unit::Seconds: std::snprintf(text, sizeof text, "%.2f s", value); break;
    case Unit::KiB: std::snprintf(text, sizeof text, "%.0f KiB", value); break;
    case Unit::Count: std::snprintf(text, sizeof text, "%.0f", value); break;
  }
  return text;
}

std::string Ratio(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", ratio);
  return text;
}

std::string RatioGoal(double limit) {
  char text[32];
  std::snprintf(text, sizeof text, "<= %.2gx", limit);
  return text;
}

void Add(Row row) {
  if (!row.Met && row.HardGoal) Failed = true;
  Table.push_back(std::move(row));
}

// A figure whose goal is a ratio to its peer, at most limit (0: no goal).
void AddRatio(std::string figure, Unit unit, double ours, double peer, std::string peerName,
              double limit, bool hardGoal = false) {
  Row row{std::move(figure), unit, ours, peer, std::move(peerName), peer > 0 ? ours / peer : 0, ""};
  if (limit > 0) {
    row.Goal = RatioGoal(limit);
    row.Met = row.Ratio <= limit;
    row.HardGoal = hardGoal;
  }
  Add(std::move(row));
}

// A figure whose goal is a most for its own value, written as goal.
void AddAtMost(std::string figure, Unit unit, double ours, double peer, std::string peerName,
               double most, std::string goal) {
  Row row{std::move(figure),          unit,           ours, peer, std::move(peerName),
          peer > 0 ? ours / peer : 0, std::move(goal)};
  row.Met = ours > 0 && ours <= most;  // 0: not measured
  row.HardGoal = true;
  Add(std::move(row));
}

std::string Status(bool met) {
  return met ? "ok" : "MISSED";
}

// Prints cells as a Markdown table, the columns in right aligned to the right.
void PrintCells(const std::vector<std::vector<std::string>>& cells,
                const std::vector<std::size_t>& right) {
  std::vector<std::size_t> width(cells[0].size(), 0);
  for (const auto& line : cells)
    for (std::size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
  for (std::size_t n = 0; n < cells.size(); ++n) {
    std::string text = "|";
    for (std::size_t i = 0; i < cells[n].size(); ++i) {
      const std::string pad(width[i] - cells[n][i].size(), ' ');
      const bool alignRight = std::ranges::find(right, i) != right.end();
      text += " " + (alignRight ? pad + cells[n][i] : cells[n][i] + pad) + " |";
    }
    std::printf("%s\n", text.c_str());
    if (n == 0) {
      std::string rule = "|";
      for (std::size_t w : width) rule += std::string(w + 2, '-') + "|";
      std::printf("%s\n", rule.c_str());
    }
  }
}

void PrintTables() {
  std::vector<std::vector<std::string>> scenarios = {{"scenario", "keys", "per key, ours", "curses",
                                                      "ours/curses", "goal", "largest key, ours",
                                                      "curses", "ours/curses", "goal", ""}};
  scenarios.insert(scenarios.end(), ScenarioTable.begin(), ScenarioTable.end());
  std::printf("Bytes per key, every key of every scenario counted:\n\n");
  PrintCells(scenarios, {1, 2, 3, 4, 6, 7, 8});
  for (const std::string& note : Notes) std::printf("\n%s\n", note.c_str());

  std::vector<std::vector<std::string>> figures = {
      {"figure", "ours", "peer", "", "ours/peer", "goal", ""}};
  for (const Row& row : Table)
    figures.push_back({row.Figure, Format(row.Ours, row.Kind), Format(row.Peer, row.Kind),
                       row.PeerName, Ratio(row.Ratio), row.Goal,
                       row.Goal.empty() ? "" : Status(row.Met)});
  std::printf("\n");
  PrintCells(figures, {1, 2, 4});
}

// --- Bytes per key -----------------------------------------------------------------------

// What the curses program sends: its start-up and first page, then one entry per page, and
// all of it with its end.
struct CursesRun {
  std::vector<std::size_t> Pages;
  std::size_t Total = 0;
  rusage Usage{};
};

CursesRun RunCurses(const std::string& pageFile, const std::vector<std::string>& env = {}) {
  CursesRun run;
  PtyProgram curses;
  if (!curses.Start({CURSES_PAGES_BINARY, pageFile}, false, env)) return run;
  curses.Finish(false, &run.Usage);
  const std::string output = curses.Take();
  run.Total = output.size();
  const std::string_view marker = PageMarker;
  std::size_t from = 0;
  for (std::size_t at; (at = output.find(marker, from)) != std::string::npos;
       from = at + marker.size()) {
    run.Pages.push_back(at - from);
    run.Total -= marker.size();
  }
  return run;
}

// The environment of curses on the terminal description without background colour erase,
// compiled into the current directory; empty when tic cannot compile it.
std::vector<std::string> NoEraseEnvironment() {
  std::ofstream("nobce.src") << NoEraseSource;
  if (std::system("tic -x -o terminfo nobce.src 2>/dev/null") != 0) return {};
  return {"TERM=" + std::string(NoEraseTerm),
          "TERMINFO=" + (std::filesystem::current_path() / "terminfo").string()};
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

// The bytes of the keys of one scenario, or of one kind of typed character.
struct KeyBytes {
  double Sum = 0;
  std::size_t Largest = 0;
  int Count = 0;
  void Add(std::size_t bytes) {
    Sum += double(bytes);
    Largest = std::max(Largest, bytes);
    ++Count;
  }
  double Mean() const { return Count > 0 ? Sum / Count : 0; }
};

struct Peers {
  std::vector<std::size_t> Ours, Curses, NoErase;  // by page: the first paint, then each key
};

// Adds the scenario's line; a goal missed against curses that holds against curses without
// background colour erase is met, and the line says why.
void AddScenario(int s, const std::vector<BenchKey>& keys, const Peers& bytes) {
  const Scenario& scenario = Scenarios[s];
  KeyBytes ours, curses, noErase;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].Scenario != s) continue;
    ours.Add(bytes.Ours[k + 1]);
    curses.Add(bytes.Curses[k + 1]);
    if (!bytes.NoErase.empty()) noErase.Add(bytes.NoErase[k + 1]);
  }
  auto meets = [&](const KeyBytes& peer) {
    return ours.Mean() <= scenario.PerKeyGoal * peer.Mean() &&
           double(ours.Largest) <= scenario.LargestGoal * double(peer.Largest);
  };
  std::string status = Status(meets(curses));
  if (!meets(curses) && noErase.Count > 0 && meets(noErase)) {
    status = "ok, bce";
    char note[512];
    std::snprintf(note, sizeof note,
                  "bce, %s: curses is cheaper only because it counts on the terminal to fill "
                  "erased cells with the current background colour, PC black here, which tmux, "
                  "screen, kitty and PuTTY do not do. On a terminal description without that "
                  "(bce cancelled), curses sends %.1f B per key and %zu B for its largest key.",
                  std::string(scenario.Name).c_str(), noErase.Mean(), noErase.Largest);
    Notes.push_back(note);
  }
  if (status == "MISSED") Failed = true;
  ScenarioTable.push_back(
      {std::string(scenario.Name), std::to_string(ours.Count), Format(ours.Mean(), Unit::Bytes),
       Format(curses.Mean(), Unit::Bytes), Ratio(ours.Mean() / curses.Mean()),
       RatioGoal(scenario.PerKeyGoal), std::to_string(ours.Largest) + " B",
       std::to_string(curses.Largest) + " B", Ratio(double(ours.Largest) / double(curses.Largest)),
       RatioGoal(scenario.LargestGoal), status});
}

// Every key's bytes, for `bench_table --keys`: its scenario, the key, ours, curses, and curses
// without background colour erase.
void PrintKeys(const std::vector<BenchKey>& keys, const Peers& bytes) {
  std::printf("\nkey\tscenario\tsent\tours\tcurses\tcurses without bce\n");
  for (std::size_t k = 0; k < keys.size(); ++k) {
    std::string sent;
    for (char c : keys[k].Bytes) {
      switch (c) {
        case '\x1b': sent += "ESC"; break;
        case '\r': sent += "CR"; break;
        case '\t': sent += "TAB"; break;
        case '\x7f': sent += "DEL"; break;
        case ' ': sent += "SPACE"; break;
        default: sent += c;
      }
    }
    std::printf("%zu\t%s\t%s\t%zu\t%zu\t%zu\n", k + 1,
                std::string(Scenarios[keys[k].Scenario].Name).c_str(), sent.c_str(),
                bytes.Ours[k + 1], bytes.Curses[k + 1],
                bytes.NoErase.empty() ? 0 : bytes.NoErase[k + 1]);
  }
}

void MeasureBytes(bool printKeys) {
  const std::vector<BenchKey> keys = AllScenarioKeys();
  const std::vector<Frame> pages = CapturePages(keys);
  if (pages.size() != keys.size() + 1) return Fail("the scripted run presented too few pages");
  if (!WritePages("scenarios.pages", pages)) return Fail("cannot write the page file");
  Peers bytes;
  bytes.Curses = RunCurses("scenarios.pages").Pages;
  if (const std::vector<std::string> env = NoEraseEnvironment(); !env.empty()) {
    bytes.NoErase = RunCurses("scenarios.pages", env).Pages;
  } else {
    Fail("tic cannot compile the terminal description without background colour erase");
  }
  bytes.Ours = OurBytes(keys);
  if (bytes.Curses.size() != pages.size() || bytes.Ours.size() != pages.size() ||
      (!bytes.NoErase.empty() && bytes.NoErase.size() != pages.size()))
    return Fail("the frames of the curses program or of ours did not all arrive");

  AddRatio("first paint (start-up and first frame)", Unit::Bytes, double(bytes.Ours[0]),
           double(bytes.Curses[0]), "curses", 1.0, true);
  for (int s = 0; s < int(std::size(Scenarios)); ++s) AddScenario(s, keys, bytes);

  KeyBytes fieldOurs, fieldCurses, editorOurs, editorCurses;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].Typed == Typing::Field) {
      fieldOurs.Add(bytes.Ours[k + 1]);
      fieldCurses.Add(bytes.Curses[k + 1]);
    } else if (keys[k].Typed == Typing::Editor) {
      editorOurs.Add(bytes.Ours[k + 1]);
      editorCurses.Add(bytes.Curses[k + 1]);
    }
  }
  AddAtMost("a character typed into a field, the largest", Unit::Bytes, double(fieldOurs.Largest),
            double(fieldCurses.Largest), "curses", 12, "<= 12 B");
  AddAtMost("a character typed in the reasons editor, per key", Unit::Bytes, editorOurs.Mean(),
            editorCurses.Mean(), "curses", 12, "<= 12 B");
  if (printKeys) KeyList = [keys, bytes] { PrintKeys(keys, bytes); };
}

// A whole saving run of a filled application: every byte from the start to the end of the
// run, the restore and the final screen included, beside curses drawing its pages (and
// ending with endwin); the peak resident memory of both.
void MeasureSavingRun() {
  const std::vector<BenchKey> keys = ParseKeys(SavingRun, -1);
  if (!WritePages("saving.pages", CapturePages(keys)))
    return Fail("cannot write the saving run's pages");
  const CursesRun curses = RunCurses("saving.pages");

  PtyProgram app;
  if (!app.Start({ZUDAPP_BINARY}, true)) return Fail("cannot start the saving run");
  std::size_t ours = 0;
  for (const BenchKey& key : keys) {
    if (!app.WaitFrame(TimeoutMs)) return Fail("the saving run stopped early");
    ours += app.Take().size();
    app.Send(key.Bytes);
  }
  rusage usage{};
  const int status = app.Finish(false, &usage);
  ours += app.Take().size();
  if (status != 0 || !std::filesystem::exists("Zud-NET.APP"))
    Fail("the saving run did not end with its file");

  AddRatio("a whole saving run of a filled application", Unit::Bytes, double(ours),
           double(curses.Total), "curses", 1.0, true);
  AddRatio("the same at 9600 baud", Unit::Seconds, double(ours) * BitsPerByte / Baud,
           double(curses.Total) * BitsPerByte / Baud, "curses", 1.0, true);
  AddRatio("peak resident memory, the same run", Unit::KiB, double(usage.ru_maxrss),
           double(curses.Usage.ru_maxrss), "curses", 0);
}

// --- System calls ---------------------------------------------------------------------------

// The most system calls one key of a bar move costs the real binary, from the read that takes
// the key to the next key's read (its poll included), counted by strace; 0 when strace fails.
double MostSystemCallsOfABarMove() {
  constexpr int Moves = 14;
  const std::string log = (std::filesystem::current_path() / "strace.log").string();
  {
    PtyProgram app;
    if (!app.Start({"strace", "-o", log, ZUDAPP_BINARY})) return 0;
    app.ReadUntilQuiet(500);
    for (std::string_view key : {" ", " ", " "}) app.Send(key), app.ReadUntilQuiet(100);
    for (int i = 0; i < Moves; ++i) app.Send("\x1b[B"), app.ReadUntilQuiet(100);
    app.Send("\x1b");
    app.ReadUntilQuiet(200);
    app.Send("N");
    if (app.Finish(false) != 0) return 0;
  }
  std::ifstream in(log);
  std::vector<int> counts;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("read(") && line.find("\"\\33[B\"") != std::string::npos)
      counts.push_back(0);
    if (!counts.empty() && !line.starts_with("---") && !line.starts_with("+++")) ++counts.back();
  }
  if (int(counts.size()) != Moves) return 0;
  counts.pop_back();  // the last one runs on to the Escape
  return double(*std::ranges::max_element(counts));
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
  for (int i = 0; i < 3; ++i) app.Send(" "), app.ReadUntilQuiet(20);  // the introduction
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

  // Escape opens the save prompt over the backdrop; C goes back to the form. Both frames are
  // over a kilobyte, so synchronized.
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
// timed to its frame; with drafts, the draft is written once that frame is out. Each run
// has a state directory of its own, so that no draft stands before another's introduction.
double RowCloseToFrame(bool drafts) {
  const std::string state =
      std::filesystem::current_path().string() + (drafts ? "/rows-drafts" : "/rows-no-draft");
  std::vector<std::string> args = {ZUDAPP_BINARY};
  if (!drafts) args.push_back("--no-draft");
  PtyProgram app;
  if (!app.Start(args, true, {"XDG_STATE_HOME=" + state}) || !app.WaitFrame(TimeoutMs)) return 0;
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

double StrippedSize(const std::string& binary, const std::string& copy) {
  const std::string command = "strip -o '" + copy + "' '" + binary + "'";
  if (std::system(command.c_str()) != 0) return Fail("cannot strip " + binary), 0;
  struct stat info {};
  return stat(copy.c_str(), &info) == 0 ? double(info.st_size) / 1024 : 0;
}

// The largest write to a pseudo-terminal that its reader, as a terminal is, always takes in
// one read, in steps of 512 bytes: the frames that cannot be seen half drawn here.
double LargestWriteReadWhole() {
  constexpr int Rounds = 100;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) < 0) return Fail("openpty"), 0;
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  double largest = 0;
  for (std::size_t bytes = 512; bytes <= 8192; bytes += 512) {
    bool whole = true;
    for (int round = 0; round < Rounds && whole; ++round) {
      const pid_t writer = fork();
      if (writer == 0) {
        const std::string text(bytes, 'x');
        usleep(200);  // the reader waits in poll first, as a terminal does
        _exit(write(slave, text.data(), bytes) == ssize_t(bytes) ? 0 : 1);
      }
      std::size_t got = 0;
      int reads = 0;
      char buffer[65536];
      for (pollfd ready{master, POLLIN, 0}; got < bytes && poll(&ready, 1, TimeoutMs) > 0;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        got += std::size_t(n);
        ++reads;
      }
      int status = -1;
      waitpid(writer, &status, 0);
      whole = reads == 1 && got == bytes && status == 0;
    }
    if (!whole) break;
    largest = double(bytes);
  }
  close(master);
  close(slave);
  return largest;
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

  const double calls = MostSystemCallsOfABarMove();
  if (calls == 0) Fail("strace could not count the system calls of a key");
  AddAtMost("system calls of one key, a bar move (strace)", Unit::Count, calls, 2,
            "echo floor (read, write)", MostSystemCallsPerKey, "<= 3");

  const std::vector<Frame> first = {CapturePages({}).at(0)};
  WritePages("first.pages", first);
  const double ourStart = MedianStart({ZUDAPP_BINARY}, EndsWith(SyncEnd));
  const double cursesStart =
      MedianStart({CURSES_PAGES_BINARY, "first.pages"}, Contains(PageMarker));
  AddRatio("exec to the first frame read whole", Unit::Ms, ourStart, cursesStart, "curses", 0);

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

// With --keys, the bytes of every key are listed too.
int main(int argc, char** argv) {
  const bool printKeys = argc > 1 && std::string_view(argv[1]) == "--keys";
  WorkingTempDirectory directory;
  // The program run in-process for the pages, too, keeps nothing of the user's.
  setenv("HOME", directory.Path().c_str(), 1);
  setenv("XDG_STATE_HOME", (directory.Path() + "/state").c_str(), 1);
  MeasureBytes(printKeys);
  MeasureSavingRun();
  AddRatio("synchronized output above (SyncThreshold)", Unit::Bytes,
           double(zud::host::SyncThreshold), LargestWriteReadWhole(), "largest write read whole",
           1.0, true);
  const Latency latency = MeasureLatency();
  MeasureProcesses(latency);
  MeasureCpu(latency);
  PrintTables();
  if (KeyList) KeyList();
  if (Failed) std::fprintf(stderr, "bench: a goal was missed or a measurement failed\n");
  return Failed ? 1 : 0;
}
