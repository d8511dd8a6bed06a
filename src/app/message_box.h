// Boxes in the program's own look that tell the user something before the form or over
// it, and the reading of their answers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The widest line a box holds; a longer one is cut.
constexpr std::size_t MessageWidth = 72;

// A framed box in the middle of the screen, its lines in white, as wide as its widest.
void DrawMessageBox(const std::vector<std::string>& lines);

// Text broken at blanks into lines of at most width characters (a longer word is cut).
std::vector<std::string> WrapText(std::string_view text, std::size_t width = MessageWidth);

// Reads codes, upper-cased, until one of the accepted ones, and returns it.
std::uint8_t ReadAnswer(std::string_view accepted);
// The same for keys: an extended key, whose scan code may read as a letter (Delete as S),
// is no answer.
std::uint8_t ReadKeyAnswer(std::string_view accepted);

// Waits for one key, the scan code of an extended key included.
void WaitForKey();
