// The question at start-up, before the introduction, about the draft of an earlier run.
#pragma once

#include "app/application.h"

// A draft found is offered, with the date and time it was written: Y goes on with it, N
// removes it. One that cannot be read is said to have been put aside, and a key goes on.
// Returns whether the run goes on with the draft, which is then in found, the backdrop on
// the screen and in save slot 1; else the screen is cleared as the start-up left it.
bool OfferDraft(ApplicationRecord& found);
