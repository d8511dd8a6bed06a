// Placeholder until the terminal host lands.
#include "host/terminal_host.h"

#include <cstdlib>

#include "host/host.h"

void TerminalOpen() {}
void HostPresent(const Frame&) {}
void HostReadKeys(std::deque<HostKey>& queue) {
  queue.push_back(HostKey{27, 0});
}
void HostBell() {}
void HostEndRun(int exitCode, const Frame&, std::string_view) {
  std::exit(exitCode);
}
