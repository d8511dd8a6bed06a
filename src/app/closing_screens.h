// The end of the run: the logo and, after saving, where to send the application.
#pragma once

// Writes the seven logo lines at column 30, rows 1 to 7.
void ShowClosingLogo();

// Writes the nine lines of sending instructions at the cursor, in TextAttribute.
void ShowSendingInstructions();
