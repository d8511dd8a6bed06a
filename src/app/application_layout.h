// The layout of the application file, which its writer and its reader share: the labels
// in the order of their lines, the rule, the logo's indent and the column of a net's
// address.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/application.h"
#include "dialogs/password_form.h"

constexpr int RuleLength = 79;
constexpr char RuleChar = '\xC4';
constexpr int LogoIndent = 30;
constexpr int FileLogoLines = 6;  // the tag line stays on the screen

// By text field: index i labels TextFields[i].
inline constexpr std::array<std::string_view, TextFieldCount> TextFieldLabels = {
    "Handle: ", "Name  : ", "System: ", "City  : ", "D.O.B : ", "Voice : ", "Data  : ",
};
constexpr std::string_view BaudLabel = "Baud  : ";
// In the order of PasswordsOf.
inline constexpr std::array<std::string_view, PasswordCount> PasswordLabels = {
    "Session password : ", "Packet password  : ", "Areafix password : ",
    "Allfix password  : ", "Filebone password: ",
};
constexpr std::string_view MailerLabel = "Mailer: ";
constexpr std::string_view SystemTypeLabel = "System: ";
constexpr std::string_view NetsLabel = "Nets: ";
constexpr std::string_view NetPrefix = " - ";
constexpr std::size_t AkaColumn = 28;  // where a net's address starts, from 1
constexpr std::string_view ReasonsLabel = "Reasoning:";

// A line of rule characters, without its line end.
inline std::string Rule() {
  return std::string(RuleLength, RuleChar);
}

// Line k (0 to 5) of the logo as the file holds it: indented, its pipe codes left out.
std::string FileLogoLine(int k);
