// The boxes about the draft: the question at start-up, before the introduction, about the
// draft of an earlier run, and the word that this run's answers are not kept.
#pragma once

#include "app/application.h"

// The newest draft that no live run holds is offered, with the date and time it was
// written, and the word that passwords are never kept: Y goes on with it, N removes it. One
// that cannot be read is said to have been put aside, and a key goes on. Another run that is
// live is named in a line of the box (a box of its own, closed by any key, when nothing is
// offered). Returns whether the run goes on with the draft, which is then in found, the
// backdrop on the screen and in save slot 1; else the screen is cleared as the start-up
// left it.
bool OfferDraft(ApplicationRecord& found);

// When the state directory cannot be used from the start: a box that says so, and why,
// closed by any key; the screen is then cleared as the start-up left it.
void SayDraftProblemAtStart();

// Over whatever the screen shows: the box that says that this run's answers will not
// survive a hang-up, and why, until a key. Said once per run; the screen comes back.
void ShowDraftProblem();
