#include "app/nodelist_box.h"

#include "app/message_box.h"

std::vector<std::string> NodelistBoxLines(const std::vector<LineProblem>& problems,
                                          std::string_view line) {
  std::vector<std::string> lines = {"The nodelist line of this application will be read wrong:",
                                    ""};
  for (const LineProblem& problem : problems)
    for (std::string& part : WrapText(problem.Text)) lines.push_back(std::move(part));
  lines.insert(lines.end(), {"", "The line as it will be written:"});
  for (std::size_t from = 0; from < line.size(); from += MessageWidth)
    lines.emplace_back(line.substr(from, MessageWidth));
  lines.insert(lines.end(), {"", "F: back to the form to fix it, S: save as it is (F/S)"});
  return lines;
}

bool AskSaveAsItIs(const std::vector<LineProblem>& problems, std::string_view line) {
  DrawMessageBox(NodelistBoxLines(problems, line));
  constexpr std::string_view answers =
      "\x1B"
      "FS";
  return ReadKeyAnswer(answers) == 'S';
}
