#include "app/typed_rows.h"

// The line inputs are not built yet.
void EditTypedRow(int) {}
