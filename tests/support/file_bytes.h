// The bytes of a file a test reads back, such as the application file a run wrote.
#pragma once

#include <string>

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
