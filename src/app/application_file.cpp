#include "app/application_file.h"

// Writing the file is not built yet.
void WriteApplicationFile() {}
