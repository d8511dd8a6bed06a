// The field rules that the form's inputs take keys by and the file's reader checks a text
// by: whatever keys go into a rule's input, what it gives back follows the rule, and the
// reader's side takes exactly what the input could give.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/typed_rows.h"
#include "dialogs/nets_editor.h"
#include "dialogs/other_name_box.h"
#include "dialogs/password_form.h"
#include "editor/reasons_editor.h"
#include "host/key_codes.h"
#include "screen/console.h"
#include "screen/field_rule.h"
#include "screen/input_line.h"
#include "support/page_view.h"
#include "support/scripted_host.h"

namespace {

std::vector<FieldRule> InputRules() {
  std::vector<FieldRule> rules(TextFieldRules.begin(), TextFieldRules.end());
  rules.insert(rules.end(), PasswordRules.begin(), PasswordRules.end());
  for (const FieldRule& rule : {NetNameRule, NetAddressRule, OtherNameRule}) rules.push_back(rule);
  return rules;
}

// Any key code at all, Backspace and Tab often, then Enter.
std::vector<HostKey> RandomKeys(std::mt19937& random) {
  std::vector<HostKey> keys;
  const int count = int(random() % 60);
  for (int i = 0; i < count; ++i) {
    const unsigned pick = random() % 10;
    std::uint8_t code = std::uint8_t(random() % 256);
    if (pick == 0) code = KeyCode::Backspace;
    if (pick == 1) code = KeyCode::Tab;
    if (pick == 2) code = KeyCode::CtrlBackspace;
    if (pick == 3) code = std::uint8_t('0' + random() % 10);
    if (code == KeyCode::Enter || code == KeyCode::CtrlEnter || code == KeyCode::Escape ||
        code == KeyCode::Extended)
      code = 'a';
    keys.push_back({code, 0});
  }
  keys.push_back({KeyCode::Enter, 0});
  return keys;
}

TEST(FieldRule, WhatAnInputGivesBackFollowsItsRule) {
  std::mt19937 random(26);
  for (const FieldRule& rule : InputRules())
    for (int run = 0; run < 200; ++run) {
      ResetProgramState();
      SetCursor(5, 10);
      for (const HostKey& key : RandomKeys(random)) Scripted.Keys.push_back(key);
      const LineInput text = InputField(rule);
      ASSERT_TRUE(text.has_value());
      EXPECT_TRUE(FollowsRule(rule, *text)) << RuleWords(rule) << ": \"" << *text << '"';
    }
}

TEST(FieldRule, TakesWhatTheInputCouldGiveAndNothingElse) {
  const FieldRule& date = TextFieldRules[BirthDate];
  const FieldRule& phone = TextFieldRules[VoicePhone];
  const struct {
    const FieldRule& Rule;
    std::string Text;
    bool Follows;
  } cases[] = {
      {date, "", true},
      {date, "1", true},
      {date, "12/", true},
      {date, "12/3", true},
      {date, "12/31/69", true},
      {date, "12", false},  // the input puts the "/" in after the second digit
      {date, "12/31/", true},
      {date, "12-31-69", false},
      {date, "12/31/690", false},
      {date, "1a", false},
      {phone, "01-212-555-0123", true},
      {phone, "01-212-555-", true},
      {phone, "01-212-555", false},
      {phone, "01/212", false},
      {TextFieldRules[Handle], std::string(35, 'x'), true},
      {TextFieldRules[Handle], std::string(36, 'x'), false},
      {TextFieldRules[Handle], "NEW york \x82\xFF", true},  // capitalising is not checked
      {TextFieldRules[Handle], "tab\there", false},
      {TextFieldRules[Handle], "del\x7F", false},
      {PasswordRules[0], "SECRET", true},
      {PasswordRules[0], "Secret", false},
      {PasswordRules[0], "TWO WORD", false},
      {PasswordRules[0], "NINECHARS", false},
      {PasswordRules[2], "SIXTEEN-CHARS-OK", true},
      {NetAddressRule, "2:250/1.5", true},
      {NetAddressRule, "abc/def", false},
      {NetAddressRule, "1:1/1 ", false},
      {ReasonLineRule, std::string(80, 'r'), true},
      {ReasonLineRule, std::string(81, 'r'), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FollowsRule(c.Rule, c.Text), c.Follows) << RuleWords(c.Rule) << ": " << c.Text;
}

}  // namespace
