// Rows 1 to 7 of the form: typed text stored in the record's text fields.
#pragma once

// Runs row r's line input at the cursor and stores the text in TextFields of row r, unless
// Escape closed the input, which leaves the field and the row as they were.
void EditTypedRow(int row);
