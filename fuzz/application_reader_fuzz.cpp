// The reader on arbitrary bytes: it never crashes, hangs or reads past a field's maximum,
// a refusal names a line of the text, every record it takes in is one the form could hold,
// and the file that record gives is read back as that same record and written again byte
// for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/application_file.h"
#include "app/application_reader.h"
#include "fuzz_check.h"
#include "support/form_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > MaxApplicationBytes) return 0;  // the file reader refuses it before this one
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ApplicationRecord read;
  const ReadProblem problem = ReadApplicationText(text, read);
  if (problem.Found()) {
    std::size_t lines = 1;
    for (char ch : text) lines += ch == '\n';
    if (problem.Line < 1 || std::size_t(problem.Line) > lines + 1 || problem.Expected.empty())
      Violated("a refusal names line " + std::to_string(problem.Line) + " of a text of " +
               std::to_string(lines) + " lines");
    return 0;
  }
  if (const std::string broken = BrokenFormRule(read); !broken.empty())
    Violated("the record read holds what the form could not: " + broken);
  const std::string written = ApplicationText(read, Passwords::Written);
  ApplicationRecord again;
  if (ReadApplicationText(written, again).Found() || !(again == read))
    Violated("the file written of the record read does not give it back");
  if (ApplicationText(again, Passwords::Written) != written)
    Violated("the writer does not give back the text that was read");
  return 0;
}
