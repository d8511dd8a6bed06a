// Rows 1 to 7 of the form: typed text stored in the record's text fields.
#pragma once

// Runs row r's line input at the cursor and stores the text in TextFields of row r.
void EditTypedRow(int row);
