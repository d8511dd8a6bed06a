// The banner and the three introduction boxes at the start of the run.
#pragma once

// Draws the banner and the shaded fill, the backdrop of the screens up to the end of the
// form, over a cleared screen, and keeps it in save slot 1.
void DrawBackdrop();

// Shows the banner, the fill and the three boxes, each waiting for one key code; returns
// with the backdrop (banner and fill) on the screen and in save slot 1.
void ShowIntroduction();
