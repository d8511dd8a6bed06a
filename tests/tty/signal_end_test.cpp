// The path a signal handler takes to end the run, run here in the test's own process on a
// pseudo-terminal of its own, under an allocator that counts every allocation meanwhile: a
// handler may have interrupted the heap in the middle of a change, so the path must allocate
// nothing, the final screen included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "host/frame.h"
#include "host/tty/terminal_io.h"
#include "host/tty/terminal_signals.h"

namespace {

std::atomic<bool> Forbidden{false};
std::atomic<int> Allocations{0};

void* Allocate(std::size_t size) {
  if (Forbidden) ++Allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (Forbidden) ++Allocations;
  const std::size_t alignment = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment))
    return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (Forbidden) ++Allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (Forbidden) ++Allocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using namespace zud::host;

void PutText(Frame& frame, int column, int row, std::uint8_t attr, std::string_view text) {
  for (char c : text) {
    frame.Cells[std::size_t(CellOffset(column, row))] = std::uint8_t(c);
    frame.Cells[std::size_t(CellOffset(column, row) + 1)] = attr;
    ++column;
  }
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, std::size_t(n));
  }
  return bytes;
}

TEST(SignalEnd, RestoresAndPrintsTheFinalScreenWithoutAllocating) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  Terminal = {};
  Terminal.In = Terminal.Out = slave;
  ASSERT_EQ(tcgetattr(slave, &Terminal.Saved), 0);
  Terminal.Mouse = true;
  PrepareRestore(false);
  Terminal.ProgramMode = 1;
  Terminal.OnScreen = 1;

  Frame frame;
  for (std::size_t i = 0; i < frame.Cells.size(); i += 2) {
    frame.Cells[i] = ' ';
    frame.Cells[i + 1] = DefaultAttribute;
  }
  PutText(frame, 1, 1, 0x1E, "\xDA\xC4 Zud Net \xC4\xBF");
  PutText(frame, 16, 3, 0x0F, "Code Cave");
  frame.Cursor = {25, 3, 6, 7};
  for (CharMode chars : {CharMode::Utf8, CharMode::Ascii, CharMode::Cp437}) {
    for (ColorMode colors : {ColorMode::Ansi16, ColorMode::TrueColor, ColorMode::None}) {
      SCOPED_TRACE(std::to_string(int(chars)) + "/" + std::to_string(int(colors)));
      TerminalCaps caps;
      caps.Chars = chars;
      caps.Colors = colors;
      KeepFinalFrame(frame, caps);
      Terminal.ProgramMode = 1;
      Terminal.OnScreen = 1;
      Allocations = 0;
      Forbidden = true;
      EndTerminalForSignal(SIGTERM);
      Forbidden = false;
      EXPECT_EQ(Allocations, 0);
      const std::string out = ReadAll(master);
      EXPECT_NE(out.find("\x1b[?1000l"), std::string::npos) << "the restore";
      EXPECT_NE(out.find("Code Cave"), std::string::npos) << "the final screen";
      EXPECT_NE(out.find("Zud Net"), std::string::npos) << "the final screen";
      EXPECT_EQ(Terminal.ProgramMode, 0);
    }
  }
  close(master);
  close(slave);
}

}  // namespace
