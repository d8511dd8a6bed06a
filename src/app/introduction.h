// The banner and the three introduction boxes at the start of the run.
#pragma once

// Shows the banner, the fill and the three boxes, each waiting for one key code; returns
// with the backdrop (banner and fill) on the screen and in save slot 1.
void ShowIntroduction();
