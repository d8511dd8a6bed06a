#include "app/closing_screens.h"

#include <string>

#include "app/closing_logo.h"
#include "app/coordinator.h"
#include "screen/console.h"
#include "screen/screen_output.h"

void ShowClosingLogo() {
  for (int k = 0; k < ClosingLogoLines; ++k) WritePipe(30, std::uint8_t(k + 1), ClosingLogo[k]);
}

void ShowSendingInstructions() {
  ConsoleWriteLine("The file Zud-NET.APP has been created. Send it to:");
  ConsoleWriteLine("");
  ConsoleWriteLine("  Zud Net Central HQ, Dorun's World, at " + std::string(CoordinatorPhone));
  ConsoleWriteLine("  or via netmail on one of the following nets:");
  ConsoleWriteLine("");
  for (const NetmailContact& contact : NetmailContacts) {
    // The address right-aligned in ten columns.
    const std::string address(contact.Address);
    const std::string padding(address.size() < 10 ? 10 - address.size() : 0, ' ');
    ConsoleWriteLine("    " + std::string(contact.NetName) + " (" + padding + address + ")");
  }
}
