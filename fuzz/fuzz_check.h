// What the fuzz targets share: a failed check prints what broke and aborts, which libFuzzer
// reports as a crash and keeps the input for. The message is built only on a failure, as
// the checks run after every key.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void Violated(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}
