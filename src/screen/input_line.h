// One-line text inputs at the console cursor: free text with character lists and options,
// and digit strings typed against a mask that puts its separators in by itself. Both blank
// their field in TextAttribute, echo through the console and return on an accepted Enter,
// or on Escape, which gives the field back as it was; there is no cursor movement inside
// the text and no initial value. Keys that come as a 0 and a scan code type nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FieldRule;

// Options of InputLine; they may be combined.
constexpr std::uint8_t InputUpperCase = 1;    // a-z become A-Z
constexpr std::uint8_t InputLowerCase = 2;    // A-Z become a-z, unless InputUpperCase is set
constexpr std::uint8_t InputCapitalise = 4;   // upper case at the start and after a word break
constexpr std::uint8_t InputDotEcho = 8;      // shows "." for every accepted character
constexpr std::uint8_t InputFullLength = 16;  // Enter only when the field is full

// The characters after which InputCapitalise starts a word.
constexpr std::string_view WordBreakChars = " !@#$%^&*()-=\\{}[];:,./<>?";

// What a line input gives back: the text when Enter stored it, or nothing when Escape
// closed the field, whose cells and the cursor are then as they were before the input.
using LineInput = std::optional<std::string>;

// Reads at most maxLen (1 to 255) characters. A key is taken when allowed is empty or holds
// it, denied is empty or lacks it, and it is 32 or above but not 127 (Ctrl+Backspace); Tab adds
// four blanks while the text is more than eight short of maxLen, where the lists take the blank.
LineInput InputLine(std::uint8_t maxLen, std::string_view allowed, std::string_view denied,
                    std::uint8_t options);

// Reads as many characters as the mask is long; after a typed character that comes before
// a "-" of the mask, separator is put in as well, and Backspace takes it together with the
// character before it. With options equal to 16, Enter only when the field is full.
LineInput InputMasked(std::string_view mask, std::string_view allowed, char separator,
                      std::uint8_t options);

// The input of a field's rule: InputMasked when it has a mask, else InputLine.
LineInput InputField(const FieldRule& rule);
