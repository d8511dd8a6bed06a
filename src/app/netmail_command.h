// zudapp --netmail: a saved application becomes a netmail packet to the coordinator,
// without a full screen. The route goes to the coordinator on a net where the applicant has
// an address: the file's first net entry on one of the coordinator's nets, unless --net or
// --from say otherwise.
#pragma once

#include <string>
#include <string_view>

#include "app/application.h"
#include "app/netmail_packet.h"

// A route, or why there is none (Refusal not empty: the line for standard error, without
// the program's name).
struct RouteChoice {
  NetmailRoute Route;
  std::string Refusal;
};

// The route for record, from the arguments of --net and --from (empty: not given); file
// names the file in the messages. With both, any well-formed address goes on that net; with
// --from alone, on the net of the file's entry that holds that address; with --net alone,
// from the file's entry on that net.
RouteChoice ChooseRoute(const ApplicationRecord& record, std::string_view netName,
                        std::string_view from, std::string_view file);

// With --netmail, reads its file, writes the packet and prints one line saying so; returns
// the exit code: 0, 2 when the file or the route is refused (nothing written), a failed
// write's code as a failed save has it. Without --netmail, -1.
int SendByNetmail();
