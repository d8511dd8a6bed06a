#include "runtime/program_note.h"

#include <cstdio>
#include <string>

void PrintNote(std::string_view text) {
  std::string line = "zudapp: ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}
