#include "support/form_rules.h"

#include "app/code_tables.h"
#include "app/typed_rows.h"
#include "dialogs/nets_editor.h"
#include "dialogs/other_name_box.h"
#include "dialogs/password_form.h"
#include "editor/reasons_editor.h"
#include "screen/field_rule.h"

std::string BrokenFormRule(const ApplicationRecord& a) {
  for (int i = 0; i < TextFieldCount; ++i)
    if (!FollowsRule(TextFieldRules[std::size_t(i)], a.TextFields[std::size_t(i)].View()))
      return "text field " + std::to_string(i + 1);
  for (int i = 0; i < PasswordCount; ++i)
    if (!FollowsRule(PasswordRules[std::size_t(i)], PasswordsOf(a)[std::size_t(i)]->View()))
      return "password " + std::to_string(i + 1);
  if (!FollowsRule(OtherNameRule, a.OtherMailer.View())) return "other mailer";
  if (!FollowsRule(OtherNameRule, a.OtherSystem.View())) return "other system";
  if (a.MailerCode > MailerTable.size()) return "mailer code";
  if (a.SystemCode > SystemTypeTable.size()) return "system code";
  bool baudListed = false;
  for (const BaudRate& rate : BaudTable) baudListed = baudListed || rate.Rate == a.MaxBaud;
  if (!baudListed) return "max baud";
  if (a.ModemFlags >> 20) return "modem flags";
  for (int k = 0; k < NetCount; ++k) {
    const NetEntry& net = a.Nets[std::size_t(k)];
    // The editor leaves an entry with both fields or neither.
    if (net.NetName.Empty() != net.Aka.Empty() || !FollowsRule(NetNameRule, net.NetName.View()) ||
        !FollowsRule(NetAddressRule, net.Aka.View()))
      return "net " + std::to_string(k + 1);
  }
  for (int k = 0; k < ReasonLineCount; ++k)
    if (!FollowsRule(ReasonLineRule, a.Reasons[std::size_t(k)].View()))
      return "reasons line " + std::to_string(k + 1);
  return {};
}
