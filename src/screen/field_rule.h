// What a typed field takes: the rule by which a line input takes its keys, and by which a
// text read back from a file is checked, so that a file can hold only what the form could.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct FieldRule {
  std::uint8_t MaxLen = 0;        // of a free line: the most characters
  std::string_view Allowed = {};  // empty: every code a field takes
  std::string_view Denied = {};
  std::uint8_t Options = 0;     // InputUpperCase and the other options of InputLine
  std::string_view Mask = {};   // of a masked input, else empty
  char Separator = 0;           // what a masked input puts in for a "-" of its mask
  std::string_view Words = {};  // of a masked input: what the value is, for a message
};

// A code that any field may hold: 32 and above, but not 127.
bool IsTextCode(char ch);

// Whether a field of these lists takes ch: a text code that allowed (unless empty) holds
// and denied lacks.
bool ListsTake(std::string_view allowed, std::string_view denied, char ch);

// The longest text the rule's input gives back.
std::size_t MostCharacters(const FieldRule& rule);

// Whether the rule's input could have given back text: its length, each character by the
// lists and by the upper or lower case that options 1 and 2 make, and a masked value's
// separators where the input puts them in. Capitalising changes letters within the text's
// own characters and is not checked, so that a letter's case mended by hand is still read.
bool FollowsRule(const FieldRule& rule, std::string_view text);

// What the rule takes, in words: "at most 35 characters, none a control code".
std::string RuleWords(const FieldRule& rule);
