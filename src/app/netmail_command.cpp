#include "app/netmail_command.h"

#include <cstdio>
#include <ctime>

#include "app/application_reader.h"
#include "app/command_line.h"
#include "app/coordinator.h"
#include "runtime/program_note.h"

namespace {

constexpr int RefusedExitCode = 2;

// "FidoNet, CodeNet, DevsNet, Zud Net".
std::string CoordinatorNets() {
  std::string names;
  for (const NetmailContact& contact : NetmailContacts) {
    if (!names.empty()) names += ", ";
    names += contact.NetName;
  }
  return names;
}

const NetmailContact* ContactOn(std::string_view netName) {
  for (const NetmailContact& contact : NetmailContacts)
    if (SameNetName(contact.NetName, netName)) return &contact;
  return nullptr;
}

std::string NotAnAddress(std::string_view what, std::string_view address) {
  return std::string(what) + " '" + std::string(address) + "' is not an address " +
         std::string(FtnAddressForm);
}

RouteChoice Refused(std::string text) {
  RouteChoice choice;
  choice.Refusal = std::move(text);
  return choice;
}

}  // namespace

RouteChoice ChooseRoute(const ApplicationRecord& record, std::string_view netName,
                        std::string_view from, std::string_view file) {
  const NetmailContact* contact = nullptr;
  if (!netName.empty()) {
    contact = ContactOn(netName);
    if (!contact)
      return Refused("the coordinator is on no net '" + std::string(netName) + "' (only on " +
                     CoordinatorNets() + ')');
  }
  RouteChoice choice;
  if (!from.empty() && !ParseFtnAddress(from, choice.Route.From))
    return Refused(NotAnAddress("--from", from));
  // Without both, the file's net entries give what is missing.
  if (!contact || from.empty()) {
    const NetEntry* chosen = nullptr;
    for (const NetEntry& net : record.Nets) {
      if (net.NetName.Empty() || net.Aka.Empty()) continue;
      const NetmailContact* on = ContactOn(net.NetName.View());
      if (!on || (contact && on != contact)) continue;
      FtnAddress address;
      const bool wellFormed = ParseFtnAddress(net.Aka.View(), address);
      if (!from.empty() && !(wellFormed && address.SameSystem(choice.Route.From))) continue;
      if (!wellFormed)
        return Refused(NotAnAddress(
            "the " + std::string(net.NetName.View()) + " address of " + std::string(file) + ',',
            net.Aka.View()));
      if (from.empty()) choice.Route.From = address;
      contact = on;
      chosen = &net;
      break;
    }
    if (!chosen)
      return Refused(std::string(file) +
                     (from.empty() ? std::string(" has no address")
                                   : " has no net entry of " + std::string(from)) +
                     (netName.empty() ? " on a net of the coordinator (" + CoordinatorNets() + ')'
                                      : " on " + std::string(contact->NetName)) +
                     "; say which with --net NAME --from ADDRESS");
  }
  choice.Route.NetName = contact->NetName;
  ParseFtnAddress(contact->Address, choice.Route.To);
  return choice;
}

int SendByNetmail() {
  if (!Arguments.Netmail) return -1;
  const std::string& file = Arguments.EditFile;
  ApplicationRecord record;
  const FileReading reading = ReadApplicationFile(file, record);
  if (reading.Failed()) {
    PrintNote(ReadingNote(reading, file));
    return RefusedExitCode;
  }
  const RouteChoice choice = ChooseRoute(record, Arguments.NetName, Arguments.From, file);
  if (!choice.Refusal.empty()) {
    PrintNote(choice.Refusal);
    return RefusedExitCode;
  }
  const std::string text = ApplicationText(record, Passwords::Written);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string packet =
      NetmailPacket(record, text, choice.Route, local, std::uint32_t(now),
                    Arguments.WithPasswords ? Passwords::Written : Passwords::LeftOut);
  if (const FileFailure failure = WriteNetmailPacket(PacketFileName, packet); failure.Failed()) {
    PrintNote(FailureNote(failure, PacketFileName));
    return FailureExitCode(failure);
  }
  const std::string line =
      std::string(PacketFileName) + ": netmail from " + FtnAddressText(choice.Route.From) + " to " +
      FtnAddressText(choice.Route.To) + " on " + std::string(choice.Route.NetName) +
      "; put it in your tosser's inbound\n";
  if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    PrintNote("cannot write to standard output");
    return 1;
  }
  return 0;
}
